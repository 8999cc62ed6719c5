// Measures a real headless client process over loopback and prints the
// figures: the time from sending a see message to receiving the command the
// role answers with (percentiles over many sees), and the client's resident
// memory. This program plays the server: it answers the init from a port of
// its own, as a real server does, and keeps the player in play_on with its
// stamina high, so that every see is answered with a dash.
//
//   client_perf [--sees N] [--gap-us G] [--client PATH]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CLIENT_PATH
#define CLIENT_PATH "client"
#endif

namespace {

using Clock = std::chrono::steady_clock;

int BoundSocket()
{
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        std::perror("socket");
        std::exit(1);
    }
    return fd;
}

std::uint16_t PortOf(int fd)
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

double RealtimeMicros()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Waits for one datagram and takes the kernel's time of its arrival at this
// socket (SO_TIMESTAMPNS, realtime clock, microseconds). On loopback a
// datagram reaches the receiving socket inside the sender's send call, so
// that time is also when the client's command left.
std::string ReceiveStamped(int fd, int timeoutMs, double& arrivalMicros)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return {};
    char buffer[9000];
    char control[256];
    iovec io{buffer, sizeof buffer};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    long got = ::recvmsg(fd, &message, 0);
    arrivalMicros = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec stamp{};
            std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
            arrivalMicros = static_cast<double>(stamp.tv_sec) * 1e6 + static_cast<double>(stamp.tv_nsec) / 1e3;
        }
    }
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

// Waits for one datagram; empty text on time-out.
std::string Receive(int fd, int timeoutMs, sockaddr_in* from = nullptr)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return {};
    char buffer[9000];
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    long got = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &length);
    if (from)
        *from = sender;
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

void SendText(int fd, const sockaddr_in& to, const std::string& text)
{
    std::string framed = text + '\0'; // the server ends every message with one NUL
    ::sendto(fd, framed.data(), framed.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

long ResidentKb(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, std::strlen(field), field) == 0)
            return std::atol(line.c_str() + std::strlen(field) + 1);
    return -1;
}

// A typical version 5 see message of 25 objects with the ball ahead.
std::string SeeMessage(int time)
{
    return "(see " + std::to_string(time) +
           " ((flag c) 11.1 -36 -0.222 -0.9) ((flag c t) 40.4 -61) ((flag r t) 73.7 -41) ((flag r b) 68.7 14)"
           " ((flag g r b) 62.8 -8) ((goal r) 62.8 -14) ((flag g r t) 63.4 -20) ((flag p r b) 52.5 8)"
           " ((flag p r c) 46.1 -16) ((flag p r t) 49.9 -39) ((flag t r 10) 46.1 -65) ((flag t r 20) 52.5 -56)"
           " ((flag t r 30) 59.7 -49) ((flag b r 20) 45.2 38) ((flag b r 30) 53.5 31) ((flag r 0) 67.4 -14)"
           " ((flag r t 10) 69.4 -22) ((flag r t 20) 72.2 -30) ((flag r b 10) 66.7 -5) ((flag r b 20) 67.4 3)"
           " ((ball) 11 -3 0.22 0.2) ((player Mine 7) 14.9 1 -0.298 -0.2 0 30) ((player Opp) 27.1 -27)"
           " ((player) 40.4 -11) ((line r) 63.4 80))";
}

} // namespace

int main(int argc, char** argv)
{
    int sees = 5000;
    int gapUs = 1000;
    std::string clientPath = CLIENT_PATH;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--sees")
            sees = std::max(100, std::atoi(argv[i + 1]));
        else if (option == "--gap-us")
            gapUs = std::max(0, std::atoi(argv[i + 1]));
        else if (option == "--client")
            clientPath = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: %s [--sees N] [--gap-us G] [--client PATH]\n", argv[0]);
            return 2;
        }
    }

    int initSocket = BoundSocket();
    int sessionSocket = BoundSocket();
    std::string port = std::to_string(PortOf(initSocket));

    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl(clientPath.c_str(), "client", "perfTeam", "offenderleft", "127.0.0.1", port.c_str(), nullptr);
        std::perror("exec client");
        ::_exit(127);
    }

    sockaddr_in player{};
    std::string init = Receive(initSocket, 5000, &player);
    if (init.rfind("(init perfTeam", 0) != 0) {
        std::fprintf(stderr, "no init from %s\n", clientPath.c_str());
        ::kill(pid, SIGTERM);
        return 1;
    }
    SendText(sessionSocket, player, "(init l 2 before_kick_off)");
    Receive(initSocket, 2000); // the move to the start position
    SendText(sessionSocket, player,
             "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0) (head_angle 0) (kick 0) (dash 0)"
             " (turn 0) (say 0) (turn_neck 0))");
    SendText(sessionSocket, player, "(hear 0 referee play_on)");
    long idleKb = ResidentKb(pid, "VmRSS:");

    int on = 1;
    ::setsockopt(initSocket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    std::vector<double> micros;     // see in the client's socket -> command out of it
    std::vector<double> roundTrips; // also counting this program's own wake-up
    micros.reserve(static_cast<std::size_t>(sees));
    roundTrips.reserve(static_cast<std::size_t>(sees));
    int lost = 0;
    const int warmUp = 200;
    for (int i = 0; i < warmUp + sees; ++i) {
        std::string see = SeeMessage(i + 1);
        auto start = Clock::now();
        SendText(sessionSocket, player, see);
        double arrived = RealtimeMicros(); // the see is in the client's socket now
        double left = 0;
        std::string command = ReceiveStamped(initSocket, 1000, left);
        auto end = Clock::now();
        if (command != "(dash 100.000000)") {
            ++lost;
            continue;
        }
        if (i >= warmUp && left > 0) {
            micros.push_back(left - arrived);
            roundTrips.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        if (gapUs > 0)
            ::usleep(static_cast<useconds_t>(gapUs));
    }
    long residentKb = ResidentKb(pid, "VmRSS:");
    long peakKb = ResidentKb(pid, "VmHWM:");
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);

    if (micros.empty()) {
        std::fprintf(stderr, "no see was answered\n");
        return 1;
    }
    std::sort(micros.begin(), micros.end());
    std::sort(roundTrips.begin(), roundTrips.end());
    auto at = [](const std::vector<double>& v, double q) {
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    std::printf("loopback, %zu see messages of %zu bytes answered by a dash (%d unanswered), %d us apart\n",
                micros.size(), SeeMessage(1).size() + 1, lost, gapUs);
    std::printf("see arrival -> command leaving:  p50 %.1f us   p90 %.1f us   p99 %.1f us   max %.1f us   (goal: p99 "
                "<= 200 us)\n",
                at(micros, 0.50), at(micros, 0.90), at(micros, 0.99), micros.back());
    std::printf("full round trip (with this server's own wake-up):  p50 %.1f us   p99 %.1f us\n", at(roundTrips, 0.50),
                at(roundTrips, 0.99));
    std::printf(
        "client resident memory: %.1f MB after connecting, %.1f MB after the run, peak %.1f MB   (goal: <= 12 MB)\n",
        static_cast<double>(idleKb) / 1024.0, static_cast<double>(residentKb) / 1024.0,
        static_cast<double>(peakKb) / 1024.0);
    return at(micros, 0.99) <= 200.0 && peakKb <= 12 * 1024 ? 0 : 3;
}
