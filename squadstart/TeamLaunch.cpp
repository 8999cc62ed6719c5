#include "TeamLaunch.h"

#include "LaunchParameters.h"

namespace {

std::string JoinLabels(const std::vector<std::string_view>& labels)
{
    std::string text;
    for (std::string_view label : labels) {
        if (!text.empty()) {
            text += ", ";
        }
        text += label;
    }
    return text;
}

}  // namespace

bool LaunchReport::AllStarted() const
{
    for (const LaunchAttempt& attempt : attempts) {
        if (!attempt.started) {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> LaunchReport::Failed() const
{
    std::vector<std::string_view> labels;
    for (const LaunchAttempt& attempt : attempts) {
        if (!attempt.started) {
            labels.push_back(attempt.label);
        }
    }
    return labels;
}

LaunchReport LaunchTickedRoles(const SquadstartSettings& settings, CProcessStarter& starter,
                               const std::string& workingDirectory,
                               const std::function<void(const LaunchAttempt&)>& onAttempt)
{
    LaunchReport report;
    report.clientPath = settings.clientPath;
    for (std::size_t i = 0; i < kLaunchRoles.size(); ++i) {
        if (!settings.roleTicked[i]) {
            continue;
        }
        LaunchAttempt attempt;
        attempt.label = kLaunchRoles[i].label;
        attempt.arguments = SplitParameterString(BuildParameterString(
            settings.teamName, kLaunchRoles[i].key, settings.address, settings.port));
        if (settings.synchMode) {
            // An option goes before the client's four words.
            attempt.arguments.insert(attempt.arguments.begin(), "--synch");
        }
        attempt.started = !settings.clientPath.empty() &&
                          starter.Start(settings.clientPath, attempt.arguments, workingDirectory);
        if (onAttempt) {
            onAttempt(attempt);
        }
        report.attempts.push_back(std::move(attempt));
    }
    return report;
}

std::string DescribeLaunch(const LaunchReport& report)
{
    if (report.attempts.empty()) {
        return "No role ticked: nothing started.";
    }
    std::vector<std::string_view> started;
    for (const LaunchAttempt& attempt : report.attempts) {
        if (attempt.started) {
            started.push_back(attempt.label);
        }
    }
    const std::vector<std::string_view> failed = report.Failed();
    if (failed.empty()) {
        return "Started " + std::to_string(started.size()) +
               (started.size() == 1 ? " client: " : " clients: ") + JoinLabels(started) + ".";
    }
    std::string text = "Not started: " + JoinLabels(failed);
    text += report.clientPath.empty() ? " (no client path)."
                                      : " (cannot run \"" + report.clientPath + "\").";
    if (!started.empty()) {
        text += " Started: " + JoinLabels(started) + ".";
    }
    return text;
}
