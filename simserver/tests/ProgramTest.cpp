// The simserver program's start and end: settings refused with status 2,
// ports taken by another server refused with status 1,
// no game log when no match was played.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the simserver binary as a child process and judges it from outside, by its exit status, its
// printed lines and the datagrams it sends. Most tests go through a helper that forks, gathers
// output over a pipe, sends SIGTERM once a given text has appeared, and turns the wait status into
// a plain number. The port clash test keeps one server alive in an object while further ones try
// its ports. The lateness test forks its own server, plays a short match with one UDP player, and
// compares kernel receive times with the figures the server prints.
struct Outcome {
    int status = -1;    // exit status, or -1 when it had to be killed
    std::string output; // stdout and stderr together
};

// Runs simserver with the arguments; sends SIGTERM once `stopWhen` appears
// in its output (or at the deadline), and collects what it printed.
Outcome RunServer(std::vector<std::string> args, const std::string& stopWhen = {}, int deadlineMs = 5000)
{
    // If the pipe can't be made, the default Outcome comes back, with status -1 and no output, so
    // a test expecting a real exit status fails.
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        // The path becomes argv[0]. It must be inserted before any pointers are taken, since
        // inserting moves the strings and would leave earlier pointers dangling.
        args.insert(args.begin(), SIMSERVER_BINARY);
        std::vector<char*> argv;
        // The loop takes references because the pointers must lead into the strings of args, which
        // live until execv; copies would be gone after each turn.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Outcome o;
    bool stopped = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    for (;;) {
        // The wait is recomputed each turn from what is left until the deadline, so a server that
        // keeps printing can't stretch the total time.
        pollfd p{out[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buf[4096];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        // Zero means end of file: the child's ends of the pipe are closed, normally because it has
        // exited. The parent had to close its own write end first, or this would never come.
        if (n <= 0)
            break;
        o.output.append(buf, static_cast<std::size_t>(n));
        // The search covers all output so far, as the text may be split over two reads. Reading
        // goes on after the signal to catch what the server prints while shutting down, and the
        // flag keeps the signal to one.
        if (!stopped && !stopWhen.empty() && o.output.find(stopWhen) != std::string::npos) {
            ::kill(pid, SIGTERM);
            stopped = true;
        }
    }
    int status = 0;
    pid_t done = 0;
    // End of output can come slightly before the process can be reaped, so this asks every 5 ms
    // until the same deadline.
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
        ::usleep(5000);
    }
    // Still running at the deadline: SIGKILL can't be ignored, so the blocking wait after it ends
    // and leaves no zombie.
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        o.status = -1;
    } else {
        // Death by a signal also gives -1. A test that expects 0 after SIGTERM therefore requires
        // the server to handle the signal and exit normally.
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(out[0]);
    return o;
}

// A directory that can't be opened gives an empty list, the same as an empty one.
std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(d);
    }
    return names;
}

TEST(SimServerProgram, ASettingOutOfItsRangeStopsWithTheReasonAndStatusTwo)
{
    for (const char* bad : {"server::ball_decay=2", "server::simulator_step=0", "player::player_types=0"}) {
        // No stop text is given, so the server must end by itself; one that accepted the bad value
        // would run into the deadline and give -1 instead of 2.
        const Outcome o = RunServer({"server::port=0", "server::olcoach_port=0", bad});
        EXPECT_EQ(o.status, 2) << bad;
        EXPECT_NE(o.output.find("is out of its range"), std::string::npos) << o.output;
        // The ports line must be absent, which shows that the setting was refused before the
        // server announced itself.
        EXPECT_EQ(o.output.find("players on port"), std::string::npos) << o.output;
    }
}

TEST(SimServerProgram, NoGameLogWhenNoMatchWasPlayed)
{
    // This is a writable array because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/simserver-nolog-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const Outcome o = RunServer({"server::port=0", "server::olcoach_port=0", std::string("server::game_log_dir=") + dir,
                                 std::string("server::text_log_dir=") + dir},
                                "players on port");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("game log: none (no match was played)"), std::string::npos) << o.output;
    EXPECT_TRUE(FilesIn(dir).empty());
    // Leftover files are removed even when the check above failed, because rmdir only removes an
    // empty directory.
    for (const auto& f : FilesIn(dir))
        std::remove((std::string(dir) + "/" + f).c_str());
    ::rmdir(dir);
}

} // namespace

