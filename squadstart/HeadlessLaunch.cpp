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
        out << "Squadstart: settings from " << path << "\n";
    } else {
        settings = DefaultSquadstartSettings(defaultClientPath);
        out << "Squadstart: no settings file " << path << "; defaults apply (no role ticked)\n";
    }

    const LaunchReport report = LaunchTickedRoles(settings, starter, workingDirectory);
    for (const LaunchAttempt& attempt : report.attempts) {
        out << (attempt.started ? "started " : "NOT started ") << attempt.label << ": "
            << settings.clientPath;
        for (const std::string& word : attempt.arguments) {
            out << " " << word;
        }
        out << "\n";
    }
    out << "Squadstart: " << DescribeLaunch(report) << "\n";
    return report.AllStarted() ? 0 : 1;
}
