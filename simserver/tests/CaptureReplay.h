#pragma once
// Replays the client side of captured real-server traffic against a
// SimServer on a FakeTransport, and sorts what both servers sent into the
// same cycles, so that the two can be compared message by message.
//
// A capture file ("t SEND|RECV text\0" lines, '#' notes) holds one client,
// or several sockets told apart by notes ("# A: ...", "# fresh socket").
// Files taken in one server run share their clock; a run is replayed
// together. Cycles of the capture are found from the players' periodic
// sense_body (a burst of messages in the same millisecond before one belongs
// to that cycle), and every datagram is sent to our server at the same point
// of the same cycle. In synch mode the turns ((think) ... (done)) take the
// place of the cycles.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CaptureFiles.h"
#include "FakeTransport.h"
#include "Settings.h"
#include "SimServer.h"
#include "SynchPacer.h"

namespace replay {

struct Line {
    double t = 0.0;
    bool send = false;
    std::string text; // without the NUL
    bool nul = true;  // sent with its NUL byte
    bool toInitPort = false;
    bool answersThink = false; // a (done) after a (think): it ends the client's turn
};

// What a note of the capture says about the lines after it.
enum class Omitted {
    None,
    Periodic, // sense_body / see lines left out here
    Lines,    // any lines, commands too
    Params,   // the parameter messages after init
    SeeGlobal // see_global lines, from here on
};

struct Stream {
    std::string file;
    std::string label;
    bool coach = false;
    std::vector<Line> lines;
    std::vector<std::pair<std::size_t, Omitted>> omissions; // before lines[index]
    bool compared = true;                                   // false: only drives the run
    bool silent = false;                                    // a player that only joins (and answers every think)
};

// A player of the run that was not captured: it joins at `t` and does
// nothing else, so that numbers, the field and the synch turns are those
// of the run.
inline Stream SilentPlayer(const std::string& init, double t)
{
    Stream s;
    s.file = "silent:" + init;
    s.label = s.file;
    s.compared = false;
    s.silent = true;
    Line l;
    l.t = t;
    l.send = true;
    l.text = init;
    s.lines.push_back(l);
    return s;
}

inline bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The streams of one capture file.
inline std::vector<Stream> ParseFile(const std::string& file)
{
    std::vector<Stream> streams;
    std::map<std::string, std::size_t> sections; // "A" -> stream
    bool nextToInitPort = false;
    std::size_t current = 0;
    bool coachFile = file.find("-coach") != std::string::npos;
    auto fresh = [&](const std::string& label) {
        Stream s;
        s.file = file;
        s.label = label;
        s.coach = coachFile;
        streams.push_back(s);
        current = streams.size() - 1;
    };
    for (const std::string& l : captures::Lines(captures::Path("modern/" + file + ".txt"))) {
        if (StartsWith(l, "#")) {
            if (l.find("init sent to port 6002") != std::string::npos) {
                coachFile = true;
                for (auto& s : streams)
                    s.coach = true;
            }
            if (l.find("fresh socket") != std::string::npos && l.find("each probe") == std::string::npos)
                fresh(file + "#" + std::to_string(streams.size() + 1));
            else if (l.size() > 4 && l[3] == ':' && l[1] == ' ' && std::isupper(static_cast<unsigned char>(l[2]))) {
                fresh(file + "/" + l.substr(2, 1));
                sections[l.substr(2, 1)] = current;
            } else if (l.find(" sends a command to the init port") != std::string::npos) {
                current = sections.at(l.substr(2, 1));
                nextToInitPort = true;
            }
            if (streams.empty())
                continue;
            Stream& s = streams[current];
            const std::size_t at = s.lines.size();
            if (l.find("periodic sensor lines omitted") != std::string::npos)
                s.omissions.emplace_back(at, Omitted::Periodic);
            else if (StartsWith(l, "# [") && l.find(" lines omitted") != std::string::npos)
                s.omissions.emplace_back(at, Omitted::Lines);
            else if (l.find("player_type lines omitted here") != std::string::npos)
                s.omissions.emplace_back(at, Omitted::Params);
            else if (l.find("see_global lines left out") != std::string::npos)
                s.omissions.emplace_back(at, Omitted::SeeGlobal);
            continue;
        }
        const std::size_t sp1 = l.find(' ');
        const std::size_t sp2 = l.find(' ', sp1 + 1);
        if (sp1 == std::string::npos || sp2 == std::string::npos)
            continue;
        Line line;
        line.t = std::stod(l.substr(0, sp1));
        line.send = l.substr(sp1 + 1, sp2 - sp1 - 1) == "SEND";
        line.text = l.substr(sp2 + 1);
        line.nul = line.text.ends_with("\\0");
        if (line.nul)
            line.text.resize(line.text.size() - 2);
        if (line.text.ends_with("\\n")) { // one reply of the real server ends in a newline
            line.text.resize(line.text.size() - 2);
            line.text.push_back('\n');
        }
        if (streams.empty())
            fresh(file);
        if (line.send && nextToInitPort) {
            line.toInitPort = true;
            nextToInitPort = false;
        }
        streams[current].lines.push_back(line);
    }
    // A socket of its own that never sent an init: its (bye) lines are those
    // of the sockets before it, in turn.
    for (std::size_t i = 0; i < streams.size(); ++i) {
        Stream& s = streams[i];
        if (s.lines.empty() || StartsWith(s.lines.front().text, "(init") ||
            StartsWith(s.lines.front().text, "(reconnect"))
            continue;
        std::size_t to = 0;
        for (auto it = s.lines.begin(); it != s.lines.end();) {
            if (it->send && it->text == "(bye)" && to < i) {
                streams[to++].lines.push_back(*it);
                it = s.lines.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Which (done) answers a (think); a client may send one unasked too.
    for (Stream& s : streams) {
        bool asked = false;
        for (Line& l : s.lines) {
            if (!l.send && l.text == "(think)")
                asked = true;
            if (l.send && l.text == "(done)" && asked) {
                l.answersThink = true;
                asked = false;
            }
        }
    }
    // A probe of the init errors that got a coach's error went to the coach port.
    for (Stream& s : streams)
        for (const Line& l : s.lines)
            if (!l.send && (l.text == "(error already_have_coach)" || l.text == "(error no_such_team)"))
                s.coach = true;
    return streams;
}

// One client's messages of one cycle (or synch turn).
using Buckets = std::map<long, std::vector<std::string>>;

struct RunResult {
    std::map<std::string, Buckets> real; // by file
    std::map<std::string, Buckets> ours;
    std::map<std::string, std::map<long, Omitted>> omitted; // buckets with lines left out
    std::map<std::string, long> last;                       // the file's last bucket
    // Players that see asynchronously (before version 18, until they ask
    // for synch_see): the bucket from which their see is synchronous.
    std::map<std::string, long> synchSeeFrom;
    std::map<std::string, double> version; // of the capture, from its name ("v13-player", "helios-v18-...")
};

// Replays the streams against a server with `settings` and sorts both sides.
class Replayer {
public:
    Replayer(std::vector<Stream> streams, const sim::Settings& settings)
        : streams_(std::move(streams)), settings_(settings)
    {
        synch_ = settings_.server.synch_mode;
        if (!synch_)
            FindCycles();
    }

    RunResult Run()
    {
        SortReal();
        // Our referee kicks off by itself in the cycle the real one did.
        if (const long k = KickOffBucket(); k >= 0 && settings_.server.auto_mode)
            settings_.server.connect_wait = static_cast<int>(k + 1);
        server_ = std::make_unique<sim::SimServer>(settings_, transport_, 7);
        channelOf_.assign(streams_.size(), -1);
        doneCount_.assign(streams_.size(), 0);
        struct Event {
            double t;
            std::size_t stream;
            std::size_t line;
        };
        std::vector<Event> events;
        for (std::size_t s = 0; s < streams_.size(); ++s)
            for (std::size_t i = 0; i < streams_[s].lines.size(); ++i)
                if (streams_[s].lines[i].send)
                    events.push_back({streams_[s].lines[i].t, s, i});
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
        double end = 0.0;
        for (const Stream& s : streams_)
            if (!s.lines.empty() && s.compared)
                end = std::max(end, s.lines.back().t);
        if (synch_) {
            sim::SynchPacer pacer(*server_);
            double now = events.empty() ? 0.0 : events.front().t * 1000.0;
            auto catchUp = [&](double until) {
                for (int guard = 0; guard < 100000; ++guard) {
                    const double due = pacer.Advance(now);
                    Harvest();
                    AnswerForSilent();
                    if (due > until)
                        return;
                    now = std::max(now, due);
                }
            };
            bool first = true; // the first client connects before the first cycle runs
            for (const Event& e : events) {
                const Line& l = streams_[e.stream].lines[e.line];
                const double at = std::max(now, l.t * 1000.0);
                if (!first)
                    catchUp(at);
                first = false;
                now = at;
                if (l.answersThink) {
                    // The done answers this client's think: wait for it.
                    for (int guard = 0; guard < 100 && !ThinkPending(e.stream); ++guard) {
                        const double due = pacer.Advance(now);
                        Harvest();
                        AnswerForSilent();
                        if (!ThinkPending(e.stream))
                            now = std::max(now, due);
                    }
                }
                Deliver(e.stream, l);
                if (l.answersThink)
                    ++doneCount_[e.stream];
                catchUp(now);
            }
            catchUp(now + 100.0);
        } else {
            for (const Event& e : events) {
                const Line& l = streams_[e.stream].lines[e.line];
                RunUntil(SimMs(l.t));
                Deliver(e.stream, l);
                Harvest();
            }
            RunUntil(SimMs(end) + settings_.server.simulator_step);
        }
        return result_;
    }

    sim::SimServer& Server() { return *server_; }

private:
    // ---- the capture's cycles ---------------------------------------------

    void FindCycles()
    {
        std::vector<double> starts;
        for (const Stream& s : streams_) {
            if (s.coach || !s.compared)
                continue;
            double asked = -1.0;
            for (const Line& l : s.lines) {
                if (l.send && l.text.find("(sense_body)") != std::string::npos) {
                    asked = l.t;
                    continue;
                }
                if (l.send || !StartsWith(l.text, "(sense_body "))
                    continue;
                if (asked >= 0.0 && l.t - asked < 0.03) {
                    asked = -1.0; // the answer to (sense_body)
                    continue;
                }
                starts.push_back(l.t);
            }
        }
        std::sort(starts.begin(), starts.end());
        std::vector<double> cycles;
        for (double t : starts)
            if (cycles.empty() || t - cycles.back() > 0.02)
                cycles.push_back(t);
        std::vector<double> gaps;
        for (std::size_t i = 1; i < cycles.size(); ++i)
            gaps.push_back(cycles[i] - cycles[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        const double period = gaps.empty() ? 0.1 : gaps[gaps.size() / 2];
        for (std::size_t i = 0; i < cycles.size(); ++i) {
            if (i > 0) {
                const double gap = cycles[i] - cycles_.back();
                const long missing = std::lround(gap / period) - 1;
                for (long k = 1; k <= missing; ++k)
                    cycles_.push_back(cycles_.back() + gap / static_cast<double>(missing + 1));
            }
            cycles_.push_back(cycles[i]);
        }
        if (cycles_.empty())
            cycles_.push_back(0.0);
        period_ = period;
        // Captures that leave out their sensor lines at the end go on at the same pace.
        double end = 0.0;
        for (const Stream& s : streams_)
            if (s.compared && !s.lines.empty())
                end = std::max(end, s.lines.back().t);
        while (cycles_.back() + period < end + period)
            cycles_.push_back(cycles_.back() + period);
    }

    // The cycle a received line belongs to: the last start at or before it,
    // or the next one when it came in that start's own millisecond.
    long RealCycle(double t, bool received = true) const
    {
        const double slack = received ? 0.0015 : 0.0;
        const auto it = std::upper_bound(cycles_.begin(), cycles_.end(), t + slack);
        return static_cast<long>(it - cycles_.begin()) - 1;
    }

    // The simulated millisecond of a capture time: the same part of the
    // same cycle. Our steps run at 100, 200, ... for cycles 0, 1, ...
    long SimMs(double t) const
    {
        const long step = settings_.server.simulator_step;
        const long k = RealCycle(t, false);
        if (k < 0)
            return std::max(0L, step + std::lround((t - cycles_.front()) * 1000.0));
        const double start = cycles_[static_cast<std::size_t>(k)];
        const double next = static_cast<std::size_t>(k + 1) < cycles_.size() ? cycles_[static_cast<std::size_t>(k + 1)]
                                                                             : start + period_;
        const double part = std::clamp((t - start) / (next - start), 0.0, 0.99);
        return step * (k + 1) + static_cast<long>(part * static_cast<double>(step));
    }

    // The cycle (or turn) of the capture's first kick-off.
    long KickOffBucket() const
    {
        long first = -1;
        for (const auto& [file, buckets] : result_.real)
            for (const auto& [k, messages] : buckets)
                for (const std::string& m : messages)
                    if (StartsWith(m, "(hear 0 referee kick_off_") && (first < 0 || k < first))
                        first = k;
        return first;
    }

    static bool FollowsInit(const std::string& m)
    {
        return StartsWith(m, "(server_param") || StartsWith(m, "(player_param") || StartsWith(m, "(player_type") ||
               StartsWith(m, "(change_player_type") || m == "(ok synch_see)" || StartsWith(m, "(clang ");
    }

    static bool IsReply(const std::string& m, bool askedSense)
    {
        for (const char* head : {"(init ", "(reconnect ", "(server_param", "(player_param", "(player_type", "(ok ",
                                 "(error ", "(warning ", "(score "})
            if (StartsWith(m, head))
                return true;
        return askedSense && StartsWith(m, "(sense_body ");
    }

    void SortReal()
    {
        for (const Stream& s : streams_) {
            if (!s.compared)
                continue;
            Buckets& b = result_.real[s.file];
            const std::size_t vAt = s.file.find('v');
            result_.version[s.file] = vAt != std::string::npos ? std::atof(s.file.c_str() + vAt + 1) : 0.0;
            long done = 0;
            long bucket = -1;
            std::size_t next = 0;
            auto& omitted = result_.omitted[s.file];
            long seeGlobalFrom = std::numeric_limits<long>::max();
            long periodicFrom = std::numeric_limits<long>::max();
            double sentAt = -1.0;
            long sentIn = -1;
            bool askedSense = false;
            long initIn = 0;
            bool afterInit = false;
            for (std::size_t i = 0; i <= s.lines.size(); ++i) {
                long here = i < s.lines.size() ? (synch_ ? done : RealCycle(s.lines[i].t, !s.lines[i].send)) : bucket;
                // A reply belongs to the cycle of the datagram it answers,
                // the messages after an init to that of the init.
                if (!synch_ && i < s.lines.size() && !s.lines[i].send) {
                    const std::string& m = s.lines[i].text;
                    if (afterInit && FollowsInit(m)) {
                        here = initIn;
                    } else if (sentAt >= 0.0 && s.lines[i].t - sentAt < 0.03 && IsReply(m, askedSense)) {
                        here = sentIn;
                        if (StartsWith(m, "(sense_body "))
                            askedSense = false;
                    }
                    const bool isInit = StartsWith(m, "(init ") || StartsWith(m, "(reconnect ");
                    if (isInit)
                        initIn = here;
                    afterInit = isInit || (afterInit && FollowsInit(m));
                }
                for (; next < s.omissions.size() && s.omissions[next].first == i; ++next) {
                    const Omitted what = s.omissions[next].second;
                    if (what == Omitted::SeeGlobal) {
                        seeGlobalFrom = std::min(seeGlobalFrom, bucket);
                        continue;
                    }
                    // The stretch runs from the line before to the line after.
                    for (long k = bucket; k <= here; ++k) {
                        Omitted& o = omitted[k];
                        if (o == Omitted::None || what == Omitted::Lines)
                            o = what;
                    }
                    // Commands left out leave the client in a state the
                    // replay does not know (its view mode, say): its
                    // sensor messages are not compared from here on.
                    if (what == Omitted::Lines)
                        periodicFrom = std::min(periodicFrom, here + 1);
                }
                if (i == s.lines.size())
                    break;
                const Line& l = s.lines[i];
                bucket = here;
                if (l.send) {
                    if (l.answersThink)
                        ++done;
                    double version = 0.0;
                    const std::size_t v = l.text.find("(version ");
                    if (!s.coach && StartsWith(l.text, "(init ") && v != std::string::npos &&
                        std::sscanf(l.text.c_str() + v + 9, "%lf", &version) == 1 && version < 18.0)
                        result_.synchSeeFrom.emplace(s.file, std::numeric_limits<long>::max());
                    if (l.text.find("(synch_see)") != std::string::npos && result_.synchSeeFrom.count(s.file))
                        result_.synchSeeFrom[s.file] = std::min(result_.synchSeeFrom[s.file], here + 1);
                    sentAt = l.t;
                    sentIn = bucket;
                    askedSense = l.text.find("(sense_body)") != std::string::npos;
                    continue;
                }
                b[bucket].push_back(l.text);
            }
            auto& last = result_.last[s.file];
            last = std::max(last, bucket);
            for (long k = seeGlobalFrom; k <= bucket + 1000; ++k)
                omitted.emplace(k, Omitted::SeeGlobal);
            for (long k = periodicFrom; k <= bucket + 1000; ++k)
                omitted.emplace(k, Omitted::Periodic);
        }
    }

    // ---- our server ---------------------------------------------------------

    void RunUntil(long ms)
    {
        while (server_->NextEventMs() <= ms && !server_->Finished()) {
            server_->RunNextEvent();
            Harvest();
        }
    }

    static sim::Endpoint Peer(std::size_t stream) { return {0x7f000001u, static_cast<std::uint16_t>(41000 + stream)}; }

    void AnswerForSilent()
    {
        for (std::size_t s = 0; s < streams_.size(); ++s) {
            if (streams_[s].silent && channelOf_[s] >= 0 && ThinkPending(s)) {
                server_->OnChannelDatagram(channelOf_[s], Peer(s), std::string("(done)") + '\0');
                ++doneCount_[s];
            }
        }
    }

    bool ThinkPending(std::size_t stream) const
    {
        const int ch = channelOf_[stream];
        if (ch < 0)
            return true;
        const auto it = transport_.sent.find(ch);
        if (it == transport_.sent.end())
            return false;
        // Thinks received so far against dones sent.
        long thinks = 0;
        for (const std::string& m : it->second)
            thinks += m == "(think)" ? 1 : 0;
        return thinks > doneCount_[stream];
    }

    // Whether the capture's server answered this catch by the goalie's
    // catch (the referee's call right after it).
    static bool CatchTook(const Stream& st, const Line& sent)
    {
        bool after = false;
        for (const Line& l : st.lines) {
            if (&l == &sent) {
                after = true;
                continue;
            }
            if (!after || l.t - sent.t > 0.03)
                continue;
            if (!l.send && StartsWith(l.text, "(hear ") &&
                l.text.find(" referee goalie_catch_ball_") != std::string::npos)
                return true;
        }
        return false;
    }

    // A goalie's catch depends on where the ball is to the centimetre; our
    // noise and the scripted clients' moves do not bring it to the same
    // spot. So before a catch that took in the capture the ball is put into
    // the catch area, in the direction caught.
    void PlaceBallForCatch(std::size_t s, const Line& l)
    {
        const auto who = seat_.find(s);
        const std::size_t at = l.text.find("(catch ");
        double dir = 0.0;
        if (who == seat_.end() || at == std::string::npos || std::sscanf(l.text.c_str() + at + 7, "%lf", &dir) != 1 ||
            !CatchTook(streams_[s], l))
            return;
        sim::Match& m = server_->GetMatch();
        const sim::PlayerBody& p = m.Player(who->second.first, who->second.second);
        m.Ball().pos = p.pos + sim::Vector2::Polar(0.8, p.body + dir);
        m.Ball().vel = {};
    }

    void Deliver(std::size_t s, const Line& l)
    {
        const Stream& st = streams_[s];
        if (!st.coach && l.text.find("(catch ") != std::string::npos)
            PlaceBallForCatch(s, l);
        std::string data = l.text;
        if (l.nul)
            data.push_back('\0');
        const sim::InitPort port = st.coach ? sim::InitPort::Coach : sim::InitPort::Player;
        if (l.toInitPort || channelOf_[s] < 0 || StartsWith(l.text, "(init") || StartsWith(l.text, "(reconnect")) {
            const int before = transport_.nextChannel;
            server_->OnInitDatagram(port, Peer(s), data);
            if (transport_.nextChannel != before) {
                channelOf_[s] = before;
                streamOf_[before] = s;
            }
        } else {
            server_->OnChannelDatagram(channelOf_[s], Peer(s), data);
        }
    }

    long OurBucket(std::size_t stream) const { return synch_ ? doneCount_[stream] : server_->GetMatch().Steps() - 1; }

    void Harvest()
    {
        for (auto& [channel, messages] : transport_.sent) {
            std::size_t& mark = marks_[channel];
            const auto it = streamOf_.find(channel);
            for (; mark < messages.size(); ++mark) {
                if (it == streamOf_.end() || !streams_[it->second].compared)
                    continue;
                const std::string& m = messages[mark];
                char side = 0;
                int unum = 0;
                if (std::sscanf(m.c_str(), "(init %c %d", &side, &unum) == 2)
                    seat_[it->second] = {side, unum};
                result_.ours[streams_[it->second].file][OurBucket(it->second)].push_back(m);
            }
        }
        for (; initMark_ < transport_.initReplies.size(); ++initMark_) {
            const auto& r = transport_.initReplies[initMark_];
            const std::size_t s = r.peer.port - 41000u;
            if (s < streams_.size() && streams_[s].compared)
                result_.ours[streams_[s].file][OurBucket(s)].push_back(r.text);
        }
    }

    std::vector<Stream> streams_;
    sim::Settings settings_;
    bool synch_ = false;
    std::vector<double> cycles_;
    double period_ = 0.1;
    FakeTransport transport_;
    std::unique_ptr<sim::SimServer> server_;
    std::vector<int> channelOf_;
    std::vector<long> doneCount_;
    std::map<int, std::size_t> streamOf_;
    std::map<int, std::size_t> marks_;
    std::map<std::size_t, std::pair<char, int>> seat_; // side and number of a player stream
    std::size_t initMark_ = 0;
    RunResult result_;
};

} // namespace replay
