#pragma once
// Starts programs as child processes (no shell), each with its output in a
// file, and ends them all when the group goes.

#include <sys/types.h>

#include <string>
#include <vector>

class ProcessGroup {
public:
    ProcessGroup() = default;
    ~ProcessGroup();
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;

    // Runs argv[0] with the arguments in `dir`, stdout and stderr to `output`,
    // without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM. Returns the pid.
    pid_t Start(const std::vector<std::string>& argv, const std::string& dir, const std::string& output);
    // Waits up to `seconds` for the process to end; true when it did.
    bool WaitFor(pid_t pid, double seconds, int* status = nullptr);
    void EndAll();

private:
    std::vector<pid_t> pids_;
};

// Whole text of a file ("" when missing).
std::string ReadFile(const std::string& path);
