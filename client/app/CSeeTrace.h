#pragma once
// The see trace of --trace FILE: one line per see message with its cycle,
// the six results of the localisation and the commands the role sent for
// it, in columns that a plotting tool reads directly:
//   CYCLE BODY HEAD SELFX SELFY BALLX BALLY [COMMAND ...]
// Numbers have three decimals; commands follow as sent, each in its
// parentheses. The first line is a header starting with '#'.

#include "CPlayerMonitor.h"

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

class CSeeTrace : public CPlayerMonitor {
public:
    explicit CSeeTrace(std::ostream& out);

    void OnCommand(const CPlayer& player, const std::string& text, bool sent) override;
    void OnSeeLocalised(const CPlayer& player) override;
    void OnSeeDecided(const CPlayer& player) override;

    long Lines() const { return lines_; }

private:
    std::ostream& out_;
    std::string commands_;
    bool inSee_ = false;
    long lines_ = 0;
};

// The trace of --trace FILE together with the file it writes to.
class CSeeTraceFile {
public:
    // Opens the file, emptying it; false, with the reason written to `err`,
    // when it cannot be written.
    bool Open(const std::string& path, std::ostream& err);
    // The trace to add as a monitor; null until the file is open.
    CSeeTrace* Trace() { return trace_.get(); }

private:
    std::ofstream file_;
    std::unique_ptr<CSeeTrace> trace_; // destroyed before the file it writes
};
