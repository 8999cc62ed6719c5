#include "CClientSettings.h"

#include "ClientRoles.h"

#include <cstdlib>
#include <fstream>

namespace {

std::string ReadLine(std::istream& in)
{
    std::string line;
    if (!std::getline(in, line))
        return {};
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

int TextToInt(const std::string& text)
{
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > 2147483647L)
        return 2147483647;
    if (value < -2147483647L - 1)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

void CClientSettings::ApplyDefaults()
{
    teamName = "teamName";
    host = "localhost";
    port = "6000";
    roleIndex = kDefaultRoleIndex;
}

bool CClientSettings::ReadInfoFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    teamName = ReadLine(in);
    host = ReadLine(in);
    port = ReadLine(in);
    roleIndex = TextToInt(ReadLine(in));
    if (roleIndex < 0 || roleIndex >= kRoleCount)
        roleIndex = kDefaultRoleIndex;
    statsShown = TextToInt(ReadLine(in)) != 0;
    return true;
}

bool CClientSettings::WriteInfoFile(const std::string& path) const
{
    std::ofstream out(path, std::ios::trunc);
    if (!out)
        return false;
    out << teamName << '\n' << host << '\n' << port << '\n' << roleIndex << '\n' << (statsShown ? "1" : "0") << '\n';
    out.flush();
    return static_cast<bool>(out);
}

int CClientSettings::PortNumber() const
{
    return TextToInt(port);
}
