/*
 * Builds each log line in one reused buffer, stamp first, and hands it over with a single fwrite;
 * while no file is open the line is dropped.
 */
#include "TextLogWriter.h"

#include <cstdio>

namespace sim {

void TextLogWriter::Stamp(int time, long stopped)
{
    line_ = std::to_string(time);
    line_ += ',';
    line_ += std::to_string(stopped);
    line_ += '\t';
}

void TextLogWriter::Command(int time, long stopped, std::string_view who, std::string_view text)
{
    if (!file_.IsOpen())
        return;
    Stamp(time, stopped);
    line_ += "Recv ";
    line_ += who;
    line_ += ": ";
    // The cast matters where char is signed: a byte such as 0xC3 would be negative, compare below
    // 0x20 and turn into a blank.
    for (char c : text)
        line_ += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    line_ += '\n';
    Write();
}

void TextLogWriter::Referee(int time, long stopped, std::string_view text)
{
    if (!file_.IsOpen())
        return;
    Stamp(time, stopped);
    line_ += "(referee ";
    line_ += text;
    line_ += ")\n";
    Write();
}

void TextLogWriter::Write() { std::fwrite(line_.data(), 1, line_.size(), file_.Stream()); }

} // namespace sim
