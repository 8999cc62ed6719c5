// The real program on loopback: framing, ports, and bad input that must not
// disturb the cycle or other clients.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One UDP socket on 127.0.0.1 that remembers the last sender.
class Udp {
public:
    Udp()
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        // The port stays 0, which lets the system pick a free one, so many sockets can live side
        // by side in one test.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~Udp() { ::close(fd_); }
    // The object owns its descriptor. A copy would close the same number a second time, perhaps
    // after the system had given it to another socket.
    Udp(const Udp&) = delete;
    Udp& operator=(const Udp&) = delete;

    // With nul set, the length takes in the terminating zero that c_str() guarantees, so "(score)"
    // goes out as 8 bytes. Without it the text is sent bare, as 7.
    void SendTo(int port, const std::string& text, bool nul = true)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(fd_, text.c_str(), text.size() + (nul ? 1 : 0), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // Answers whoever sent the last datagram received. After an init reply that is the client's
    // own server port, so a test must receive something before it calls this. An error from the
    // init port would point it back there.
    void Send(const std::string& text) { SendTo(lastPort_, text); }
    // The next datagram, raw (with its NUL), or "" after the timeout.
    std::string ReceiveRaw(int timeoutMs)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return {};
        // recvfrom cuts a datagram that is longer than the buffer and drops the rest.
        char buf[9000];
        sockaddr_in a{};
        socklen_t len = sizeof a;
        const ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&a), &len);
        // An error or an empty datagram gives the same "" as a timeout, so callers cannot tell
        // these apart.
        if (n <= 0)
            return {};
        lastPort_ = ntohs(a.sin_port);
        return std::string(buf, static_cast<std::size_t>(n));
    }
    std::string Receive(int timeoutMs)
    {
        std::string s = ReceiveRaw(timeoutMs);
        // Takes off one NUL at most. If the server sent two, the second would stay in the text and
        // the exact comparisons would fail.
        if (!s.empty() && s.back() == '\0')
            s.pop_back();
        return s;
    }
    // Waits for a message starting with prefix; "" on timeout.
    std::string WaitFor(const std::string& prefix, int timeoutMs)
    {
        // The end is fixed once, so a stream of other messages cannot stretch the wait.
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            // left may be 0 in the last millisecond, or negative if the clock passes the end
            // between the two readings. A negative timeout would make poll wait without limit, so
            // it is raised to 1.
            const std::string s = Receive(static_cast<int>(std::max<long>(1, left)));
            // A message that does not match is thrown away. Waits must therefore follow the order
            // in which the server sends: what one wait has skipped, a later one cannot find.
            if (s.rfind(prefix, 0) == 0)
                return s;
        }
        return {};
    }
    int LastPort() const { return lastPort_; }

private:
    int fd_ = -1;
    int lastPort_ = 0;
};

