/*
 * Starts one client for each ticked role and puts the outcome into words. LaunchTickedRoles fills
 * a report with one attempt per ticked role, and DescribeLaunch turns that report into a sentence.
 * LaunchSettingsProblem is a separate check that LaunchTickedRoles does not make, so a caller has
 * to ask it first.
 */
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

// Non-empty printable ASCII without a blank or a parenthesis.
bool IsOneWord(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        // As a signed char, bytes from 0x80 up would be negative and pass for control characters;
        // unsigned, they fall under the upper limit test.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '(' || c == ')') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string LaunchSettingsProblem(const SquadstartSettings& settings)
{
    if (!IsOneWord(settings.teamName)) {
        return "The team name \"" + settings.teamName +
               "\" is not one word (letters, digits and signs, no blanks): nothing started.";
    }
    if (!IsOneWord(settings.address)) {
        return "The server address \"" + settings.address + "\" is not one word: nothing started.";
    }
    const std::string& port = settings.port;
    // At most five digits keeps stol within range and free of exceptions. "00080" passes as 80,
    // while "+80" has a sign and is refused.
    const bool digits = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
    // 0 stands for text that is not a number and fails the range test below, as a typed "0" does.
    const long number = digits ? std::stol(port) : 0;
    if (number < 1 || number > 65535) {
        return "The port \"" + port + "\" is not a number from 1 to 65535: nothing started.";
    }
    return {};
}

// True for a report without attempts, so a run with no role ticked counts as success.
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
        // Team "Reds" with the goalie role gives "Reds", "goalie", "localhost", "6000". A blank
        // inside a field would add a word and move the ones after it.
        attempt.arguments = SplitParameterString(
            BuildParameterString(settings.teamName, kLaunchRoles[i].key, settings.address, settings.port));
        if (settings.synchMode) {
            // An option goes before the client's four words.
            attempt.arguments.insert(attempt.arguments.begin(), "--synch");
        }
        // With an empty client path the starter is not called, yet the attempt is still recorded
        // as failed.
        attempt.started =
            !settings.clientPath.empty() && starter.Start(settings.clientPath, attempt.arguments, workingDirectory);
        if (onAttempt) {
            // Must come before the move below, which takes the argument list out of `attempt`.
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
        return "Started " + std::to_string(started.size()) + (started.size() == 1 ? " client: " : " clients: ") +
               JoinLabels(started) + ".";
    }
    std::string text = "Not started: " + JoinLabels(failed);
    // The reason is given once for all failed roles, since they share one client path.
    text += report.clientPath.empty() ? " (no client path)." : " (cannot run \"" + report.clientPath + "\").";
    if (!started.empty()) {
        text += " Started: " + JoinLabels(started) + ".";
    }
    return text;
}
