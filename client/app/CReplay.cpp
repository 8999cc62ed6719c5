/*
 * Feeds a recorded message log to a player without a network and writes out the commands it
 * reports. Run cuts the log into lines, HandleLine passes each usable one to the player, and
 * OnCommand, reached because the object registers itself as a monitor, stores the command behind
 * the current cycle. The output gathers in pending_ and is written in large pieces, before a
 * complaint about a line and at the end. The player must outlive this object, whose destructor
 * takes the monitor off again.
 */
#include "CReplay.h"

#include "CMessageParser.h"
#include "CNetwork.h"
#include "CPlayer.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>

CReplay::CReplay(CPlayer& player, std::ostream& out) : player_(player), out_(out) { player_.AddMonitor(this); }

CReplay::~CReplay() { player_.RemoveMonitor(this); }

namespace {

constexpr std::size_t kReadBlock = 1 << 20;
constexpr std::size_t kWriteBlock = 1 << 16;

} // namespace

void CReplay::OnCommand(const CPlayer&, const std::string& text, bool)
{
    // MessageTime lets through at most 1000000000, so the cycle's ten digits fit. A command "(dash
    // 50)" reported in cycle 41 becomes the line "41 (dash 50)".
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, cycle_).ptr;
    pending_.append(number, end);
    pending_ += ' ';
    pending_ += text;
    pending_ += '\n';
    ++commands_;
    if (pending_.size() >= kWriteBlock)
        FlushOut();
}

void CReplay::FlushOut()
{
    out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
}

bool CReplay::MessageTime(std::string_view text, int& time)
{
    // The blank at the end of each prefix makes it match a whole word, with the number expected
    // right behind it.
    static constexpr std::string_view kTimed[] = {"(see ", "(sense_body ", "(hear "};
    for (std::string_view prefix : kTimed) {
        if (text.substr(0, prefix.size()) != prefix)
            continue;
        const char* start = text.data() + prefix.size();
        long value = 0;
        const auto [end, error] = std::from_chars(start, text.data() + text.size(), value);
        // from_chars stops at the first character that is no digit, so "(see 41 (" gives 41.
        // Without a number the result is false and the caller keeps the cycle it had.
        if (error != std::errc() || end == start || value < 0 || value > 1000000000L)
            return false;
        time = static_cast<int>(value);
        return true;
    }
    return false;
}

void CReplay::HandleLine(std::string_view line, long number, ReplaySummary& summary, std::ostream& err)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > CNetwork::kReceiveLimit) {
        // Earlier commands go out before the complaint, so the two keep their order when both
        // streams end in the same place.
        FlushOut();
        err << "line " << number << ": longer than " << CNetwork::kReceiveLimit << " bytes, dropped\n";
        ++summary.dropped;
        return;
    }
    // A datagram's text ends at its first NUL byte.
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos)
        line = line.substr(0, nul);
    if (line.empty())
        return;
    int time = 0;
    // Set before the player gets the message, so that commands reported while it is handled carry
    // the new cycle. Messages without a time leave the last one standing.
    if (MessageTime(line, time))
        cycle_ = time;
    ++summary.lines;
    // The fourth character tells the timed kinds apart: "(see" has "e" there, "(sense_body" has
    // "n" and "(hear" has "a". Only the see messages are timed with the clock.
    const bool isSee = line.size() > 3 && line[3] == 'e';
    message_.assign(line.data(), line.size());
    if (!isSee) {
        player_.ProcessMessage(message_);
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    player_.ProcessMessage(message_);
    const auto spent = std::chrono::steady_clock::now() - begin;
    summary.seeNanoseconds += static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
    ++summary.seeMessages;
}

ReplaySummary CReplay::Run(std::istream& log, const std::string& teamName, bool isGoalie, std::ostream& err)
{
    ReplaySummary summary;
    cycle_ = 0;
    commands_ = 0;
    pending_.clear();
    // The counters and the buffer are reset before the player starts, so commands from an earlier
    // run do not mix with this one.
    player_.BeginOffline(teamName, isGoalie);

    // Blocks of the file; a line that runs over a block's end is completed
    // from the next one (the only bytes ever moved).
    std::string block(kReadBlock, '\0');
    std::size_t kept = 0;  // bytes of an unfinished line at the block's start
    bool skipping = false; // within a line longer than a block: dropped
    long number = 0;
    for (;;) {
        // A full block without a line end leaves no room to read. The read would then bring 0
        // bytes and be taken for the end of the file. The line is counted here, once, and its
        // remainder is skipped without a number.
        if (kept == block.size()) {
            // Far longer than a datagram: dropped without keeping it whole.
            FlushOut();
            err << "line " << ++number << ": longer than " << CNetwork::kReceiveLimit << " bytes, dropped\n";
            ++summary.dropped;
            kept = 0;
            skipping = true;
        }
        log.read(block.data() + kept, static_cast<std::streamsize>(block.size() - kept));
        const std::size_t filled = kept + static_cast<std::size_t>(log.gcount());
        const std::string_view data(block.data(), filled);
        std::size_t start = 0;
        for (std::size_t end; (end = data.find('\n', start)) != std::string_view::npos; start = end + 1) {
            if (skipping)
                skipping = false; // the rest of the long line ends here
            else
                HandleLine(data.substr(start, end - start), ++number, summary, err);
        }
        // Nothing new was read, so what is kept is a last line without a line end. It is still
        // handled, unless it is the tail of a line already dropped.
        if (filled == kept) { // the end of the file
            if (start < filled && !skipping)
                HandleLine(data.substr(start), ++number, summary, err);
            break;
        }
        if (skipping) {
            kept = 0;
            continue;
        }
        // Moves the unfinished line to the front: for "ab\ncd" start is 3, and the 2 bytes "cd"
        // are kept for the next read to complete. The two areas may overlap, hence memmove.
        kept = filled - start;
        std::memmove(block.data(), block.data() + start, kept);
    }
    // Writes what is left below the block size; without it the last commands would stay in
    // pending_.
    FlushOut();
    out_.flush();
    summary.commands = commands_;
    return summary;
}
