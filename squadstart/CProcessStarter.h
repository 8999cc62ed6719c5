#pragma once
// Starts one program detached, without a shell: the program path, its
// arguments one by one, and the directory it runs in. The window, the
// terminal mode and the tests each plug in their own.

#include <string>
#include <vector>

class CProcessStarter {
public:
    virtual ~CProcessStarter() = default;
    // True when the program is running; false when it could not be started
    // (no such file, not executable, ...).
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDirectory) = 0;
};
