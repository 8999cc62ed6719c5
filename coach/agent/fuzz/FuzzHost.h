#pragma once
// Surroundings that accept everything and keep nothing, for fuzzing.

#include "CCoachHost.h"

struct NullHost : CCoachHost {
    void ShowMessage(const std::string&) override {}
    void WriteMessageLog(std::string_view) override {}
    void WriteActionLog(std::string_view) override {}
    long ReadReplayLine(char*, std::size_t) override { return -1; }
    void StartWatchdog() override {}
    void NoteTraffic() override {}
};
