#include "HeadlessLaunch.h"

#include "SquadstartSettings.h"
#include "TeamLaunch.h"

int RunHeadlessLaunch(const std::string& settingsDirectory, const std::string& defaultClientPath,
                      const std::string& workingDirectory, CProcessStarter& starter,
                      std::ostream& out)
{
    const std::string path = SquadstartSettingsPath(settingsDirectory);
    SquadstartSettings settings;
    if (ReadSquadstartSettings(path, settings)) {
        out << "Squadstart: settings from " << path << "\n" << std::flush;
    } else {
        settings = DefaultSquadstartSettings(defaultClientPath);
        out << "Squadstart: no settings file " << path << "; defaults apply (no role ticked)\n"
            << std::flush;
    }

    // Each line goes out as soon as its start is made, flushed: the started
    // clients write to the same terminal.
    const LaunchReport report = LaunchTickedRoles(
        settings, starter, workingDirectory, [&out, &settings](const LaunchAttempt& attempt) {
            out << (attempt.started ? "started " : "NOT started ") << attempt.label << ": "
                << settings.clientPath;
            for (const std::string& word : attempt.arguments) {
                out << " " << word;
            }
            out << "\n" << std::flush;
        });
    out << "Squadstart: " << DescribeLaunch(report) << "\n";
    return report.AllStarted() ? 0 : 1;
}
