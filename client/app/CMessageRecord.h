#pragma once
// The record of --record FILE: every message the player takes from the
// server, one per line, in the form --replay reads back: the text as the
// player handles it (up to the datagram's first NUL byte), with a line end
// it may carry dropped and any other CR or LF inside it written as a blank,
// so that one datagram stays one line. Each line is flushed at once.

#include "CPlayerMonitor.h"

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

class CMessageRecord : public CPlayerMonitor {
public:
    explicit CMessageRecord(std::ostream& out) : out_(out) {}

    void OnCommand(const CPlayer&, const std::string&, bool) override {}
    void OnMessage(const CPlayer& player, const std::string& text) override;

    // The line written for a message text.
    static std::string Line(const std::string& text);
    long Lines() const { return lines_; }

private:
    std::ostream& out_;
    long lines_ = 0;
};

// The record of --record FILE together with the file it writes to.
class CMessageRecordFile {
public:
    // Opens the file, emptying it; false, with the reason written to `err`,
    // when it cannot be written.
    bool Open(const std::string& path, std::ostream& err);
    // The record to add as a monitor; null until the file is open.
    CMessageRecord* Record() { return record_.get(); }

private:
    std::ofstream file_;
    std::unique_ptr<CMessageRecord> record_; // destroyed before the file it writes
};
