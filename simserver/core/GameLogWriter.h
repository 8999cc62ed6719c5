#pragma once
// The game log in the text format the field's monitors and log players
// replay: `ULG6` (or `ULG5`), the named parameter lines, then one show line
// per cycle with all 22 player slots, and playmode / team lines whenever
// they change. Version 6 spells a show as a version 5 monitor receives it,
// version 5 as a version 4 monitor, both without the play mode and team
// parts. Each cycle's lines reach the file before the next cycle, so a log
// of a match stopped by a signal is complete up to its last cycle.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HeteroType.h"
#include "LogFile.h"
#include "MonitorSerializer.h"
#include "Settings.h"
#include "ShowFrame.h"

namespace sim {

class GameLogWriter {
public:
    GameLogWriter();
    ~GameLogWriter();
    GameLogWriter(const GameLogWriter&) = delete;
    GameLogWriter& operator=(const GameLogWriter&) = delete;

    // The versions written: 5 and 6.
    static bool SupportedVersion(int version) { return version == 5 || version == 6; }

    // Creates the file; false with the system's reason when it cannot.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_.IsOpen(); }
    const std::string& Path() const { return file_.Path(); }

    // Writes the version line and the parameters (game_log_version picks
    // the version).
    void WriteHeader(const Settings& settings, const std::vector<HeteroType>& types);
    // One cycle. Nothing is written while the match waits for a kick-off
    // (before_kick_off), as on the real server.
    void WriteCycle(const ShowFrame& frame);
    // Writes out what the cycles left in the buffer (the server does so
    // once a cycle's messages are out, so a slow disk never delays them).
    void Flush() { file_.Flush(); }
    void WriteMessage(int time, const std::string& text);
    // Closes and, when `finalPath` is not empty, renames the file to it.
    void Close(const std::string& finalPath = {}) { file_.Close(finalPath); }

    // The version 6 show line of the match as it stands.
    static std::string ShowLine(const Match& match);

private:
    LogFile file_;
    std::unique_ptr<MonitorSerializer> spelling_;
    std::string lastMode_;
    std::string lastTeam_;
};

} // namespace sim
