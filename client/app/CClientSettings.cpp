/*
 * Loads and saves a client's start settings as plain text lines and turns their number texts into
 * int values. Reading takes the whole file into one string and cuts it up through a single offset
 * that moves on with each line, so the reads must stay in the order in which the writer puts the
 * lines out. The role index, the statistics flag and the port share one conversion that limits its
 * result instead of overflowing.
 */
#include "CClientSettings.h"

#include "ClientRoles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The next line of the text from `at` on, without its end (LF, CR LF or a
// CR alone); empty past the end.
std::string NextLine(const std::string& text, std::size_t& at)
{
    if (at >= text.size())
        return {};
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos)
        end = text.size();
    std::string line = text.substr(at, end - at);
    at = end;
    // CR LF counts as one line end: in "a\r\nb" the offset goes from 1 to 3. Stopping at 2 would
    // make the LF look like an extra empty line and shift the fields after it.
    if (at < text.size() && text[at] == '\r') {
        ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
    } else if (at < text.size()) {
        ++at; // the LF
    }
    return line;
}

} // namespace

int TextToInt(const std::string& text)
{
    // strtol stops at its own range, and where long is wider than int the two tests bring the
    // value down: "3000000000" gives 2147483647.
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
    // A directory of that name opens but reads nothing: it is no file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return false;
    // Binary mode leaves the line ends as they are stored, for NextLine to sort out.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    std::size_t at = 0;
    teamName = NextLine(text, at);
    host = NextLine(text, at);
    port = NextLine(text, at);
    roleIndex = TextToInt(NextLine(text, at));
    if (roleIndex < 0 || roleIndex >= kRoleCount)
        roleIndex = kDefaultRoleIndex;
    statsShown = TextToInt(NextLine(text, at)) != 0;
    return true;
}

bool CClientSettings::WriteInfoFile(const std::string& path) const
{
    std::ofstream out(path, std::ios::trunc);
    if (!out)
        return false;
    out << teamName << '\n' << host << '\n' << port << '\n' << roleIndex << '\n' << (statsShown ? "1" : "0") << '\n';
    // Flushing first lets a failed write show in the stream state that is returned.
    out.flush();
    return static_cast<bool>(out);
}

int CClientSettings::PortNumber() const { return TextToInt(port); }
