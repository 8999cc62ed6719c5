#pragma once
// The game log in the text format monitors and log players replay: a ULG5
// header, the parameter lines, then per cycle a show line (and playmode /
// team lines whenever they change).

#include <cstdio>
#include <string>
#include <vector>

#include "HeteroType.h"
#include "Match.h"
#include "Settings.h"

namespace sim {

class GameLogWriter {
public:
    GameLogWriter() = default;
    ~GameLogWriter();
    GameLogWriter(const GameLogWriter&) = delete;
    GameLogWriter& operator=(const GameLogWriter&) = delete;

    // Creates the file; false with the system's reason when it cannot.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

    void WriteHeader(const Settings& settings, const std::vector<HeteroType>& types);
    void WriteCycle(const Match& match);
    void WriteMessage(int time, const std::string& text);
    // Closes and, when `finalPath` is not empty, renames the file to it.
    void Close(const std::string& finalPath = {});

    static std::string ShowLine(const Match& match);

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int lastMode_ = -1;
    std::string lastTeam_;
};

}  // namespace sim
