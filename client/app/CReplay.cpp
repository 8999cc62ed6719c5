#include "CReplay.h"

#include "CMessageParser.h"
#include "CNetwork.h"
#include "CPlayer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

CReplay::CReplay(CPlayer& player, std::ostream& out) : player_(player), out_(out)
{
    player_.AddMonitor(this);
}

CReplay::~CReplay()
{
    player_.RemoveMonitor(this);
}

void CReplay::OnCommand(const CPlayer&, const std::string& text, bool)
{
    out_ << cycle_ << ' ' << text << '\n';
    ++commands_;
}

bool CReplay::MessageTime(const std::string& text, int& time)
{
    static const char* const kTimed[] = {"(see ", "(sense_body ", "(hear "};
    for (const char* prefix : kTimed) {
        std::size_t length = std::strlen(prefix);
        if (text.compare(0, length, prefix) != 0)
            continue;
        const char* start = text.c_str() + length;
        char* end = nullptr;
        long value = std::strtol(start, &end, 10);
        if (end == start || value < 0 || value > 1000000000L)
            return false;
        time = static_cast<int>(value);
        return true;
    }
    return false;
}

ReplaySummary CReplay::Run(std::istream& log, const std::string& teamName, bool isGoalie, std::ostream& err)
{
    ReplaySummary summary;
    cycle_ = 0;
    commands_ = 0;
    player_.BeginOffline(teamName, isGoalie);

    std::string line;
    long number = 0;
    while (std::getline(log, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > CNetwork::kReceiveLimit) {
            err << "line " << number << ": longer than " << CNetwork::kReceiveLimit << " bytes, dropped\n";
            ++summary.dropped;
            continue;
        }
        // A datagram's text ends at its first NUL byte.
        std::size_t nul = line.find('\0');
        if (nul != std::string::npos)
            line.resize(nul);
        if (line.empty())
            continue;
        int time = 0;
        if (MessageTime(line, time))
            cycle_ = time;
        ++summary.lines;
        bool isSee = line.size() > 3 && line[3] == 'e';
        auto begin = std::chrono::steady_clock::now();
        player_.ProcessMessage(line);
        if (isSee) {
            auto spent = std::chrono::steady_clock::now() - begin;
            summary.seeNanoseconds += static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
            ++summary.seeMessages;
        }
    }
    out_.flush();
    summary.commands = commands_;
    return summary;
}