namespace {

// A port the system just handed out and took back: free, unless another
// program grabs it in the moment between.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    // The port stays 0 from the zero initialisation, which makes bind pick a free one; getsockname
    // then tells which.
    a.sin_family = AF_INET;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A first server on ports the system picks, its ports read from its first line.
struct FirstServer {
    // Blocks until the server has printed its first line or closed its output. If that line
    // doesn't come or doesn't match, the ports stay 0, which the test checks before using them.
    FirstServer()
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl(SIMSERVER_BINARY, SIMSERVER_BINARY, "server::port=0", "server::olcoach_port=0",
                    "server::game_logging=false", "server::text_logging=false", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The stream takes over the descriptor, so fclose in the destructor closes it. It stays
        // open while the server runs, so that later prints still have a reader.
        file = ::fdopen(out[0], "r");
        char line[256];
        if (file != nullptr && std::fgets(line, sizeof line, file) != nullptr) {
            std::sscanf(line, "simserver: players on port %d, online coaches on port %d", &playerPort, &coachPort);
        }
    }
    ~FirstServer()
    {
        // The check matters: pid is -1 when the pipe or fork failed, and kill with -1 would signal
        // every process the user may signal.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        if (file != nullptr)
            std::fclose(file);
    }
    pid_t pid = -1;
    FILE* file = nullptr;
    int playerPort = 0;
    int coachPort = 0;
};

TEST(SimServerProgram, APortAnotherServerHoldsStopsTheSecondWithStatusOne)
{
    FirstServer first;
    ASSERT_GT(first.playerPort, 0);
    ASSERT_GT(first.coachPort, 0);
    struct Case {
        std::string player, coach;
        std::string message;
    };
    const std::string p = std::to_string(first.playerPort), c = std::to_string(first.coachPort);
    // Each case clashes on one port only and leaves the other to the system, so the message must
    // name the right one of the two.
    const Case cases[] = {
        {p, "0", "port " + p + " is in use (the player port; another server may be running on it)"},
        {"0", c, "port " + c + " is in use (the online coach port; another server may be running on it)"},
    };
    for (const Case& k : cases) {
        const Outcome o = RunServer({"server::port=" + k.player, "server::olcoach_port=" + k.coach,
                                     "server::game_logging=false", "server::text_logging=false"});
        EXPECT_EQ(o.status, 1) << o.output;
        EXPECT_NE(o.output.find("simserver: " + k.message), std::string::npos) << o.output;
    }
}

TEST(SimServerProgram, APortAboveSixteenBitsWrapsAround)
{
    const int port = FreePort();
    // With port 40000 the argument is 105536, and 105536 - 65536 = 40000 is the port the server
    // must report. The comma in the expected text keeps a longer number with the same beginning
    // from matching.
    const Outcome o = RunServer({"server::port=" + std::to_string(port + 65536), "server::olcoach_port=0",
                                 "server::game_logging=false", "server::text_logging=false"},
                                "players on port");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("simserver: players on port " + std::to_string(port) + ","), std::string::npos) << o.output;
}

} // namespace

namespace {

// A player on loopback that notes the kernel's receive time of every
// sense_body (the time the datagram was delivered, which on loopback is the
// time it was sent, whatever this side's own wake-ups do).
struct TimedListener {
    int fd = -1;
    // Milliseconds of the system's real-time clock, in the order received.
    std::vector<double> senseBodyMs;

