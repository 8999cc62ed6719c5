#pragma once
// The client's command line: options first (--help, --synch, --trace FILE,
// --record FILE, --replay FILE, --server-wait SECONDS), then up to four words, team name, role key, server host
// and server port, read from the end backwards as the launcher writes them.

#include <array>
#include <string>
#include <vector>

struct ClientOptions {
    bool help = false;
    bool synch = false;             // --synch: answer each (think) with (done)
    std::string traceFile;          // --trace FILE: one line per see message
    std::string replayFile;         // --replay FILE: play a message log off-line
    std::string recordFile;         // --record FILE: every message received, one per line
    double serverWaitSeconds = 5.0; // --server-wait SECONDS: 0 waits for ever
    std::string error;              // a bad option; empty when the options are fine
    std::vector<std::string> words; // what follows the options
};

// Takes the options off the front of the arguments (without the program
// path). Options end at the first word that does not begin with "--", or
// after a lone "--".
ClientOptions ExtractOptions(const std::vector<std::string>& arguments);

// Word wordSlots numbered from 1: wordSlots[0] is slot 1 and holds the LAST word.
using WordSlots = std::array<std::string, 4>;

// Fills the wordSlots from the end of the word list backwards, at most four,
// stopping at a word that holds ".exe" (the program path of a command line
// written for another system). Each word is stripped of blanks at both ends.
// Returns how many wordSlots were filled.
int ParseCommandLine(const std::vector<std::string>& words, WordSlots& wordSlots);

// The text of `client --help`.
std::string HelpText(const std::string& programName);
