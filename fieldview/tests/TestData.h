#pragma once
// The real-form fixtures (a real server's game log head and its monitor
// traffic) and the variants the tests make of them.

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fvtest {

inline std::string ReadData(const std::string& name)
{
    std::ifstream in(std::string(FIELDVIEW_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::string Join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// A version 6 line in the version 5 form (no focus point, 11 counters) or
// the version 4 form (also no stamina capacity).
inline std::string ToVersion(std::string line, int version)
{
    if (version >= 6)
        return line;
    line = std::regex_replace(line, std::regex(R"( \(fp [^)]*\))"), "");
    line = std::regex_replace(line, std::regex(R"(\(c((?: \d+){11}) \d+\))"), "(c$1)");
    if (version <= 4)
        line = std::regex_replace(line, std::regex(R"(\(s (\S+) (\S+) (\S+) \S+\))"), "(s $1 $2 $3)");
    return line;
}

inline std::string LogInVersion(int version)
{
    std::vector<std::string> lines = Lines(ReadData("real-server-v6.rcg"));
    lines[0] = "ULG" + std::to_string(version);
    for (auto& l : lines)
        l = ToVersion(l, version);
    return Join(lines);
}

// The monitor capture's datagrams: "<seconds> <-<port> <text>\0" per line.
struct CapturedDatagram {
    double seconds;
    std::string text;
};

inline std::vector<CapturedDatagram> MonitorCapture(int version)
{
    std::vector<CapturedDatagram> out;
    for (const std::string& line : Lines(ReadData("monitor-v" + std::to_string(version) + ".txt"))) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto first = line.find(' ');
        const auto second = line.find(' ', first + 1);
        std::string text = line.substr(second + 1);
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\\0") == 0)
            text.resize(text.size() - 2);
        out.push_back({std::stod(line.substr(0, first)), text});
    }
    return out;
}

} // namespace fvtest
