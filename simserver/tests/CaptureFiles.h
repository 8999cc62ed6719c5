#pragma once
// The real server's traffic and logs kept beside the tests (captures/).

#include <fstream>
#include <string>
#include <vector>

namespace captures {

inline std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::string Path(const std::string& name) { return std::string(SIMSERVER_CAPTURES) + "/" + name; }

// A capture file without its '#' comment lines.
inline std::vector<std::string> Body(const std::string& name)
{
    std::vector<std::string> out;
    for (auto& l : Lines(Path(name)))
        if (!l.starts_with("#"))
            out.push_back(l);
    return out;
}

// The datagrams of a monitor capture ("<seconds> <-<port> TEXT\0" lines),
// as texts without their NUL.
inline std::vector<std::string> MonitorDatagrams(const std::string& name)
{
    std::vector<std::string> out;
    for (auto& l : Body(name)) {
        const std::size_t open = l.find('(');
        std::string text = l.substr(open);
        if (text.ends_with("\\0"))
            text.resize(text.size() - 2);
        out.push_back(text);
    }
    return out;
}

} // namespace captures