// The simserver program with the system's choice of ports.
class ServerProcess {
public:
    // Starts the program with its standard output on a pipe and blocks until the first line names
    // the ports. If that line does not come within 30 seconds or does not fit, the ports stay 0,
    // which is why the tests assert PlayerPort() first.
    explicit ServerProcess(std::vector<std::string> extra)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        // The child. If execv returns, it has failed, and _exit ends the copy at once, without
        // running the test program's exit handlers or flushing its buffers a second time.
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            std::vector<std::string> args = {SIMSERVER_BINARY,
                                             "server::port=0",
                                             "server::olcoach_port=0",
                                             "server::game_logging=false",
                                             "server::text_logging=false",
                                             "server::random_seed=5"};
            // The caller's options come last, and a later setting replaces an earlier one: the log
            // test turns both logs on again this way.
            args.insert(args.end(), extra.begin(), extra.end());
            // These pointers lead into the strings of args, so args must not change from here on.
            // execv needs the null pointer at the end to know where the list stops.
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // With the parent's write end closed, a server that exits early shows up as end of file in
        // WaitForOutput instead of using up the time limit.
        out_ = out[0];
        if (WaitForOutput("\n", 30000)) {
            std::sscanf(output_.c_str(), "simserver: players on port %d, online coaches on port %d", &playerPort_,
                        &coachPort_);
        }
    }
    ~ServerProcess()
    {
        // The server is stopped before the pipe is closed, since a write to a pipe without a
        // reader would hit it with SIGPIPE while it shuts down.
        Stop();
        if (out_ >= 0)
            ::close(out_);
    }
    // Ends the server as Ctrl-C would and waits for it.
    void Stop()
    {
        // The test for > 0 matters: a failed fork leaves -1, and kill with -1 signals every
        // process it may reach. Setting pid_ back to -1 also makes a second Stop, such as the
        // destructor's after an explicit one, do nothing.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    // Waits until the server's output holds `part`.
    bool WaitForOutput(const std::string& part, int timeoutMs)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        // Searches the whole output since the start, so text that came before the call counts too
        // and returns true at once.
        while (output_.find(part) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0)
                return false;
            char buf[4096];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            // 0 is end of file, which means that the server has ended and the text can no longer
            // come.
            if (n <= 0)
                return false;
            output_.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }
    const std::string& Output() const { return output_; }
    int PlayerPort() const { return playerPort_; }
    int CoachPort() const { return coachPort_; }
    // With WNOHANG, waitpid returns 0 while the child is still running and its pid once it has
    // ended.
    bool Alive() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    int playerPort_ = 0;
    int coachPort_ = 0;
};

TEST(SimServerNet, InitReplyComesFromANewPortWithOneNul)
{
    ServerProcess server({});
    ASSERT_GT(server.PlayerPort(), 0);
    Udp player;
    player.SendTo(server.PlayerPort(), "(init Reds (version 5.00))");
    // Read raw because Receive would take off the NUL that is being checked.
    const std::string raw = player.ReceiveRaw(2000);
    EXPECT_EQ(raw, std::string("(init l 1 before_kick_off)") + '\0');
    EXPECT_NE(player.LastPort(), server.PlayerPort());
    EXPECT_EQ(player.WaitFor("(sense_body 0 ", 1000).empty(), false);
    player.Send("(score)");
    EXPECT_EQ(player.WaitFor("(score", 1000), "(score 0 0 0)");
    // Errors come from the init port itself.
    Udp stranger;
    // Sent without a NUL, unlike the init above, to show that the server reads a bare text as
    // well.
    stranger.SendTo(server.PlayerPort(), "hello", false);
    EXPECT_EQ(stranger.Receive(1000), "(error unknown_command)");
    EXPECT_EQ(stranger.LastPort(), server.PlayerPort());
    Udp coach;
    // The player has to come first: without the team Reds this coach would be refused with
    // no_such_team.
    coach.SendTo(server.CoachPort(), "(init Reds (version 7))");
    EXPECT_EQ(coach.Receive(1000), "(init l ok)");
    EXPECT_EQ(coach.Receive(1000).rfind("(server_param 14.02 ", 0), 0u);
}

