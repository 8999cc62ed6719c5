#pragma once
// A process starter for tests: records every start in order and either
// answers by itself (failing the programs or role keys it is told to) or
// hands the start on to another starter.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CProcessStarter.h"

struct StartCall {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;
    bool started = false;
};

class RecordingStarter : public CProcessStarter {
public:
    explicit RecordingStarter(CProcessStarter* next = nullptr) : next_(next) {}

    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory) override
    {
        StartCall call{program, arguments, workingDirectory, false};
        const bool refused = std::any_of(arguments.begin(), arguments.end(),
                                         [this](const std::string& word) { return failKeys.count(word) > 0; });
        if (!refused) {
            call.started = next_ ? next_->Start(program, arguments, workingDirectory) : true;
        }
        calls.push_back(call);
        return call.started;
    }

    std::set<std::string> failKeys; // starts whose arguments hold one of these fail
    std::vector<StartCall> calls;

private:
    CProcessStarter* next_;
};
