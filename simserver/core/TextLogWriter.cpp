#include "TextLogWriter.h"

#include <cerrno>
#include <cstring>

namespace sim {

TextLogWriter::~TextLogWriter() { Close(); }

bool TextLogWriter::Open(const std::string& path, std::string& error)
{
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    path_ = path;
    return true;
}

void TextLogWriter::Stamp(int time, long stopped)
{
    line_ = std::to_string(time);
    line_ += ',';
    line_ += std::to_string(stopped);
    line_ += '\t';
}

void TextLogWriter::Command(int time, long stopped, std::string_view who, std::string_view text)
{
    if (file_ == nullptr)
        return;
    Stamp(time, stopped);
    line_ += "Recv ";
    line_ += who;
    line_ += ": ";
    for (char c : text)
        line_ += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), file_);
}

void TextLogWriter::Referee(int time, long stopped, std::string_view text)
{
    if (file_ == nullptr)
        return;
    Stamp(time, stopped);
    line_ += "(referee ";
    line_ += text;
    line_ += ")\n";
    std::fwrite(line_.data(), 1, line_.size(), file_);
}

void TextLogWriter::Flush()
{
    if (file_ != nullptr)
        std::fflush(file_);
}

void TextLogWriter::Close(const std::string& finalPath)
{
    if (file_ == nullptr)
        return;
    std::fclose(file_);
    file_ = nullptr;
    if (!finalPath.empty() && finalPath != path_ && std::rename(path_.c_str(), finalPath.c_str()) == 0) {
        path_ = finalPath;
    }
}

} // namespace sim
