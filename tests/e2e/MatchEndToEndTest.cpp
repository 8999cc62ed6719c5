// A short match in fast mode on our own server with both teams of five
// players and both coaches: everybody connects, the players localise and
// act, the coaches get their types and broadcast.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "MonitorStart.h"
#include "ProcessGroup.h"

namespace {

namespace fs = std::filesystem;

const char* kRoles[] = {"goalie", "offenderleft", "offenderright", "defenderleft", "defenderright"};
const char* kTeams[] = {"Reds", "Blues"};

struct Pose {
    double x, y;
};

// Waits until `pred` holds, up to `seconds`.
template <class Pred>
bool WaitUntil(double seconds, Pred pred)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pred();
}

int UniformNumber(const std::string& clientOutput)
{
    std::smatch m;
    if (std::regex_search(clientOutput, m, std::regex("#([0-9]+): Connected")))
        return std::stoi(m[1]);
    return 0;
}

// Show lines of the game log: time -> (side, unum) -> position, for the
// times that have exactly one show line (the clock was running).
std::map<int, std::map<std::string, Pose>> TruePositions(const std::string& log)
{
    std::map<int, std::map<std::string, Pose>> out;
    std::map<int, int> count;
    std::istringstream in(log);
    std::string line;
    const std::regex player(R"(\(\(([lr]) ([0-9]+)\) [0-9]+ 0x[0-9a-f]+ (-?[0-9.e+-]+) (-?[0-9.e+-]+) )");
    while (std::getline(in, line)) {
        if (line.rfind("(show ", 0) != 0)
            continue;
        const int t = std::stoi(line.substr(6));
        ++count[t];
        auto& at = out[t];
        at.clear();
        for (std::sregex_iterator it(line.begin(), line.end(), player), end; it != end; ++it) {
            at[(*it)[1].str() + (*it)[2].str()] = {std::stod((*it)[3]), std::stod((*it)[4])};
        }
    }
    for (const auto& [t, n] : count)
        if (n != 1)
            out.erase(t);
    return out;
}

// The see messages of a client's record (--record), in order.
std::vector<std::string> SeeMessages(const std::string& record)
{
    std::vector<std::string> out;
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("(see ", 0) == 0)
            out.push_back(line);
    return out;
}

// The distance of the flag a player takes its position from in a see
// message: the first of this list that it holds; 0 when it holds none.
double PositionFlagDistance(const std::string& see)
{
    static const char* const kFlags[] = {"r 0",    "l 0",    "t 0",    "b 0",    "b l 20", "b l 40",
                                         "b r 20", "b r 40", "t l 20", "t l 40", "t r 20", "t r 40",
                                         "r t 20", "r b 20", "l t 20", "l b 20"};
    for (const char* flag : kFlags) {
        const std::string name = std::string("((flag ") + flag + ") ";
        const std::size_t at = see.find(name);
        if (at != std::string::npos)
            return std::atof(see.c_str() + at + name.size());
    }
    return 0;
}

class MatchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        work_ = E2E_WORK_DIR;
        fs::remove_all(work_);
        fs::create_directories(work_);
    }
    std::string Path(const std::string& name) const { return work_ + "/" + name; }

    std::string work_;
    ProcessGroup group_;
};

