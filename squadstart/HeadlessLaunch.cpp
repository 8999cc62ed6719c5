#include "HeadlessLaunch.h"

#include "SquadstartSettings.h"
#include "TeamLaunch.h"

int RunHeadlessLaunch(const std::string& settingsDirectory, const std::string& defaultClientPath,
                      const std::string& workingDirectory, CProcessStarter& starter, std::ostream& out)
{
    const std::string path = SquadstartSettingsPath(settingsDirectory);
    SquadstartSettings settings;
    std::string problem;
    if (ReadSquadstartSettings(path, settings, &problem)) {
        out << "Squadstart: settings from " << path << "\n" << std::flush;
    } else if (!problem.empty()) {
        // A file that is there but cannot be read is not "no file": say so,
        // and start nothing on defaults nobody asked for.
        out << "Squadstart: cannot read the settings file " << path << " (" << problem << "): nothing started.\n";
        return 1;
    } else {
        settings = DefaultSquadstartSettings(defaultClientPath);
        out << "Squadstart: no settings file " << path << "; defaults apply (no role ticked)\n" << std::flush;
    }
    bool anyTicked = false;
    for (bool ticked : settings.roleTicked) {
        anyTicked = anyTicked || ticked;
    }
    if (const std::string refused = LaunchSettingsProblem(settings); anyTicked && !refused.empty()) {
        out << "Squadstart: " << refused << "\n";
        return 1;
    }

    // Each line goes out as soon as its start is made, flushed: the started
    // clients write to the same terminal.
    const LaunchReport report =
        LaunchTickedRoles(settings, starter, workingDirectory, [&out, &settings](const LaunchAttempt& attempt) {
            out << (attempt.started ? "started " : "NOT started ") << attempt.label << ": " << settings.clientPath;
            for (const std::string& word : attempt.arguments) {
                out << " " << word;
            }
            out << "\n" << std::flush;
        });
    out << "Squadstart: " << DescribeLaunch(report) << "\n";
    return report.AllStarted() ? 0 : 1;
}
