#include "ServerLoop.h"

#include "DeadlineTimer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace simapp {

namespace {

volatile sig_atomic_t gStop = 0;
constexpr int kReadsPerWake = 64;
constexpr std::size_t kMaxDatagram = 8192;
// The last stretch before a real-time cycle step is spun on the clock rather
// than slept: a wake-up comes a little late now and then. Bounded, so a
// late wake-up does not spin at all and a spin never runs long.
constexpr auto kSpinBeforeStep = std::chrono::microseconds(300);
constexpr auto kSpinSlack = std::chrono::microseconds(100);

std::uint64_t SeedFor(const sim::Settings& s)
{
    if (s.server.random_seed >= 0)
        return static_cast<std::uint64_t>(s.server.random_seed);
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Server sockets: non-blocking, with buffers for a whole match's bursts. No
// address reuse: a port that another server holds must fail to bind, or the
// second server would silently take the first one's clients.
constexpr CUdpSocket::Options kSocketOptions{.reuseAddress = false, .bufferBytes = 1 << 20};

// Why a port could not be bound, as a user reads it.
std::string BindError(const char* what, int port, int error)
{
    if (error == EADDRINUSE) {
        return "port " + std::to_string(port) + " is in use (the " + what + "; another server may be running on it)";
    }
    return std::string("cannot bind the ") + what + " " + std::to_string(port) + ": " + std::strerror(error);
}

sockaddr_in ToAddress(sim::Endpoint e)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(e.port);
    a.sin_addr.s_addr = htonl(e.address);
    return a;
}

// One datagram: the text and its trailing NUL byte. False when the system
// refused it.
bool SendText(CUdpSocket& socket, sim::Endpoint to, std::string_view text)
{
    char stack[2048];
    std::vector<char> heap;
    char* data = stack;
    if (text.size() + 1 > sizeof stack) {
        heap.resize(text.size() + 1);
        data = heap.data();
    }
    std::memcpy(data, text.data(), text.size());
    data[text.size()] = '\0';
    return socket.SendTo(data, text.size() + 1, ToAddress(to)) >= 0;
}

} // namespace

ServerLoop::ServerLoop(const sim::Settings& settings)
    : settings_(settings), server_(std::make_unique<sim::SimServer>(settings_, *this, SeedFor(settings_)))
{}

ServerLoop::~ServerLoop() = default;

void ServerLoop::RequestStop() { gStop = 1; }

bool ServerLoop::Bind(std::string& error)
{
    if (!playerPort_.Open(0, static_cast<std::uint16_t>(settings_.server.port), kSocketOptions)) {
        error = BindError("player port", settings_.server.port, playerPort_.GetLastError());
        return false;
    }
    if (!coachPort_.Open(0, static_cast<std::uint16_t>(settings_.server.olcoach_port), kSocketOptions)) {
        error = BindError("online coach port", settings_.server.olcoach_port, coachPort_.GetLastError());
        return false;
    }
    return true;
}

int ServerLoop::OpenChannel(sim::Endpoint peer)
{
    Channel c;
    if (!c.socket.Open(0, 0, kSocketOptions))
        return -1;
    // Connected to its client, the socket learns when the client's port is
    // gone (the system's "port unreachable" answer), so a vanished monitor
    // can be dropped; datagrams from elsewhere no longer reach it at all.
    const sockaddr_in to = ToAddress(peer);
    ::connect(c.socket.Handle(), reinterpret_cast<const sockaddr*>(&to), sizeof to);
    c.peer = peer;
    const int id = nextChannel_++;
    channels_.emplace(id, std::move(c));
    return id;
}

void ServerLoop::CloseChannel(int channel) { channels_.erase(channel); }