    TimedListener()
    {
        // The same socket sends the init and receives the answers. It is never connected, so it
        // accepts datagrams from whichever port the server answers from.
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~TimedListener() { ::close(fd); }
    void SendInit(int port)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const std::string init = "(init Timed (version 5))";
        ::sendto(fd, init.data(), init.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    // Takes what came; false when nothing came within the time.
    bool Receive(int timeoutMs)
    {
        // At most one datagram is taken per call. True means only that something came, even if it
        // was not a sense_body and nothing was recorded.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        char data[8192];
        char control[256];
        iovec io{data, sizeof data};
        msghdr m{};
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(fd, &m, 0);
        if (n <= 0)
            return true;
        if (std::string(data, static_cast<std::size_t>(n)).rfind("(sense_body ", 0) != 0)
            return true;
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); c != nullptr; c = CMSG_NXTHDR(&m, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec ts{};
                // Copied rather than cast, because the control buffer gives no promise of
                // alignment for a timespec.
                std::memcpy(&ts, CMSG_DATA(c), sizeof ts);
                senseBodyMs.push_back(static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6);
            }
        }
        return true;
    }
};

double NumberAfter(const std::string& text, const std::string& label)
{
    // Uses the first occurrence of the label. A missing label gives -1, which can't be mistaken
    // for a port or a lateness, as these aren't negative.
    const std::size_t at = text.find(label);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + label.size());
}

} // namespace

TEST(SimServerProgram, TheReportedLatenessIsAtLeastWhatAListenerOnTheWireSees)
{
    // A short real-time match with one player: the cycles are due every
    // 100 ms; the server's report of their lateness, taken when a cycle's
    // last message has left, can never be less than the lateness of that
    // cycle's sense_body as the wire shows it.
    char dir[] = "/tmp/simserver-lateness-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        const std::string logs = std::string("server::game_log_dir=") + dir;
        const std::string texts = std::string("server::text_log_dir=") + dir;
        ::execl(SIMSERVER_BINARY, SIMSERVER_BINARY, "server::port=0", "server::olcoach_port=0",
                "server::auto_mode=true", "server::connect_wait=3", "server::kick_off_wait=3",
                "server::game_over_wait=3", "server::half_time=1", "server::nr_extra_halfs=0",
                "server::penalty_shoot_outs=false", logs.c_str(), texts.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::string output;
    TimedListener listener;
    bool initSent = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        char buf[4096];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
            output.append(buf, static_cast<std::size_t>(n));
        if (!initSent && output.find("players on port ") != std::string::npos) {
            listener.SendInit(static_cast<int>(NumberAfter(output, "players on port ")));
            initSent = true;
        }
        // The wait of up to 20 ms also paces the loop, so it doesn't spin while the server is
        // silent.
        listener.Receive(20);
        if (::waitpid(pid, &status, WNOHANG) == pid)
            break;
    }
    char buf[4096];
    // Takes what the server printed between the last read and its exit, which is where closing
    // reports would be lost.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        output.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    ASSERT_GE(listener.senseBodyMs.size(), 20u) << output;
    // The k-th sense_body belongs to a cycle due 100 ms after the one before:
    // its lateness on the wire, up to the same offset for every cycle.
    double least = 1e300, most = -1e300;
    for (std::size_t k = 0; k < listener.senseBodyMs.size(); ++k) {
        // Arrivals at 1000, 1103 and 1201 shift to 1000, 1003 and 1001, a spread of 3 ms. The
        // index counts received messages, so a lost one would raise all later values by 100.
        const double shifted = listener.senseBodyMs[k] - 100.0 * static_cast<double>(k);
        least = std::min(least, shifted);
        most = std::max(most, shifted);
    }
    // The subtraction cancels the unknown start time. What remains is the largest lateness minus
    // the smallest, which can't exceed the largest as long as none is negative.
    const double wireSpread = most - least;
    const double reportedWorst = NumberAfter(output, "worst lateness ");
    const double p50 = NumberAfter(output, "lateness at the last message sent: p50 ");
    const double p99 = NumberAfter(output, ", p99 ");
    ASSERT_GE(reportedWorst, 0.0) << output;
    ASSERT_GE(p50, 0.0) << output;
    // A missing p99 reads as -1 and fails here too, since p50 is already known to be at least 0.
    EXPECT_LE(p50, p99 + 1e-9) << output;
    // Both sides are in milliseconds, with 0.1 ms allowed between the two measurements.
    EXPECT_LE(wireSpread, reportedWorst + 0.1) << output;
}
