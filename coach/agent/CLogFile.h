#pragma once
// One optional open text file: the coach's message log, action log or the
// reader of a message log being replayed. Closed when destroyed.

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

class CLogFile {
public:
    CLogFile() = default;
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Creates or empties the file and writes the date line; stays closed
    // when the file cannot be created.
    void OpenForWrite(const std::string& fileName);
    void OpenForRead(const std::string& fileName);
    // Takes over an already open file (a memory stream in tests).
    void Adopt(std::FILE* file);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // The text as it is, then a line feed unless it ends with one. Every
    // line is flushed, so nothing is lost when the program is killed.
    void WriteLine(std::string_view text);
    // One line without its line feed (or zero byte, or the CR of a CR LF),
    // at most capacity - 1 characters, zero-terminated; a longer line comes
    // in pieces. The number of characters, or -1 at the end or when closed.
    long ReadLine(char* buffer, std::size_t capacity);

    // "%A, %B %d, %Y, %H:%M \n" in English names, whatever the locale.
    static std::string DateLine(std::time_t when);

private:
    std::FILE* file_ = nullptr;
};
