// A whole short match between our team and a stand-in for a team written
// for the real server's current protocol (version 18 players and online
// coach, scripted from the captures of such a team): it joins, plays both
// halves, and finds every message where it expects it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

#include "MonitorStart.h"
#include "ProcessGroup.h"

namespace {

namespace fs = std::filesystem;

// Polls `pred` every 50 ms for up to `seconds`. The steady clock keeps the limit independent of
// changes to the system time.
template <class Pred>
bool WaitUntil(double seconds, Pred pred)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts. It also means `pred` runs at least once when `seconds` is 0.
    return pred();
}

// Splits at newlines and drops them. A newline at the end adds no empty last line, and empty text
// gives an empty list.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Counts the lines that begin with `prefix`. Searching backwards from position 0 can match only at
// the very start, so the same text further along a line is not counted.
int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    int n = 0;
    for (const auto& l : lines)
        n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

TEST(ModernTeamEndToEnd, StandInVersion18TeamPlaysAWholeMatchAgainstOurs)
{
    // Beside the other match's folder, which that test empties.
    const std::string work = std::string(E2E_WORK_DIR) + "-modern";
    // The waits below poll files in this folder, so output left from an earlier run could satisfy
    // them before the new processes have written anything.
    fs::remove_all(work);
    fs::create_directories(work);
    auto path = [&](const std::string& name) { return work + "/" + name; };
    ProcessGroup group;
    // Both ports are the system's choice; the stand-in's coach is told its own.
    // The kick-off is asked for once everybody has joined (programs start
    // slowly on a loaded machine, more so under the sanitizers).
    const pid_t server =
        group.Start({SIMSERVER_BINARY, "server::port=0", "server::olcoach_port=0", "server::auto_mode=true",
                     "server::fast_mode=true", "server::connect_wait=3000", "server::half_time=10",
                     "server::nr_extra_halfs=0", "server::penalty_shoot_outs=false", "server::random_seed=7",
                     "server::game_over_wait=10", "server::game_logging=false", "server::text_logging=false"},
                    work, path("server.out"));
    int port = 0, coachPort = 0;
    // The result is not used: on a timeout the port is still 0, and the check below fails with the
    // server's output. The pattern is matched from the start of the file, so this must be the
    // first thing the server prints.
    WaitUntil(60, [&] {
        return std::sscanf(ReadFile(path("server.out")).c_str(),
                           "simserver: players on port %d, online coaches on port %d", &port, &coachPort) == 2;
    });
    ASSERT_GT(port, 0) << ReadFile(path("server.out"));

    // Ours on the left, the stand-in (5 players and its coach) on the right.
    const char* roles[] = {"goalie", "offenderleft", "offenderright", "defenderleft", "defenderright"};
    // Our goalie must be connected before any other client starts, because the first team in gets
    // the left side. The expected "init r" and "kick_off_l" lines depend on it.
    group.Start({CLIENT_BINARY, "Reds", roles[0], "127.0.0.1", std::to_string(port)}, work, path("Reds-goalie.out"));
    ASSERT_TRUE(
        WaitUntil(60, [&] { return ReadFile(path("Reds-goalie.out")).find("Connected") != std::string::npos; }));
    for (int i = 1; i < 5; ++i) {
        group.Start({CLIENT_BINARY, "Reds", roles[i], "127.0.0.1", std::to_string(port)}, work,
                    path(std::string("Reds-") + roles[i] + ".out"));
    }
    // Its process id is kept because its exit status is part of the result. It logs into the
    // shared work folder, where the checks below read one file per player and one for the coach.
    const pid_t standin = group.Start({STANDIN_BINARY, "Modern", "127.0.0.1", std::to_string(port), "--players", "5",
                                       "--coach", std::to_string(coachPort), "--log", work, "--seconds", "300"},
                                      work, path("standin.out"));

    // Our five and the stand-in's five and its coach are in, then the match starts.
    ASSERT_TRUE(WaitUntil(90, [&] {
        for (const char* role : roles)
            if (ReadFile(path(std::string("Reds-") + role + ".out")).find("Connected") == std::string::npos)
                return false;
        return ReadFile(path("standin.out")).find("coach ready") != std::string::npos;
    })) << ReadFile(path("standin.out"));
    MonitorStart monitor;
    std::string error;
    ASSERT_TRUE(monitor.KickOff(port, 30, &error)) << error;

    int status = 0;
    // The match ends by itself, so the server is waited for and not stopped.
    ASSERT_TRUE(group.WaitFor(server, 180, &status)) << "the match did not end";
    const std::string result = ReadFile(path("server.out"));
    EXPECT_NE(result.find("result: Reds "), std::string::npos) << result;
    // Two halves of 100 cycles end at 200. Extra halves and penalty shoot-outs are switched off
    // above, so a draw ends there too.
    EXPECT_NE(result.find(" Modern (cycle 200, time_over)"), std::string::npos) << result;
    // Starts at -1 so that a status that was never filled in cannot pass for success.
    int standinStatus = -1;
    ASSERT_TRUE(group.WaitFor(standin, 10, &standinStatus)) << ReadFile(path("standin.out"));
    EXPECT_EQ(standinStatus, 0) << ReadFile(path("standin.out"));
    group.EndAll();

    // Every stand-in player acted on what it saw.
    for (int u = 1; u <= 5; ++u) {
        std::smatch m;
        // The groups are 1 the goalie mark, 2 received, 3 executed, 4 dash and 5 turn. The
        // optional first group keeps its number even when it matches nothing, so the others do not
        // shift for field players.
        const std::regex line("  Modern " + std::to_string(u) +
                              "( \\(goalie\\))?: received ([0-9]+), executed ([0-9]+) \\(dash ([0-9]+), turn ([0-9]+)");
        ASSERT_TRUE(std::regex_search(result, m, line)) << u << "\n" << result;
        EXPECT_GT(std::stoi(m[3]), 50) << u;
        // Dashes and turns are added up, since a player may do mostly one or the other.
        EXPECT_GT(std::stoi(m[4]) + std::stoi(m[5]), 20) << u;
    }

    // What each player received is where a version 18 team expects it.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const auto lines = Lines(ReadFile(path("Modern-player" + std::to_string(i) + ".log")));
        // Must stop the test on a short log, as fixed positions up to 21 are read next.
        ASSERT_GT(lines.size(), 300u);
        // The start of the log has a fixed layout: 0 the init answer, 1 the server parameters, 2
        // the player parameters, 3 to 20 the 18 player types, 21 the synch answer. Log number and
        // uniform number must agree, so player 3 expects "(init r 3 before_kick_off)".
        EXPECT_EQ(lines[0], "(init r " + std::to_string(i) + " before_kick_off)");
        EXPECT_EQ(lines[1].rfind("(server_param (audio_cut_dist 50)(auto_mode 1)(back_dash_rate 0.7)", 0), 0u);
        EXPECT_EQ(lines[2].rfind("(player_param (allow_mult_default_type 0)", 0), 0u);
        for (int t = 0; t < 18; ++t) {
            EXPECT_EQ(lines[3 + t].rfind("(player_type (id " + std::to_string(t) + ")(player_speed_max ", 0), 0u);
        }
        // This is the last player type, id 17 at 3 + 17. The text looked for includes the closing
        // brackets, so a line cut short fails.
        EXPECT_NE(lines[20].find("(flag_max_observation_length 125.096))"), std::string::npos) << lines[20];
        EXPECT_EQ(lines[21], "(ok synch_see)");
        EXPECT_EQ(CountPrefix(lines, "(ok clang (ver 7 8))"), 1);
        EXPECT_GT(CountPrefix(lines, "(sense_body "), 200);
        EXPECT_GT(CountPrefix(lines, "(see "), 60);
        EXPECT_EQ(CountPrefix(lines, "(error"), 0);
        EXPECT_GE(CountPrefix(lines, "(hear 0 referee kick_off_l)"), 1);
        EXPECT_GE(CountPrefix(lines, "(hear 100 referee half_time)"), 1);
        EXPECT_EQ(CountPrefix(lines, "(hear 200 referee time_up)"), 1);
        EXPECT_GE(CountPrefix(lines, "(hear 0 online_coach_right (freeform \"(pt A-I-CAAAAAA)\"))"), 1);
        // Has to match the entire line, so a missing, extra or reordered field fails. Most numbers
        // are left open, but the arm, foul and focus point fields must show their idle values. The
        // collision is either "none" or a list such as "(ball) (post)".
        const std::regex body(
            R"(\(sense_body \d+ \(view_mode high (narrow|normal|wide)\) \(stamina [-0-9.e]+ [0-9.]+ [0-9.]+\) \(speed [0-9.]+ -?\d+\) \(head_angle -?\d+\) \(kick \d+\) \(dash \d+\) \(turn \d+\) \(say \d+\) \(turn_neck \d+\) \(catch \d+\) \(move \d+\) \(change_view \d+\) \(change_focus 0\) \(arm \(movable 0\) \(expires 0\) \(target 0 0\) \(count 0\)\) \(focus \(target (none|r \d+)\) \(count \d+\)\) \(tackle \(expires 0\) \(count 0\)\) \(collision (none|(\((ball|player|post)\) ?)+)\) \(foul \(charged 0\) \(card none\)\) \(focus_point 0 0\)\))");
        int checked = 0;
        for (const auto& l : lines) {
            if (l.rfind("(sense_body ", 0) != 0)
                continue;
            EXPECT_TRUE(std::regex_match(l, body)) << l;
            // Leaves the loop once the 51st body message has been checked.
            if (++checked > 50)
                break;
        }
        // Teammates are heard as "our N" with the text quoted.
        EXPECT_GT(CountPrefix(lines, "(hear "), 20);
        bool heardMate = false;
        // Matches a line such as (hear 37 -12 our 3 "Mod3c37"). After the first hit the remaining
        // lines are no longer matched.
        for (const auto& l : lines)
            heardMate = heardMate || std::regex_match(l, std::regex(R"(\(hear \d+ -?\d+ our \d+ "Mod\d+c\d+"\))"));
        EXPECT_TRUE(heardMate);
    }
    const auto coach = Lines(ReadFile(path("Modern-coach.log")));
    ASSERT_FALSE(coach.empty());
    EXPECT_EQ(coach[0], "(init r ok)");
    // Read again as one text, because these answers have no fixed position in the log. Of the two
    // version lines, only player 1's carries the goalie word.
    const std::string all = ReadFile(path("Modern-coach.log"));
    for (const char* part : {"(ok eye on)", "(ok change_player_type 2 2)", "(ok change_player_type 5 5)", "(ok say)",
                             "(clang (ver (p \"Modern\" 1 goalie) 7 8))", "(clang (ver (p \"Modern\" 5) 7 8))",
                             "(hear 200 referee time_up)"}) {
        EXPECT_NE(all.find(part), std::string::npos) << part;
    }
    std::printf("%s", result.substr(result.find("result:")).c_str());
}

} // namespace
