#pragma once
// The settings a client starts with: team name, server host and port, role
// and whether the statistics area is shown; kept between runs in the
// five-line text file "client.ini" in the current directory.

#include <string>

inline constexpr const char* kInfoFileName = "client.ini";

class CClientSettings {
public:
    std::string teamName = "teamName";
    std::string host = "localhost";
    std::string port = "6000"; // text; converted only when used
    int roleIndex = 2;
    bool statsShown = false;

    void ApplyDefaults();

    // Reads the five lines (a missing line reads as empty, or 0 where a
    // number is wanted; LF, CR LF and CR line ends). A role index outside 0
    // to 4 selects the default role. Returns false when the file cannot be
    // opened or read (a directory of that name, say); the settings are then
    // unchanged.
    bool ReadInfoFile(const std::string& path = kInfoFileName);

    // Writes the five lines, creating or truncating the file. Returns false
    // when the file cannot be written.
    bool WriteInfoFile(const std::string& path = kInfoFileName) const;

    // The port with the standard decimal conversion (0 for no number).
    int PortNumber() const;
};

// The standard decimal integer conversion: the longest leading number,
// 0 when there is none; the fraction is dropped.
int TextToInt(const std::string& text);
