/*
 * Turns the text of a game log into a GameLog. ReadFile loads the bytes and hands them to
 * ReadText, which checks the header, feeds the remaining lines one by one to a Reader and builds
 * the indexes at the end. Playmode and team lines make no frame of their own: Reader remembers
 * them and stamps them on each following show, so the lines must be read in file order. A bad line
 * costs only itself, while a bad header or a failed read ends the whole call.
 */
#include "GameLogReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "PlayModeTable.h"
#include "ShowParser.h"
#include "TextCursor.h"

namespace fv {

namespace {

std::string_view TrimEnd(std::string_view s)
{
    // Carriage returns go as well, so a log with CRLF line ends reads like one with plain
    // newlines.
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

// The word after the opening parenthesis: "show", "playmode", ...
std::string_view KindOf(std::string_view line)
{
    if (line.empty() || line[0] != '(')
        return {};
    std::size_t end = 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '(' && line[end] != ')')
        ++end;
    return line.substr(1, end - 1);
}

// Lines of a log that a viewer has no use for.
bool IsPassedOver(std::string_view kind)
{
    static constexpr std::string_view kKinds[] = {"server_param", "player_param", "player_type",
                                                  "msg",          "draw",         "team_graphic"};
    // These kinds are dropped without a note; an unknown kind is counted as a skipped line.
    for (std::string_view k : kKinds) {
        if (k == kind)
            return true;
    }
    return false;
}

bool ReadPlaymode(std::string_view line, int& mode)
{
    TextCursor c(line);
    std::string_view word, name;
    int time = 0;
    // The whole line is checked before the name is looked up, so a cut-off line neither changes
    // the mode nor adds a broken name to the play-mode table.
    if (!c.Take('(') || !c.Word(word) || !c.ReadInt(time) || !c.Word(name) || !c.Take(')') || c.Peek() != '\0')
        return false;
    mode = PlayModeIndexOrAdd(name);
    return true;
}

bool ReadTeam(std::string_view line, TeamState& team)
{
    TextCursor c(line);
    std::string_view word, left, right;
    int time = 0;
    TeamState t;
    if (!c.Take('(') || !c.Word(word) || !c.ReadInt(time) || !c.Word(left) || !c.Word(right) ||
        !c.ReadInt(t.scoreLeft) || !c.ReadInt(t.scoreRight))
        return false;
    // The two penalty counts are optional but come as a pair: a line ending after the scores is
    // complete, one with a single count is refused.
    if (c.Peek() != ')') {
        if (!c.ReadInt(t.penaltyLeft) || !c.ReadInt(t.penaltyRight))
            return false;
        t.hasPenalties = true;
    }
    if (!c.Take(')') || c.Peek() != '\0')
        return false;
    // The log writes null for a side without a team; TeamState uses the empty string for that.
    t.left = left == "null" ? std::string() : std::string(left);
    t.right = right == "null" ? std::string() : std::string(right);
    // Filled in a local and handed over only now, so a line that fails halfway leaves the earlier
    // team and score in force.
    team = std::move(t);
    return true;
}

// Holds what must carry over from line to line while one log is read: the mode and team in force,
// and a scratch state that each show is parsed into before it is copied to the log. It keeps a
// reference, so the GameLog must outlive it.
class Reader {
public:
    explicit Reader(GameLog& log) : log_(log) {}

    void Line(int number, std::string_view line)
    {
        line = TrimEnd(line);
        if (line.empty())
            return;
        const std::string_view kind = KindOf(line);
        if (kind == "show") {
            Show(number, line);
        } else if (kind == "playmode") {
            if (!ReadPlaymode(line, mode_))
                Note(number, "unreadable playmode line");
        } else if (kind == "team") {
            if (!ReadTeam(line, team_))
                Note(number, "unreadable team line");
        } else if (!IsPassedOver(kind)) {
            Note(number, "not a line of a game log");
        }
    }

private:
    void Show(int number, std::string_view line)
    {
        scratch_.team = team_;
        scratch_.mode = mode_;
        if (!ParseShow(line, scratch_, info_, error_)) {
            Note(number, "unreadable show line (" + error_ + ")");
            return;
        }
        if (!log_.frames.empty()) {
            const MatchState& last = log_.frames.back();
            // A frame from an earlier time would break the sorted order that
            // GameLog::FirstFrameFrom searches by, so it is left out.
            if (scratch_.time < last.time) {
                Note(number, "show line goes back in time (" + std::to_string(scratch_.time) + " after " +
                                 std::to_string(last.time) + ")");
                return;
            }
            // Shows at one time are numbered in order: times 100, 100, 100, 101 get steps 0, 1, 2,
            // 0.
            scratch_.step = scratch_.time == last.time ? last.step + 1 : 0;
        } else {
            scratch_.step = 0;
        }
        log_.frames.push_back(scratch_);
    }

    void Note(int number, std::string text)
    {
        // The count goes on after the notes are full, so a log of garbage takes little memory and
        // its total is still known.
        ++log_.skippedLines;
        if (log_.notes.size() < GameLog::kMaxNotes)
            log_.notes.push_back(LogNote{number, std::move(text)});
    }

    GameLog& log_;
    MatchState scratch_;
    ShowParseInfo info_;
    std::string error_;
    int mode_ = 0;
    TeamState team_;
};

} // namespace

bool GameLogReader::ReadText(std::string_view text, GameLog& log, std::string& error)
{
    // The caller's log is emptied first, so after a refused header it holds nothing from an
    // earlier read.
    log = GameLog{};
    std::size_t pos = text.find('\n');
    const std::string_view header = TrimEnd(text.substr(0, pos));
    // Binary logs carry the version as a raw byte, text logs as a digit: a byte of value 3 matches
    // here, while the character '4' does not.
    if (header.size() >= 4 && header.substr(0, 3) == "ULG" && header[3] >= 0 && header[3] <= 3) {
        error = "a binary game log (version " + std::to_string(int(header[3])) +
                "); fieldview reads the text logs of versions 4, 5 and 6";
        return false;
    }
    if (header != "ULG4" && header != "ULG5" && header != "ULG6") {
        error = "not a game log of version 4, 5 or 6 (its first line is not ULG4, ULG5 or ULG6)";
        return false;
    }
    log.version = header[3] - '0';
    // Only a guess at the frame count, to spare regrowth; a 2,000,000 byte text reserves 1016
    // frames, and more still fit.
    log.frames.reserve(text.size() / 2000 + 16);
    Reader reader(log);
    int number = 1;
    // pos is the newline that ended the previous line. A final newline makes no extra empty line,
    // and a text with the header alone gives a valid log without frames.
    while (pos != std::string_view::npos && pos + 1 < text.size()) {
        const std::size_t start = pos + 1;
        pos = text.find('\n', start);
        ++number;
        reader.Line(number, text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
    }
    log.BuildIndexes();
    return true;
}

bool GameLogReader::ReadFile(const std::string& path, GameLog& log, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // Zeroed so that S_ISDIR is false when fstat fails and the message then comes from errno. The
    // folder test is needed because on Linux fopen can open a folder for reading.
    struct stat info {};
    if (::fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        error = path + ": " + (S_ISDIR(info.st_mode) ? std::string("is a folder") : std::strerror(errno));
        std::fclose(file);
        return false;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    const std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = path + ": read error";
        return false;
    }
    // The file may have become shorter since fstat; without this cut the text would end in zero
    // bytes that were never read.
    text.resize(got);
    if (text.empty()) {
        error = path + ": empty file, not a game log";
        return false;
    }
    if (!ReadText(text, log, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace fv