TEST(SimServerNet, BadInputKeepsTheCycleAndOtherClients)
{
    // The match starts by itself after a short wait, so no monitor is needed to get the clock
    // running.
    ServerProcess server({"server::auto_mode=true", "server::connect_wait=3"});
    ASSERT_GT(server.PlayerPort(), 0);
    Udp good, doomed;
    good.SendTo(server.PlayerPort(), "(init Reds (version 5))");
    ASSERT_EQ(good.Receive(2000), "(init l 1 before_kick_off)");
    doomed.SendTo(server.PlayerPort(), "(init Blues (version 5))");
    ASSERT_EQ(doomed.Receive(2000), "(init r 1 before_kick_off)");
    ASSERT_FALSE(good.WaitFor("(hear 0 referee kick_off_l)", 3000).empty());

    // Truncated and oversized datagrams on a client's own port.
    doomed.Send("(dash 10");
    EXPECT_EQ(doomed.WaitFor("(error", 1000), "(error illegal_command_form)");
    // No reply is checked for this one. What counts is that the server goes on with the cycles
    // below.
    doomed.Send(std::string(9000, '('));

    // A flood from many ports while the good client keeps asking; the doomed
    // client vanishes in the middle.
    std::vector<Udp> flooders(40);
    int asked = 0, answered = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(1500);
    int round = 0;
    while (Clock::now() < end) {
        // A round sends 80 datagrams, and 40 long ones more when its number is a multiple of 10.
        // The flooders do not read their replies, so those pile up in their own sockets and not in
        // the good client's.
        for (auto& f : flooders) {
            f.SendTo(server.PlayerPort(), "garbage " + std::to_string(round));
            f.SendTo(server.CoachPort(), std::string(3000, 'x'));
            if (round % 10 == 0)
                f.SendTo(server.PlayerPort(), std::string(8500, ')'));
        }
        // A round takes at least 30 ms, so round 20 comes 0.6 seconds into the flood or later, and
        // there are 50 rounds at most.
        if (round == 20)
            doomed.Send("(dash 100)"); // then it goes silent
        good.Send("(sense_body)");
        ++asked;
        // The window collects answers and sets the pace of the loop. The short 5 ms receive keeps
        // it from running far past its end.
        const auto deadline = Clock::now() + std::chrono::milliseconds(30);
        while (Clock::now() < deadline) {
            const std::string m = good.Receive(5);
            // Requested and regular sense_body messages look alike and are counted together. With
            // 50 requests about 65 would be due, and the check below asks for 55, which leaves
            // room for a slow machine.
            if (m.rfind("(sense_body", 0) == 0)
                ++answered;
        }
        ++round;
    }
    // Collect what is still on its way.
    const auto drainEnd = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < drainEnd) {
        if (good.Receive(20).rfind("(sense_body", 0) == 0)
            ++answered;
    }
    // Every request got an answer, plus one sense_body per cycle (about 15).
    EXPECT_GE(answered, asked + 5);
    EXPECT_TRUE(server.Alive());
    // The clock kept running: the time stamps advance with the cycles.
    good.Send("(score)");
    const std::string score = good.WaitFor("(score", 1000);
    int t = 0;
    ASSERT_EQ(std::sscanf(score.c_str(), "(score %d", &t), 1) << score;
    // The flood and the drain take 1.8 seconds, about 18 cycles. Asking for 8 allows for delays
    // and still fails if the flood held up the clock.
    EXPECT_GE(t, 8);
}

// 22 player slots, l 1 to l 11 then r 1 to r 11.
bool HasAllSlots(const std::string& show)
{
    std::size_t at = 0;
    for (char side : {'l', 'r'}) {
        for (int u = 1; u <= 11; ++u) {
            // Each search begins at the last hit, so the slots must also stand in order. The
            // closing bracket in the pattern keeps l 1 from matching l 10 or l 11.
            at = show.find(std::string(" ((") + side + " " + std::to_string(u) + ") ", at);
            if (at == std::string::npos)
                return false;
        }
    }
    return true;
}

