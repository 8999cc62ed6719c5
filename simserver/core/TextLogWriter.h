#pragma once
// The text log (.rcl) in the real server's form: one line per command a
// player or coach sent, exactly as received, and one per referee message,
// each with the cycle and the step of stopped time:
//   0,9<TAB>Recv Reds_1: (init Reds (version 5.00) (goalie))
//   48,31<TAB>(referee free_kick_r)
// Lines reach the file every cycle, so the log survives a crash.

#include <string>
#include <string_view>

#include "LogFile.h"

namespace sim {

class TextLogWriter {
public:
    TextLogWriter() = default;
    TextLogWriter(const TextLogWriter&) = delete;
    TextLogWriter& operator=(const TextLogWriter&) = delete;

    bool Open(const std::string& path, std::string& error) { return file_.Open(path, error); }
    bool IsOpen() const { return file_.IsOpen(); }
    const std::string& Path() const { return file_.Path(); }

    // `who` is TEAM_UNUM for a player, TEAM_Coach for a coach. Line breaks
    // and other control characters in the text are written as blanks, so a
    // command cannot forge lines of its own.
    void Command(int time, long stopped, std::string_view who, std::string_view text);
    void Referee(int time, long stopped, std::string_view text);
    void Flush() { file_.Flush(); }
    // Closes and, when `finalPath` is not empty, renames the file to it.
    void Close(const std::string& finalPath = {}) { file_.Close(finalPath); }

private:
    void Stamp(int time, long stopped);
    void Write();
    LogFile file_;
    std::string line_;
};

} // namespace sim
