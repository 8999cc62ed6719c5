/*
 * Forks and execs child programs and remembers their pids. Start adds a pid, WaitFor drops it once
 * waitpid has reaped the child, and EndAll, which the destructor also runs, terminates and reaps
 * the rest.
 */
#include "ProcessGroup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

ProcessGroup::~ProcessGroup() { EndAll(); }

pid_t ProcessGroup::Start(const std::vector<std::string>& argv, const std::string& dir, const std::string& output)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
        }
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0)
            ::dup2(in, 0);
        // The output file is already open, so a relative `output` counts from the caller's
        // directory, but a relative argv[0] counts from `dir`.
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    // A failed fork gives -1, which must stay out of the list: kill(-1, ...) would signal every
    // process it may.
    if (pid > 0)
        pids_.push_back(pid);
    return pid;
}

bool ProcessGroup::WaitFor(pid_t pid, double seconds, int* status)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int st = 0;
        const pid_t r = ::waitpid(pid, &st, WNOHANG);
        if (r == pid) {
            // A reaped pid can be reused by the system, so EndAll must no longer signal it.
            pids_.erase(std::remove(pids_.begin(), pids_.end(), pid), pids_.end());
            if (status != nullptr)
                *status = st;
            return true;
        }
        // No such child left to wait for: counts as ended, with *status unwritten.
        if (r < 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void ProcessGroup::EndAll()
{
    for (pid_t p : pids_)
        ::kill(p, SIGTERM);
    for (pid_t p : pids_) {
        bool ended = false;
        // 100 polls of 20 ms give each child about 2 s after SIGTERM before SIGKILL.
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = ::waitpid(p, nullptr, WNOHANG) != 0;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            ::kill(p, SIGKILL);
            ::waitpid(p, nullptr, 0);
        }
    }
    pids_.clear();
}

std::string ReadFile(const std::string& path)
{
    // A missing file and an empty one both give "".
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
