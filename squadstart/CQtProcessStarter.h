#pragma once
// Starts a program detached through QProcess, without a shell.

#include "CProcessStarter.h"

class CQtProcessStarter : public CProcessStarter {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory) override;
    // The id of the last process started, 0 after a failure.
    long long LastProcessId() const { return lastProcessId_; }

private:
    long long lastProcessId_ = 0;
};
