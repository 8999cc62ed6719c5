#pragma once
// An open log file of the server: opened under a working name, written by
// its writer, flushed once a cycle and, when it is done, renamed to the
// name that tells how the match ended. Shared by the game and text logs.

#include <cstddef>
#include <cstdio>
#include <string>

namespace sim {

class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates or empties `path`; `bufferBytes` > 0 writes in blocks of that
    // size. On failure `error` tells why and nothing is open.
    bool Open(const std::string& path, std::string& error, std::size_t bufferBytes = 0);
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    std::FILE* Stream() const { return file_; }

    void Flush();
    // Closes and, when `finalPath` is not empty, renames the file to it.
    void Close(const std::string& finalPath = {});

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

} // namespace sim
