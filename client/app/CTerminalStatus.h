#pragma once
// What the strip window of a client would show, written to the terminal a
// line at a time: every change of the status text, prefixed with the title
// ("teamName's Goalie #3: Connected"), and the cycle now and then (the
// first one seen, then every hundred).

#include <ostream>
#include <string>

class CTerminalStatus {
public:
    explicit CTerminalStatus(std::ostream& out, int cycleStep = 100);

    void OnTitle(const std::string& title) { title_ = title; }
    void OnStatus(const std::string& status);
    void OnCycle(int cycle);
    // A line of the program's own (a failure reason, the end of the run).
    void Note(const std::string& text);

private:
    void Line(const std::string& text);

    std::ostream& out_;
    std::string title_;
    int cycleStep_;
    int nextCycle_ = 1;
};