void ServerLoop::Send(int channel, std::string_view text)
{
    const auto it = channels_.find(channel);
    if (it == channels_.end())
        return;
    Channel& c = it->second;
    if (batching_) {
        c.outbox.emplace_back(text);
        c.outbox.back().push_back('\0');
        return;
    }
    if (!SendText(c.socket, c.peer, text) && c.socket.GetLastError() == ECONNREFUSED)
        c.failed = true;
}

void ServerLoop::FlushOutboxes()
{
    std::vector<mmsghdr> messages;
    std::vector<iovec> parts;
    for (auto& [id, c] : channels_) {
        if (c.outbox.empty())
            continue;
        const sockaddr_in to = ToAddress(c.peer);
        messages.assign(c.outbox.size(), mmsghdr{});
        parts.resize(c.outbox.size());
        for (std::size_t i = 0; i < c.outbox.size(); ++i) {
            parts[i] = {c.outbox[i].data(), c.outbox[i].size()};
            messages[i].msg_hdr.msg_name = const_cast<sockaddr_in*>(&to);
            messages[i].msg_hdr.msg_namelen = sizeof to;
            messages[i].msg_hdr.msg_iov = &parts[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        for (std::size_t done = 0; done < messages.size();) {
            const int n =
                ::sendmmsg(c.socket.Handle(), messages.data() + done, static_cast<unsigned>(messages.size() - done), 0);
            if (n <= 0) {
                if (errno == ECONNREFUSED)
                    c.failed = true;
                ++done; // that datagram is lost, as a refused sendto loses it
                continue;
            }
            done += static_cast<std::size_t>(n);
        }
        c.outbox.clear();
    }
}

bool ServerLoop::ChannelFailed(int channel) const
{
    const auto it = channels_.find(channel);
    return it == channels_.end() || it->second.failed;
}

void ServerLoop::SendFromInitPort(sim::InitPort port, sim::Endpoint peer, std::string_view text)
{
    SendText(port == sim::InitPort::Player ? playerPort_ : coachPort_, peer, text);
}

void ServerLoop::ReadSocket(int fd)
{
    static char buffer[kMaxDatagram + 1];
    for (int i = 0; i < kReadsPerWake; ++i) {
        // Find the socket again each time: a datagram may close its channel.
        int channel = 0;
        CUdpSocket* socket = nullptr;
        if (fd == playerPort_.Handle())
            socket = &playerPort_;
        else if (fd == coachPort_.Handle())
            socket = &coachPort_;
        else {
            for (auto& [id, c] : channels_) {
                if (c.socket.Handle() == fd) {
                    channel = id;
                    socket = &c.socket;
                    break;
                }
            }
        }
        if (socket == nullptr)
            return;
        sockaddr_in address{};
        const long n = socket->ReceiveFrom(buffer, kMaxDatagram, &address);
        if (n < 0) {
            if (socket->GetLastError() == EMSGSIZE)
                continue; // oversized: dropped whole
            if (socket->GetLastError() == ECONNREFUSED && channel != 0)
                channels_.at(channel).failed = true;
            return;
        }
        const sim::Endpoint from{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
        const std::string_view text(buffer, static_cast<std::size_t>(n));
        if (channel != 0)
            server_->OnChannelDatagram(channel, from, text);
        else
            server_->OnInitDatagram(socket == &playerPort_ ? sim::InitPort::Player : sim::InitPort::Coach, from, text);
        if (server_->Finished())
            return;
    }
}

void ServerLoop::NoteStep(Clock::time_point at, double lateMs)
{
    const long steps = server_->GetMatch().Steps();
    if (steps == lastStepCount_)
        return;
    lastStepCount_ = steps;
    worstLate_ = std::max(worstLate_, lateMs);
    const bool playing = server_->GetMatch().KickedOff();
    if (playing)
        lateness_.push_back(lateMs);
    if (haveLastStep_) {
        const double ms = std::chrono::duration<double, std::milli>(at - lastStepAt_).count();
        if (playing)
            worstPlayingDev_ = std::max(worstPlayingDev_, std::fabs(ms - settings_.server.simulator_step));
        ++timedSteps_;
        sumMs_ += ms;
        minMs_ = std::min(minMs_, ms);
        maxMs_ = std::max(maxMs_, ms);
        worstDev_ = std::max(worstDev_, std::fabs(ms - settings_.server.simulator_step));
    }
    lastStepAt_ = at;
    haveLastStep_ = true;
}

TimingFigures ServerLoop::Timing() const
{
    TimingFigures t;
    t.steps = timedSteps_;
    if (timedSteps_ > 0) {
        t.meanMs = sumMs_ / timedSteps_;
        t.minMs = minMs_;
        t.maxMs = maxMs_;
        t.worstDeviationMs = worstDev_;
        t.worstLateMs = worstLate_;
        t.worstPlayingDeviationMs = worstPlayingDev_;
    }
    if (!lateness_.empty()) {
        std::vector<double> sorted = lateness_;
        std::sort(sorted.begin(), sorted.end());
        t.playingCycles = static_cast<long>(sorted.size());
        t.lateP50Ms = sorted[sorted.size() / 2];
        t.lateP99Ms = sorted[sorted.size() * 99 / 100];
        t.worstPlayingLateMs = sorted.back();
    }
    return t;
}

void ServerLoop::PollAndRead(const Clock::time_point* deadline)
{
    std::vector<pollfd> fds;
    fds.push_back({playerPort_.Handle(), POLLIN, 0});
    fds.push_back({coachPort_.Handle(), POLLIN, 0});
    for (auto& [id, c] : channels_)
        fds.push_back({c.socket.Handle(), POLLIN, 0});
    timespec ts{0, 0};
    if (deadline != nullptr) {
        const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - Clock::now()).count();
        if (wait > 0) {
            ts.tv_sec = static_cast<time_t>(wait / 1000000000);
            ts.tv_nsec = static_cast<long>(wait % 1000000000);
        }
    }
    if (::ppoll(fds.data(), fds.size(), deadline != nullptr ? &ts : nullptr, nullptr) <= 0)
        return;
    for (const pollfd& p : fds) {
        if ((p.revents & (POLLIN | POLLERR)) != 0)
            ReadSocket(p.fd);
        if (server_->Finished())
            return;
    }
}

void ServerLoop::RunSynch()
{
    sim::SynchPacer pacer(*server_);
    const Clock::time_point origin = Clock::now();
    while (!gStop && !server_->Finished()) {
        const double nowMs = std::chrono::duration<double, std::milli>(Clock::now() - origin).count();
        batching_ = true;
        const double nextMs = pacer.Advance(nowMs);
        batching_ = false;
        FlushOutboxes();
        synchMisses_ = pacer.Misses();
        if (pacer.GaveUp()) {
            synchGaveUp_ = true;
            return;
        }
        if (nextMs == sim::SynchPacer::kNever)
            return;
        const Clock::time_point deadline =
            origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(nextMs));
        PollAndRead(&deadline);
    }
}

void ServerLoop::Run()
{
    using namespace std::chrono;
    // The first cycle waits for the clients it was told to wait for.
    while (!gStop && !server_->Started())
        PollAndRead(nullptr);
    // Wall time of simulated millisecond 0; moved on whenever fast mode runs ahead.
    Clock::time_point origin = Clock::now();
    Clock::time_point lastEvent = origin;
    const auto fastWait = milliseconds(std::max(0, settings_.server.fast_wait));
    std::vector<pollfd> fds;
    // Wake-ups on time: the cycle is kept to well under a millisecond.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // Ahead of the players in the queue for a processor, where allowed (root,
    // or raised limits): in real time a low real-time priority, since the
    // loop sleeps between its events; otherwise a better nice value. Where
    // neither is allowed the default priority stays.
    sched_param rt{};
    rt.sched_priority = 1;
    const bool paced = settings_.server.fast_mode || settings_.server.synch_mode;
    if (paced || ::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &rt) != 0) {
        ::setpriority(PRIO_PROCESS, 0, -10);
    }
    if (settings_.server.synch_mode)
        return RunSynch();

    // Runs the next real-time event when it is due; true when it ran. A
    // cycle's lateness is taken when its last message has been sent.
    auto runDue = [&]() {
        const auto due = origin + milliseconds(server_->NextEventMs());
        const auto t = Clock::now();
        if (t < due)
            return false;
        server_->RunNextEvent();
        lastEvent = t;
        if (!settings_.server.fast_mode) {
            const auto sent = Clock::now();
            NoteStep(sent, duration<double, std::milli>(sent - due).count());
        }
        return true;
    };

    DeadlineTimer timer;
    while (!gStop && !server_->Finished()) {
        fds.clear();
        fds.push_back({playerPort_.Handle(), POLLIN, 0});
        fds.push_back({coachPort_.Handle(), POLLIN, 0});
        for (auto& [id, c] : channels_)
            fds.push_back({c.socket.Handle(), POLLIN, 0});
        int ready = 0;
        if (server_->FastPacing()) {
            const auto deadline = server_->AwaitingAnswers() ? lastEvent + fastWait : Clock::now();
            const auto wait = std::max<long long>(0, duration_cast<nanoseconds>(deadline - Clock::now()).count());
            timespec ts{static_cast<time_t>(wait / 1000000000), static_cast<long>(wait % 1000000000)};
            ready = ::ppoll(fds.data(), fds.size(), &ts, nullptr);
        } else {
            // Real time: sleep on a timer with the absolute wake-up time,
            // beside the sockets; before a cycle step wake a little early
            // and spin the rest of the way on the clock, a bounded stretch.
            const auto due = origin + milliseconds(server_->NextEventMs());
            const bool step = server_->NextIsStep();
            const auto wake = step ? due - kSpinBeforeStep : due;
            if (wake > Clock::now() && timer.IsOpen()) {
                timer.Arm(wake);
                fds.push_back({timer.Fd(), POLLIN, 0});
                ready = ::ppoll(fds.data(), fds.size(), nullptr, nullptr);
                if (fds.back().revents != 0) {
                    timer.Clear();
                    --ready;
                }
                fds.pop_back();
            } else if (wake > Clock::now()) {
                const auto wait = duration_cast<nanoseconds>(wake - Clock::now()).count();
                timespec ts{static_cast<time_t>(wait / 1000000000), static_cast<long>(wait % 1000000000)};
                ready = ::ppoll(fds.data(), fds.size(), &ts, nullptr);
            } else {
                timespec zero{0, 0};
                ready = ::ppoll(fds.data(), fds.size(), &zero, nullptr);
            }
            if (step && Clock::now() >= wake)
                DeadlineTimer::SpinUntil(due, kSpinBeforeStep + kSpinSlack);
            // A real-time event that is due runs before the datagrams that
            // came with the wake-up, so reading never delays the cycle.
            runDue();
        }
        if (ready > 0) {
            for (const pollfd& p : fds) {
                if ((p.revents & (POLLIN | POLLERR)) != 0)
                    ReadSocket(p.fd);
                if (server_->Finished())
                    break;
            }
        }
        if (server_->Finished())
            break;
        if (server_->FastPacing()) {
            const auto t = Clock::now();
            const bool waiting = server_->AwaitingAnswers();
            if (waiting && t < lastEvent + fastWait)
                continue;
            ++(waiting ? fastTimedOut_ : fastAnswered_);
            const long simMs = server_->NextEventMs();
            server_->RunNextEvent();
            lastEvent = t;
            origin = t - milliseconds(simMs);
            continue; // let the players' answers in before the next event
        }
        // In real time, catch up on anything that fell due while reading.
        for (int guard = 0; guard < 64 && !server_->Finished() && runDue(); ++guard) {}
    }
}

} // namespace simapp
