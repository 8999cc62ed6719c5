/*
 * Owns one stdio stream from Open to Close; a file still open at destruction is closed under its
 * working name.
 */
#include "LogFile.h"

#include <cerrno>
#include <cstring>

namespace sim {

LogFile::~LogFile() { Close(); }

bool LogFile::Open(const std::string& path, std::string& error, std::size_t bufferBytes)
{
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // setvbuf has to come before any other operation on the stream.
    if (bufferBytes > 0)
        std::setvbuf(file_, nullptr, _IOFBF, bufferBytes);
    path_ = path;
    return true;
}

void LogFile::Flush()
{
    if (file_ != nullptr)
        std::fflush(file_);
}

void LogFile::Close(const std::string& finalPath)
{
    if (file_ == nullptr)
        return;
    std::fclose(file_);
    file_ = nullptr;
    // path_ follows the rename only when it succeeds, so Path() keeps naming the real file.
    if (!finalPath.empty() && finalPath != path_ && std::rename(path_.c_str(), finalPath.c_str()) == 0) {
        path_ = finalPath;
    }
}

} // namespace sim
