// A scripted stand-in for a team written for the real server's current
// protocol: players of version 18 that speak as the field's base team does
// (see the captures of its traffic): right after the init reply
// "(ear (off opp))(clang (ver 7 8))", then one datagram per sense_body or
// see with a body command, turn_neck, attentionto and now and then a say or
// change_view; a goalie that catches; and an online coach of version 18 that
// turns its eye on, changes player types before the kick-off and sends a
// freeform message. Every message received is written to a log per client.
//
//   standin_team TEAM HOST PORT [--players N] [--coach PORT] [--log DIR] [--seconds S]
//   standin_team -h HOST -p PORT -t TEAM [...]     (the field's start-script form,
//                                                   as the match runner gives it)
//
// Exit status: 0 when the match ended (time_up heard by every player), 1
// when a client could not connect, 2 for a bad command line, 3 on time-out.

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class Udp {
public:
    explicit Udp(sockaddr_in server) : to_(server)
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~Udp() { ::close(fd_); }
    Udp(const Udp&) = delete;
    Udp& operator=(const Udp&) = delete;
    void Send(const std::string& text)
    {
        ::sendto(fd_, text.c_str(), text.size() + 1, 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
    }
    // The next datagram without its NUL; false after the timeout. The first
    // reply names the port to send to from then on.
    bool Receive(std::string& out, int timeoutMs)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buf[16384];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0)
            return false;
        if (from.sin_addr.s_addr != to_.sin_addr.s_addr)
            return false;
        to_.sin_port = from.sin_port;
        out.assign(buf, static_cast<std::size_t>(n));
        while (!out.empty() && out.back() == '\0')
            out.pop_back();
        return true;
    }

private:
    int fd_ = -1;
    sockaddr_in to_;
};

struct Options {
    std::string team;
    sockaddr_in server{};
    int players = 5;
    int coachPort = 0;
    std::string logDir = ".";
    double seconds = 120;
};

std::atomic<int> g_connected{0};
std::atomic<int> g_finished{0};
std::atomic<int> g_failed{0};

// "((b) 12.3 -40 ...": distance and direction of the first object named `name`.
bool Find(const std::string& see, const std::string& name, double& dist, double& dir)
{
    const std::size_t at = see.find("(" + name + ") ");
    if (at == std::string::npos)
        return false;
    return std::sscanf(see.c_str() + at + name.size() + 3, "%lf %lf", &dist, &dir) == 2;
}

void Player(const Options& o, int index)
{
    Udp udp(o.server);
    std::ofstream log(o.logDir + "/" + o.team + "-player" + std::to_string(index + 1) + ".log");
    const bool goalie = index == 0;
    udp.Send("(init " + o.team + " (version 18)" + (goalie ? " (goalie)" : "") + ")");
    std::string msg;
    if (!udp.Receive(msg, 30000) || msg.rfind("(init ", 0) != 0) {
        log << "no init reply: " << msg << "\n";
        ++g_failed;
        return;
    }
    log << msg << "\n";
    char side = 'l';
    int unum = 0;
    std::sscanf(msg.c_str(), "(init %c %d", &side, &unum);
    udp.Send("(ear (off opp))(clang (ver 7 8))");
    ++g_connected;
    const std::string opponentGoal = side == 'l' ? "g r" : "g l";
    bool beforeKickOff = true;
    bool moved = false;
    int cycle = 0, sent = 0, attention = 2;
    const auto end = Clock::now() + std::chrono::duration<double>(o.seconds);
    while (Clock::now() < end) {
        if (!udp.Receive(msg, 200))
            continue;
        log << msg << "\n";
        if (msg.rfind("(hear ", 0) == 0 && msg.find(" referee ") != std::string::npos) {
            const std::string mode = msg.substr(msg.find(" referee ") + 9);
            beforeKickOff = mode.rfind("before_kick_off", 0) == 0 || mode.rfind("goal_", 0) == 0;
            if (beforeKickOff)
                moved = false;
            if (mode.rfind("time_up", 0) == 0) {
                ++g_finished;
                udp.Send("(bye)");
                return;
            }
            continue;
        }
        const bool body = msg.rfind("(sense_body ", 0) == 0;
        const bool see = msg.rfind("(see ", 0) == 0;
        if (!body && !see)
            continue;
        std::sscanf(msg.c_str() + (body ? 12 : 5), "%d", &cycle);
        std::string command;
        if (beforeKickOff) {
            if (moved)
                continue;
            std::ostringstream m;
            m << "(move " << (goalie ? -48 : -5 - 7 * index) << " " << (goalie ? 0 : (index % 2 ? 8 : -8)) << ")";
            command = m.str();
            moved = true;
        } else if (see) {
            double bd = 0, bdir = 0, gd = 0, gdir = 0;
            const bool ball = Find(msg, "b", bd, bdir) || Find(msg, "B", bd, bdir);
            const bool goal = Find(msg, opponentGoal, gd, gdir);
            std::ostringstream c;
            if (!ball)
                c << "(turn 60)";
            else if (goalie && bd < 1.5)
                c << "(catch " << bdir << ")";
            else if (bd < 0.8)
                c << "(kick 100 " << (goal ? gdir : 0.0) << ")";
            else if (std::fabs(bdir) > 15)
                c << "(turn " << bdir << ")";
            else if (!goalie || bd < 15)
                c << "(dash " << (goalie ? 60 : 90) << " 0)";
            else
                c << "(turn 0)";
            c << "(turn_neck 0)(attentionto our " << attention << ")";
            attention = attention % 11 + 1;
            if (attention == unum)
                attention = attention % 11 + 1;
            if (sent % 7 == 3)
                c << "(say \"" << o.team.substr(0, 3) << unum << "c" << cycle % 100 << "\")";
            if (sent % 23 == 11)
                c << "(change_view " << (sent % 2 ? "wide" : "normal") << ")";
            command = c.str();
        } else {
            continue;
        }
        ++sent;
        udp.Send(command);
    }
    log << "timed out at cycle " << cycle << "\n";
}