TEST_F(MatchEndToEnd, ShortFastMatchWithTwoTeamsAndCoaches)
{
    // Both ports are the system's choice; the coaches are told theirs. The
    // kick-off is asked for once everybody has joined (programs start slowly
    // on a loaded machine, more so under the sanitizers).
    const pid_t server = group_.Start(
        {SIMSERVER_BINARY, "server::port=0", "server::olcoach_port=0", "server::auto_mode=true",
         "server::fast_mode=true", "server::connect_wait=3000", "server::half_time=10", "server::nr_extra_halfs=0",
         "server::penalty_shoot_outs=false", "server::random_seed=11", "server::game_over_wait=10",
         "server::game_log_dir=" + work_, "server::game_log_fixed_name=match.rcg"},
        work_, Path("server.out"));
    int port = 0;
    int coachPort = 0;
    WaitUntil(60, [&] {
        return std::sscanf(ReadFile(Path("server.out")).c_str(),
                           "simserver: players on port %d, online coaches on port %d", &port, &coachPort) == 2;
    });
    ASSERT_GT(port, 0) << ReadFile(Path("server.out"));
    ASSERT_GT(coachPort, 0) << ReadFile(Path("server.out"));

    auto startClient = [&](const std::string& team, const std::string& role) {
        group_.Start({CLIENT_BINARY, "--trace", Path(team + "-" + role + ".trace"), "--record",
                      Path(team + "-" + role + ".record"), team, role, "127.0.0.1", std::to_string(port)},
                     work_, Path(team + "-" + role + ".out"));
    };
    // The first team in plays on the left.
    startClient("Reds", "goalie");
    ASSERT_TRUE(WaitUntil(60, [&] { return UniformNumber(ReadFile(Path("Reds-goalie.out"))) > 0; }));
    for (const char* team : kTeams)
        for (const char* role : kRoles)
            if (std::string(team) != "Reds" || std::string(role) != "goalie")
                startClient(team, role);

    // Every player connects.
    std::map<std::string, int> unum;
    const bool all = WaitUntil(90, [&] {
        for (const char* team : kTeams)
            for (const char* role : kRoles)
                unum[std::string(team) + "-" + role] =
                    UniformNumber(ReadFile(Path(std::string(team) + "-" + role + ".out")));
        return std::all_of(unum.begin(), unum.end(), [](const auto& u) { return u.second > 0; });
    });
    ASSERT_TRUE(all) << "not every player connected";

    // The coach keeps file names of up to 49 characters: relative to its folder.
    for (const char* team : kTeams) {
        group_.Start({COACH_BINARY, "-team_name", team, "-host", "127.0.0.1", "-port", std::to_string(coachPort),
                      "-init_change_player_type", "on", "-do_mat_log", "on", "-mat_file_name",
                      std::string(team) + "-coach.log"},
                     work_, Path(std::string(team) + "-coach.out"));
    }

    // Both coaches have joined and have their player types, then the match starts.
    ASSERT_TRUE(WaitUntil(90, [&] {
        for (const char* team : kTeams)
            if (ReadFile(Path(std::string(team) + "-coach.log")).find("(player_type 17 ") == std::string::npos)
                return false;
        return true;
    })) << "a coach did not join";
    MonitorStart monitor;
    std::string error;
    ASSERT_TRUE(monitor.KickOff(port, 30, &error)) << error;

    int status = 0;
    ASSERT_TRUE(group_.WaitFor(server, 180, &status)) << "the match did not end";
    const std::string result = ReadFile(Path("server.out"));
    EXPECT_NE(result.find("result: Reds "), std::string::npos) << result;
    EXPECT_NE(result.find("(cycle 200, time_over)"), std::string::npos) << result;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    group_.EndAll();

    // Every player acted: the server counted its commands.
    for (const char* team : kTeams) {
        for (const char* role : kRoles) {
            const int u = unum[std::string(team) + "-" + role];
            std::smatch m;
            const std::regex line(
                "  " + std::string(team) + " " + std::to_string(u) +
                "( \\(goalie\\))?: received ([0-9]+), executed ([0-9]+) \\(dash ([0-9]+), turn ([0-9]+)");
            ASSERT_TRUE(std::regex_search(result, m, line)) << team << " " << role << "\n" << result;
            EXPECT_GT(std::stoi(m[3]), 0) << team << " " << role;
            if (std::string(role) != "goalie") {
                EXPECT_GT(std::stoi(m[4]) + std::stoi(m[5]), 10) << team << " " << role;
            }
        }
    }

    // Every player localised: its estimate against the true position, in
    // its own attack frame (the right team's is turned by 180 degrees). The
    // position comes from one flag and the body direction from one line,
    // each direction truncated to a whole degree and the distance in 0.5 %
    // buckets rounded to 0.1 m: an estimate can be off by up to
    // d * sin(2 degrees) across and 0.5 % of d + 0.05 m along, d being the
    // distance of the flag it was taken from. Every estimate stays within
    // that, however far the flag (the goalie's is 100 m away), and however
    // the match went.
    const auto truth = TruePositions(ReadFile(Path("match.rcg")));
    ASSERT_GT(truth.size(), 150u);
    for (const char* team : kTeams) {
        const bool left = std::string(team) == "Reds";
        for (const char* role : kRoles) {
            const std::string name = std::string(team) + "-" + role;
            const std::string key = std::string(left ? "l" : "r") + std::to_string(unum[name]);
            // One trace line for each see message, in the same order. While
            // the clock stands (before a kick-off) many see messages share a
            // cycle, and the show line tells only where the player was at its
            // end: only cycles with one see message are compared.
            const std::vector<std::string> sees = SeeMessages(ReadFile(Path(name + ".record")));
            std::map<int, int> seesInCycle;
            for (const std::string& m : sees)
                ++seesInCycle[std::atoi(m.c_str() + 5)];
            std::istringstream trace(ReadFile(Path(name + ".trace")));
            std::string line;
            std::size_t see = 0;
            std::vector<double> errors;
            int outside = 0;
            std::string firstOutside;
            double worstShare = 0;
            while (std::getline(trace, line)) {
                if (line.empty() || line[0] == '#')
                    continue;
                const std::string message = see < sees.size() ? sees[see] : "";
                ++see;
                int t = 0;
                double body = 0, neck = 0, x = 0, y = 0;
                if (std::sscanf(line.c_str(), "%d %lf %lf %lf %lf", &t, &body, &neck, &x, &y) != 5)
                    continue;
                const auto at = truth.find(t);
                if (at == truth.end() || at->second.count(key) == 0 || seesInCycle[t] != 1)
                    continue;
                Pose p = at->second.at(key);
                if (!left)
                    p = {-p.x, -p.y};
                if (std::fabs(p.x) > 52.5 || std::fabs(p.y) > 34)
                    continue; // off the pitch before kick-off
                const double d = PositionFlagDistance(message);
                if (d <= 0)
                    continue; // no position flag seen: the last estimate is kept
                const double error = std::hypot(x - p.x, y - p.y);
                const double bound = 0.036 * d + 0.1;
                errors.push_back(error);
                worstShare = std::max(worstShare, error / bound);
                if (error > bound && outside++ == 0) {
                    std::ostringstream what;
                    what << "first at cycle " << t << ": estimate (" << x << ", " << y << "), true (" << p.x << ", "
                         << p.y << "), off by " << error << " m from a flag " << d << " m away\n"
                         << message;
                    firstOutside = what.str();
                }
            }
            EXPECT_EQ(see, sees.size()) << name << ": one trace line for each see message";
            ASSERT_GE(errors.size(), 20u) << name;
            std::sort(errors.begin(), errors.end());
            const double median = errors[errors.size() / 2];
            const double p90 = errors[errors.size() * 9 / 10];
            std::printf("%s %-14s unum %s: %zu estimates, median error %.2f m, 90%% within %.2f m, at most %.0f%% "
                        "of the bound\n",
                        team, role, key.c_str(), errors.size(), median, p90, 100 * worstShare);
            EXPECT_EQ(outside, 0) << name << " estimates beyond the bound, " << firstOutside;
        }
    }

    // Each coach received the player types and broadcast positions.
    for (const char* team : kTeams) {
        const std::string log = ReadFile(Path(std::string(team) + "-coach.log"));
        const std::string out = ReadFile(Path(std::string(team) + "-coach.out"));
        std::size_t types = 0;
        for (std::size_t at = log.find("(player_type "); at != std::string::npos;
             at = log.find("(player_type ", at + 1))
            ++types;
        EXPECT_EQ(types, 18u) << team;
        EXPECT_NE(log.find("(init "), std::string::npos) << team;
        EXPECT_NE(out.find("Send:(say (freeform \""), std::string::npos) << team << "\n" << out;
        EXPECT_NE(log.find("(ok say)"), std::string::npos) << team;
    }
}

} // namespace