TEST(SimServerNet, MonitorWatchesLiveStartsTheMatchAndLeaves)
{
    ServerProcess server({});
    ASSERT_GT(server.PlayerPort(), 0);
    Udp player;
    player.SendTo(server.PlayerPort(), "(init Reds (version 5))");
    ASSERT_EQ(player.Receive(2000), "(init l 1 before_kick_off)");

    Udp monitor;
    monitor.SendTo(server.PlayerPort(), "(dispinit version 5)");
    const std::string first = monitor.ReceiveRaw(2000);
    EXPECT_EQ(first.rfind("(server_param (audio_cut_dist 50)(auto_mode 0)", 0), 0u);
    // The first NUL is also the last byte, so there is none inside the text.
    EXPECT_EQ(first.find('\0'), first.size() - 1); // one trailing NUL
    // Kept for the check after the shows: parameters and shows must come from one and the same
    // port.
    const int monitorPort = monitor.LastPort();
    EXPECT_NE(monitorPort, server.PlayerPort());
    EXPECT_EQ(monitor.Receive(1000).rfind("(player_param (allow_mult_default_type 0)", 0), 0u);
    for (int id = 0; id < 18; ++id) {
        EXPECT_EQ(monitor.Receive(1000).rfind("(player_type (id " + std::to_string(id) + ")", 0), 0u);
    }
    // One show a cycle, before the kick-off too, all 22 slots.
    int shows = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(450);
    while (Clock::now() < end) {
        const std::string m = monitor.Receive(200);
        if (m.empty())
            break;
        ASSERT_EQ(m.rfind("(show 0 (pm 1) (tm Reds null 0 0) ((b) 0 0 0 0) ((l 1) 0 0x1 -3 -37 ", 0), 0u) << m;
        EXPECT_TRUE(HasAllSlots(m)) << m;
        ++shows;
    }
    // 450 ms at 100 ms a cycle give four or five shows. The limits leave one to either side for
    // timing, yet two shows per cycle would still fail.
    EXPECT_GE(shows, 3);
    EXPECT_LE(shows, 6);
    EXPECT_EQ(monitor.LastPort(), monitorPort);

    // Garbage changes nothing; dispstart kicks off.
    monitor.Send("(dispfoo 1 2)");
    // WaitFor and not Receive, since shows keep arriving between the command and its error.
    EXPECT_EQ(monitor.WaitFor("(error", 1000), "(error unknown_command)");
    monitor.Send("(dispstart)");
    // The player hears the referee, so the monitor's command reached the match itself and not just
    // the monitor's view of it.
    EXPECT_FALSE(player.WaitFor("(hear 0 referee kick_off_l)", 1000).empty());
    EXPECT_FALSE(monitor.WaitFor("(show 1 (pm 4) (tm Reds null 0 0) ", 1000).empty());

    monitor.Send("(dispbye)");
    // Gives the server time to take the dispbye and lets shows already on their way arrive. The
    // loop below then empties the socket without waiting, so the 400 ms of silence after it, about
    // four cycles, can be put down to the dispbye.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    while (!monitor.Receive(0).empty()) {}
    EXPECT_EQ(monitor.Receive(400), "");
    EXPECT_FALSE(player.WaitFor("(sense_body ", 1000).empty());
}

TEST(SimServerNet, AVanishedMonitorIsDropped)
{
    // No client is left to ask once the monitor has gone, so the drop is read from the program's
    // own output.
    ServerProcess server({"server::verbose=true"});
    ASSERT_GT(server.PlayerPort(), 0);
    {
        // Waiting for a show first makes sure that the monitor is being served. The destructor at
        // the end of this block then closes the port under a running stream of shows.
        Udp monitor;
        monitor.SendTo(server.PlayerPort(), "(dispinit version 4)");
        ASSERT_FALSE(monitor.WaitFor("(show 0 ", 2000).empty());
    } // its socket is closed: the port is unreachable now
    EXPECT_TRUE(server.WaitForOutput("monitor dropped", 2000)) << server.Output();
    EXPECT_TRUE(server.Alive());
}