void Coach(const Options& o)
{
    sockaddr_in to = o.server;
    to.sin_port = htons(static_cast<uint16_t>(o.coachPort));
    Udp udp(to);
    std::ofstream log(o.logDir + "/" + o.team + "-coach.log");
    udp.Send("(init " + o.team + " (version 18))");
    std::string msg;
    if (!udp.Receive(msg, 30000)) {
        log << "no init reply\n";
        ++g_failed;
        return;
    }
    log << msg << "\n";
    udp.Send("(eye on)");
    for (int u = 2; u <= o.players; ++u)
        udp.Send("(change_player_type " + std::to_string(u) + " " + std::to_string(u) + ")");
    udp.Send("(say (freeform \"(pt A-I-CAAAAAA)\"))");
    const auto end = Clock::now() + std::chrono::duration<double>(o.seconds);
    bool said = false, ready = false;
    while (Clock::now() < end) {
        if (!udp.Receive(msg, 200))
            continue;
        said = said || msg.rfind("(ok say)", 0) == 0;
        if (said && !ready && msg.rfind("(see_global", 0) == 0) {
            // A cycle has passed since the say was taken: the players have
            // heard it, and whoever waits for the kick-off may start the match.
            ready = true;
            std::printf("standin_team %s: coach ready\n", o.team.c_str());
            std::fflush(stdout);
        }
        if (msg.rfind("(see_global", 0) != 0)
            log << msg << "\n";
        if (msg.find("referee time_up") != std::string::npos)
            break;
    }
    udp.Send("(bye)");
}

int Usage()
{
    std::fprintf(stderr, "usage: standin_team TEAM HOST PORT [--players N] [--coach PORT] [--log DIR] [--seconds S]\n"
                         "       standin_team -h HOST -p PORT -t TEAM [options]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    std::vector<std::string> words;
    std::string host, port, team;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--players")
            o.players = std::atoi(value().c_str());
        else if (a == "--coach")
            o.coachPort = std::atoi(value().c_str());
        else if (a == "--log")
            o.logDir = value();
        else if (a == "--seconds")
            o.seconds = std::atof(value().c_str());
        else if (a == "-h")
            host = value();
        else if (a == "-p")
            port = value();
        else if (a == "-t")
            team = value();
        else if (a == "--help")
            return Usage(), 0;
        else
            words.push_back(a);
    }
    if (words.empty() && !team.empty() && !port.empty())
        words = {team, host.empty() ? "127.0.0.1" : host, port};
    if (words.size() != 3 || o.players < 1 || o.players > 11)
        return Usage();
    o.team = words[0];
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(words[1].c_str(), words[2].c_str(), &hints, &found) != 0 || found == nullptr) {
        std::fprintf(stderr, "standin_team: cannot resolve %s:%s\n", words[1].c_str(), words[2].c_str());
        return 1;
    }
    o.server = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
    ::freeaddrinfo(found);

    std::vector<std::thread> clients;
    for (int i = 0; i < o.players; ++i) {
        clients.emplace_back(Player, std::cref(o), i);
        // The next one joins once this one has its number: unums in start order.
        const auto wait = Clock::now() + std::chrono::seconds(30);
        while (g_connected + g_failed <= i && Clock::now() < wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (o.coachPort > 0) {
        while (g_connected + g_failed < o.players)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        clients.emplace_back(Coach, std::cref(o));
    }
    for (auto& t : clients)
        t.join();
    std::printf("standin_team %s: %d players connected, %d saw the end\n", o.team.c_str(), g_connected.load(),
                g_finished.load());
    if (g_failed > 0)
        return 1;
    return g_finished == o.players ? 0 : 3;
}
