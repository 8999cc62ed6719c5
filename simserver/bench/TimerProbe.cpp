// A bare probe of the wake-up on time that the real-time loop relies on,
// without a server: every period it waits for the next due time and notes
// how late it woke, with the CPU time it used. Run it beside a real-time
// match to see what this machine allows at that moment.
//
//   simserver_timer_probe [--cycles N] [--period-ms MS] [--way timer|poll-spin]
//
// timer:     an absolute-deadline timer to 0.3 ms before the due time, then
//            a spin of at most 0.4 ms (what simserver does now);
// poll-spin: a relative ppoll to 2.5 ms before, then polling without sleep
//            (the loop simserver had before).

#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DeadlineTimer.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void PollFor(Clock::duration d)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    ::ppoll(nullptr, 0, &ts, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    int cycles = 300;
    int periodMs = 100;
    std::string way = "timer";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cycles" && i + 1 < argc)
            cycles = std::atoi(argv[++i]);
        else if (a == "--period-ms" && i + 1 < argc)
            periodMs = std::atoi(argv[++i]);
        else if (a == "--way" && i + 1 < argc)
            way = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: simserver_timer_probe [--cycles N] [--period-ms MS] [--way timer|poll-spin]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    if (cycles <= 0 || periodMs <= 0 || (way != "timer" && way != "poll-spin")) {
        std::fprintf(stderr, "simserver_timer_probe: bad arguments\n");
        return 2;
    }
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    simapp::DeadlineTimer timer;
    std::vector<double> late;
    const double cpu0 = CpuSeconds();
    const Clock::time_point origin = Clock::now();
    for (int k = 1; k <= cycles; ++k) {
        const Clock::time_point due = origin + std::chrono::milliseconds(static_cast<long>(k) * periodMs);
        if (way == "timer") {
            const Clock::time_point wake = due - std::chrono::microseconds(300);
            if (wake > Clock::now()) {
                timer.Arm(wake);
                pollfd p{timer.Fd(), POLLIN, 0};
                ::ppoll(&p, 1, nullptr, nullptr);
                timer.Clear();
            }
            simapp::DeadlineTimer::SpinUntil(due, std::chrono::microseconds(400));
        } else {
            const Clock::time_point wake = due - std::chrono::microseconds(2500);
            if (wake > Clock::now())
                PollFor(wake - Clock::now());
            while (Clock::now() < due)
                PollFor(Clock::duration::zero());
        }
        late.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
    }
    const double cpu = CpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(Clock::now() - origin).count();
    std::sort(late.begin(), late.end());
    std::printf("probe (%s): %d wake-ups every %d ms, lateness p50 %.3f ms, p99 %.3f ms, worst %.3f ms; "
                "CPU %.3f s in %.1f s (%.2f %%)\n",
                way.c_str(), cycles, periodMs, late[late.size() / 2], late[late.size() * 99 / 100], late.back(), cpu,
                wall, 100.0 * cpu / wall);
    return 0;
}