TEST(SimServerNet, AStoppedMatchLeavesCompleteLogsNamedSo)
{
    // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the X
    // characters.
    char dir[] = "/tmp/simserver-logs-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    {
        ServerProcess server({"server::auto_mode=true", "server::connect_wait=2", "server::game_logging=true",
                              "server::text_logging=true", std::string("server::game_log_dir=") + dir,
                              std::string("server::text_log_dir=") + dir});
        ASSERT_GT(server.PlayerPort(), 0);
        Udp player;
        player.SendTo(server.PlayerPort(), "(init Reds (version 5))");
        // Three cycles must have passed, so that the game log has several shows to check. No
        // second team joins, which gives the null in the file names.
        ASSERT_FALSE(player.WaitFor("(sense_body 3 ", 3000).empty());
        // Returns when the process has ended, so the files have their final names and contents
        // before the directory is read.
        server.Stop();
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    ASSERT_EQ(names.size(), 2u);
    // The directory is listed in no fixed order. Sorting puts .rcg before .rcl, as the two names
    // differ in their last letter.
    std::sort(names.begin(), names.end());
    EXPECT_TRUE(names[0].ends_with("-Reds_0-vs-null_0-stopped.rcg")) << names[0];
    EXPECT_TRUE(names[1].ends_with("-Reds_0-vs-null_0-stopped.rcl")) << names[1];
    std::ifstream rcg(std::string(dir) + "/" + names[0]);
    std::string line, last;
    int shows = 0;
    while (std::getline(rcg, line)) {
        if (line.rfind("(show ", 0) == 0) {
            ++shows;
            EXPECT_TRUE(HasAllSlots(line));
            // The closing brackets show that the line was written to its end. This matters most
            // for the last one, which the stop could have cut short.
            EXPECT_TRUE(line.ends_with(")))")) << line;
        }
        last = line;
    }
    EXPECT_GE(shows, 2);
    EXPECT_EQ(last.rfind("(show ", 0), 0u);
    std::ifstream rcl(std::string(dir) + "/" + names[1]);
    std::getline(rcl, line);
    // The part before the tab is left unchecked; the line must end with the player's init as it
    // was sent, without the NUL.
    EXPECT_TRUE(line.ends_with("\tRecv Reds_1: (init Reds (version 5))")) << line;
    std::filesystem::remove_all(dir);
}

