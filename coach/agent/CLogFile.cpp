/*
 * Wraps one stdio file that may be absent: with none open, WriteLine does nothing and ReadLine
 * returns -1, so callers need no check. Opening or adopting a file closes the earlier one first,
 * and Close resets the pointer so that a second call has no effect.
 */
#include "CLogFile.h"

#include <iomanip>
#include <locale>
#include <sstream>

CLogFile::~CLogFile() { Close(); }

void CLogFile::Close()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void CLogFile::Adopt(std::FILE* file)
{
    Close();
    file_ = file;
}

void CLogFile::OpenForWrite(const std::string& fileName)
{
    Close();
    if (fileName.empty())
        return;
    file_ = std::fopen(fileName.c_str(), "w");
    if (!file_)
        return;
    std::string date = DateLine(std::time(nullptr));
    std::fwrite(date.data(), 1, date.size(), file_);
    std::fflush(file_);
}

void CLogFile::OpenForRead(const std::string& fileName)
{
    Close();
    if (fileName.empty())
        return;
    file_ = std::fopen(fileName.c_str(), "r");
}

void CLogFile::WriteLine(std::string_view text)
{
    if (!file_)
        return;
    std::fwrite(text.data(), 1, text.size(), file_);
    if (text.empty() || text.back() != '\n')
        std::fputc('\n', file_);
    std::fflush(file_);
}

long CLogFile::ReadLine(char* buffer, std::size_t capacity)
{
    if (!file_ || capacity == 0)
        return -1;
    std::size_t count = 0;
    bool endedByLineFeed = false;
    int c = EOF;
    // One byte is kept for the terminator. With capacity 4, the line abcdef comes as abc, then
    // def, then an empty piece for its line feed.
    while (count + 1 < capacity) {
        c = std::getc(file_);
        if (c == EOF)
            break;
        if (c == '\n') {
            endedByLineFeed = true;
            break;
        }
        if (c == '\0')
            break;
        buffer[count++] = static_cast<char>(c);
    }
    // Characters read before the end of the file are still returned, and -1 follows on the next
    // call. An empty line gives 0, not -1.
    if (c == EOF && count == 0) {
        buffer[0] = '\0';
        return -1;
    }
    if (endedByLineFeed && count > 0 && buffer[count - 1] == '\r')
        --count;
    buffer[count] = '\0';
    return static_cast<long>(count);
}

std::string CLogFile::DateLine(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::put_time(&local, "%A, %B %d, %Y, %H:%M \n");
    return out.str();
}
