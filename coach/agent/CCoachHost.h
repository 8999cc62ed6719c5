#pragma once
// What the coach agent needs of its surroundings: a console, the two log
// writers, the replay reader and the watchdog. The document of the program
// supplies them; tests supply their own.

#include <cstddef>
#include <string>
#include <string_view>

class CCoachHost {
public:
    virtual ~CCoachHost() = default;

    // One console line.
    virtual void ShowMessage(const std::string& text) = 0;
    // One line per received datagram.
    virtual void WriteMessageLog(std::string_view line) = 0;
    // One line per detected ball movement.
    virtual void WriteActionLog(std::string_view line) = 0;
    // One line of the message log being replayed; -1 at its end.
    virtual long ReadReplayLine(char* buffer, std::size_t capacity) = 0;
    // After the init reply, on-line only.
    virtual void StartWatchdog() = 0;
    // After every message that held an expression.
    virtual void NoteTraffic() = 0;
    // An error reply of the server before its init reply: the init was
    // refused (the reply as received, after it was handled as a message).
    virtual void ServerRefused(std::string_view) {}
};
