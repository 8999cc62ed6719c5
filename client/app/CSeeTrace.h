#pragma once
// The see trace of --trace FILE: one line per see message with its cycle,
// the six results of the localisation and the commands the role sent for
// it, in columns that a plotting tool reads directly:
//   CYCLE BODY HEAD SELFX SELFY BALLX BALLY [COMMAND ...]
// Numbers have three decimals; commands follow as sent, each in its
// parentheses. The first line is a header starting with '#'.

#include "CPlayerMonitor.h"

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