// A scripted player of version 18 on loopback: its init reply and the
// messages after it, then it moves, sees, kicks at the kick-off and reads
// its counters in sense_body; the opponent is a second version 18 player.
// A monitor kicks off once both are set, however slowly this test runs; the
// cycles that take the kick and the commands after it are read from what the
// server says, since a loaded machine may answer a cycle late.
TEST(SimServerNet, Version18PlayerSeesMovesKicksAndCountsOnItsOwnPort)
{
    // The long connect_wait keeps auto_mode from starting the match while the two players are
    // still being set up; the monitor's dispstart does it instead.
    ServerProcess server({"server::auto_mode=true", "server::connect_wait=3000", "server::kick_off_wait=5"});
    ASSERT_GT(server.PlayerPort(), 0);
    Udp me, other;
    me.SendTo(server.PlayerPort(), "(init Probe (version 18))");
    EXPECT_EQ(me.Receive(10000), "(init l 1 before_kick_off)");
    // Saved because LastPort() changes as soon as the init port answers this socket again.
    const int own = me.LastPort();
    EXPECT_NE(own, server.PlayerPort());
    me.Send("(ear (off opp))(clang (ver 7 8))");
    // From here on Receive checks the exact order: the parameters, the 18 types, then the
    // synch_see reply, which was not asked for. The answer to clang follows, although the command
    // was sent before any of these had been read.
    EXPECT_EQ(me.Receive(10000).rfind("(server_param (audio_cut_dist 50)(auto_mode 1)", 0), 0u);
    EXPECT_EQ(me.Receive(10000).rfind("(player_param (allow_mult_default_type ", 0), 0u);
    for (int t = 0; t < 18; ++t)
        EXPECT_EQ(me.Receive(10000).rfind("(player_type (id " + std::to_string(t) + ")", 0), 0u);
    EXPECT_EQ(me.Receive(10000), "(ok synch_see)");
    EXPECT_EQ(me.WaitFor("(ok clang", 10000), "(ok clang (ver 7 8))");
    other.SendTo(server.PlayerPort(), "(init Other (version 18) (goalie))");
    EXPECT_EQ(other.Receive(10000), "(init r 1 before_kick_off)");
    other.Send("(move -10 0)"); // at (10, 0): ahead of Probe

    // Commands go to the player's own port; the init port refuses them.
    me.SendTo(server.PlayerPort(), "(turn 10)");
    EXPECT_EQ(me.Receive(10000), "(error only_init_allowed_on_init_port)");
    // The error above came from the init port, so Send would now go there. The saved port reaches
    // the player's own channel.
    me.SendTo(own, "(move -0.3 0)");
    const std::string body = me.WaitFor("(sense_body 0 ", 10000);
    EXPECT_NE(body.find(" (move 1) (change_view 0) (change_focus 0) (arm "), std::string::npos) << body;
    // Probe stands at x = -0.3 and faces the centre, so the ball is 0.3 ahead in direction 0.
    const std::string see = me.WaitFor("(see 0 ", 10000);
    EXPECT_NE(see.find(" ((b) 0.3 0 0 0) "), std::string::npos) << see; // the ball on the centre spot

    // At the kick-off: one kick, counted in the next sense_body; the ball goes.
    Udp monitor;
    monitor.SendTo(server.PlayerPort(), "(dispinit version 3)");
    ASSERT_FALSE(monitor.Receive(10000).empty());
    monitor.Send("(dispstart)");
    ASSERT_EQ(me.WaitFor("(hear 0 referee kick_off_l)", 10000), "(hear 0 referee kick_off_l)");
    // The referee's message came from the player's own port, so Send is right again here.
    me.Send("(kick 50 0)");
    int kickCycle = -1;
    // The kick is what brings on play_on, so the time in that message names the cycle that took
    // it. Other referee messages are passed over until then or until ten seconds are up.
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end && kickCycle < 0;) {
        const std::string heard = me.WaitFor("(hear ", 10000);
        if (heard.ends_with(" referee play_on)"))
            std::sscanf(heard.c_str(), "(hear %d", &kickCycle);
    }
    ASSERT_GE(kickCycle, 0) << "no play_on after the kick";
    // The count shows one cycle later: with play_on at 3, the sense_body of 4 must have kick 1.
    // The dash is still 0 there, which the search below relies on.
    const std::string after = me.WaitFor("(sense_body " + std::to_string(kickCycle + 1) + " ", 10000);
    EXPECT_NE(after.find(" (kick 1) (dash 0) "), std::string::npos) << after;
    // Four commands in one datagram. They are taken together, so a single sense_body can be
    // checked for all of their counts.
    me.Send("(dash 80)(turn_neck 30)(attentionto opp 1)(say \"go\")");
    // The first sense_body after the cycle that took them counts them all.
    std::string next;
    int counted = -1;
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end && counted < 0;) {
        next = me.WaitFor("(sense_body ", 10000);
        if (next.find("(dash 1)") != std::string::npos)
            std::sscanf(next.c_str(), "(sense_body %d", &counted);
    }
    // This also catches a search that ran out of time, since counted is then still -1.
    ASSERT_GT(counted, kickCycle + 1) << next;
    for (const char* part :
         {"(dash 1)", "(say 1)", "(turn_neck 1)", "(focus (target r 1) (count 1))", "(head_angle 30)"})
        EXPECT_NE(next.find(part), std::string::npos) << part << "\n" << next;
    // The player's own say comes back with the same time as the sense_body that counted it. It
    // must arrive after that message, or the wait above would have thrown it away.
    const std::string self = "(hear " + std::to_string(counted) + " self";
    EXPECT_EQ(me.WaitFor(self, 10000), self + " \"go\")");
    const std::string moving = me.WaitFor("(see ", 10000);
    EXPECT_NE(moving.find("((b) "), std::string::npos) << moving;
    EXPECT_NE(moving.find("((p \"Other\" 1 goalie) "), std::string::npos) << moving;
    EXPECT_TRUE(server.Alive());
}

} // namespace
