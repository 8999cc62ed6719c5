/*
 * Writes status, cycle and note lines to one stream, flushing each so that it shows at once.
 */
#include "CTerminalStatus.h"

CTerminalStatus::CTerminalStatus(std::ostream& out, int cycleStep)
    : out_(out), cycleStep_(cycleStep > 0 ? cycleStep : 100)
{}

void CTerminalStatus::OnStatus(const std::string& status) { Line(status); }

void CTerminalStatus::OnCycle(int cycle)
{
    if (cycle < nextCycle_)
        return;
    Line("cycle " + std::to_string(cycle));
    // The first multiple of the step after this cycle: with step 100, cycle 237 waits for 300 and
    // cycle 300 for 400.
    nextCycle_ = (cycle / cycleStep_ + 1) * cycleStep_;
}

void CTerminalStatus::Note(const std::string& text) { Line(text); }

void CTerminalStatus::Line(const std::string& text)
{
    if (title_.empty())
        out_ << text << std::endl;
    else
        out_ << title_ << ": " << text << std::endl;
}
