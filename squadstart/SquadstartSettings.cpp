/*
 * Converts the settings between a struct and a text whose lines have meaning only by position, and
 * reads or writes that text as a whole file. Parse and Format must keep the same field order, or
 * saved values land in the wrong fields. Parsing accepts any text; only file access can fail.
 */
#include "SquadstartSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Yields the file's lines without their line ends (LF, CR LF or a CR
// alone); a last line without a line end still counts.
class LineReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit LineReader(std::string_view text) : text_(text) {}

    std::string Next()
    {
        // Past the end every call gives an empty string, which is how a short file fills the
        // remaining fields.
        if (pos_ >= text_.size()) {
            return {};
        }
        std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) {
            end = text_.size();
        }
        std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // A CR directly followed by LF is one line end. In "A\r\nB" the first call stops at 1 and
        // moves on to 3, so the next line is "B" and not an empty one.
        if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
        }
        return std::string(line);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

SquadstartSettings DefaultSquadstartSettings(std::string defaultClientPath)
{
    SquadstartSettings settings;
    settings.teamName = "TeamName";
    settings.address = "localhost";
    settings.port = "6000";
    settings.clientPath = std::move(defaultClientPath);
    return settings;
}

std::string SquadstartSettingsPath(std::string_view directory)
{
    std::string path(directory);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += kSquadstartSettingsFile;
    return path;
}

// Looks for a nonzero digit instead of converting, so a long number cannot overflow. " -07" is
// ticked; "0x1" is not, because the scan ends at the x.
bool ReadTick(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        ++i;
    }
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        ++i;
    }
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        if (line[i] != '0') {
            return true;
        }
    }
    return false;
}

SquadstartSettings ParseSquadstartSettings(std::string_view text)
{
    LineReader lines(text);
    SquadstartSettings settings;
    settings.teamName = lines.Next();
    settings.address = lines.Next();
    settings.port = lines.Next();
    settings.clientPath = lines.Next();
    for (bool& ticked : settings.roleTicked) {
        ticked = ReadTick(lines.Next());
    }
    settings.allPlayers = ReadTick(lines.Next());
    settings.synchMode = ReadTick(lines.Next());
    return settings;
}

// Values are written unescaped, so a line break inside a field would shift all later lines.
std::string FormatSquadstartSettings(const SquadstartSettings& settings)
{
    std::string text;
    for (const std::string* field : {&settings.teamName, &settings.address, &settings.port, &settings.clientPath}) {
        text.append(*field).append("\n");
    }
    for (bool ticked : settings.roleTicked) {
        text.append(ticked ? "1\n" : "0\n");
    }
    text.append(settings.allPlayers ? "1\n" : "0\n");
    text.append(settings.synchMode ? "1\n" : "0\n");
    return text;
}

bool ReadSquadstartSettings(const std::string& path, SquadstartSettings& settings, std::string* problem)
{
    // C stdio rather than streams: a read error (a directory, a dead disk)
    // must come back as a result, not as a thrown stream failure.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // With no file, `problem` is left as it came, so the caller must pass it in empty to tell
        // the two failures apart.
        if (problem != nullptr && errno != ENOENT) {
            *problem = std::strerror(errno);
        }
        return false;
    }
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    // Taken before fclose, which may change errno.
    const int readError = errno;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        if (problem != nullptr) {
            *problem = std::strerror(readError);
        }
        return false;
    }
    settings = ParseSquadstartSettings(text);
    return true;
}

bool WriteSquadstartSettings(const std::string& path, const SquadstartSettings& settings)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const std::string text = FormatSquadstartSettings(settings);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may reach the file only at fclose, so its result counts as part of the write.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
