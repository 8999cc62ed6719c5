// Every modern capture of the real server replayed against ours: the client
// side of each capture (its datagrams, at the cycles it sent them) goes to a
// SimServer with the settings of that run, and what we send is compared
// with what the real server sent, cycle by cycle:
//  - the messages of each cycle, in order, by their skeleton (numbers and
//    quoted texts masked; replies, warnings and errors exactly);
//  - the parameter messages by their skeleton, name for name;
//  - sense_body by its skeleton (the set of forms met in the capture);
//  - see and see_global by the forms of their objects: every form we send
//    must be one the real server sent, and every form it sent we must send.
// Positions differ (other players, noise), so only forms are compared. The
// first difference of each capture is reported; what our model cannot
// bring about is listed below with its reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>

#include "CaptureReplay.h"
#include "Skeleton.h"

namespace {

using replay::StartsWith;

std::string Kind(const std::string& m) { return m.substr(0, m.find_first_of(" )")); }

bool Periodic(const std::string& kind)
{
    return kind == "(sense_body" || kind == "(see" || kind == "(see_global" || kind == "(think" || kind == "(fullstate";
}

bool IsParams(const std::string& kind)
{
    return kind == "(server_param" || kind == "(player_param" || kind == "(player_type";
}

// How a message takes part in the cycle-by-cycle comparison.
std::string Key(const std::string& m)
{
    const std::string kind = Kind(m);
    if (kind == "(error" || kind == "(warning")
        return m;
    if (kind == "(ok")
        return StartsWith(m, "(ok look ") ? "(ok look" : m;
    if (kind == "(see" || kind == "(see_global" || kind == "(sense_body" || kind == "(fullstate")
        return kind;
    return skeleton::Of(m);
}

// Where the two differ: the first 60 characters from the first unequal one.
std::string Around(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t from = i > 30 ? i - 30 : 0;
    return "at " + std::to_string(i) + ":\n      real: ..." + a.substr(from, 90) + "\n      ours: ..." +
           b.substr(from, 90);
}

std::string Join(const std::vector<std::string>& v)
{
    std::string out;
    for (const auto& s : v)
        out += "\n      " + s.substr(0, 160);
    return out.empty() ? "\n      (nothing)" : out;
}

struct CaptureRun {
    const char* name;
    std::vector<const char*> files;   // compared
    std::vector<const char*> drivers; // replayed only, in the version of the run
    double driverVersion = 0;         // 0: as captured
    const char* params;               // the file whose server_param gives the settings
    bool synch = false;
    // Clients of the run whose traffic was not captured: what they would
    // have caused (their says, their sight) cannot be replayed, so hear
    // messages of other players count by their forms only.
    bool speakersMissing = false;
    std::vector<std::pair<const char*, double>> silent = {}; // players that were not captured: init, time
};

// Messages whose cycle our model cannot bring about, or that we keep
// different on purpose: they are left out of the cycle-by-cycle comparison
// (their forms are still compared).
struct Known {
    const char* files; // the start of the names of the captures it concerns ("" for all)
    const char* key;   // a part of the message's key
    const char* why;
};

const Known kKnown[] = {
    {"v18-extra-reconnect", "(twice)",
     "the real server sends a player that reconnected every message twice, and its see both at the old "
     "player's cycles and at its own; ours sends it once, at its own"},
    {"", "form only ours: ((p \"_\") # # t)",
     "a player seen without its number while it tackles: the form the real server gives such a player "
     "(distance, direction, flag), met in no capture"},
    {"", "form only ours: ((p) # # ",
     "a player seen without team and number while it points, tackles or kicks: distance, direction and "
     "the pointing direction or flag, met in no capture"},
    {"", "(see_global object form only ours: ((p*# # # # # # t)",
     "a player that tackles (not pointing) in the online coach's view: the captures have the flag only with "
     "pointing, and leave out the see_global of the cycles in which players tackle or kick"},
    {"", "(see_global object form only ours: ((p*# # # # # # k)", "the same for a player that kicks"},
    {"", "(fullstate object form only ours: ((p*(stamina # # # #) ",
     "the same in fullstate: a tackling or kicking player that does not point; the captures' fullstate has "
     "a flag only after the arm's figures"},
    {"", "(see_global object form only ours: ((p \"_\" # goalie) # # # # # # #)",
     "a goalie that points, in the online coach's view: the captures show only field players pointing"},
    {"", "(see object form only real: ((p \"_\") # # k)",
     "a player seen without its number in the cycle of its kick: our sight gives it the flag as it does with "
     "the number, but in our replays no such player kicks in sight"},
    {"", "(sense_body part form only real: (collision (ball))",
     "a player that runs into the ball (or a goalie whose catch the ball runs into): no player of our "
     "replays does"},
    {"", "(see object form only ours: ((p \"_\" #) #)",
     "a field player seen with its number in low quality (direction only): the captures have it for goalies"},
    {"", "referee drop_ball",
     "the referee drops a ball that stood still for drop_ball_time cycles: when it came to rest depends on "
     "where the goalie's free kick sent it, which the noise decides (the play_on after it goes with it)"},
};

// Whether `text` holds `pattern`, whose '*' stands for anything.
bool Matches(std::string_view text, std::string_view pattern)
{
    std::size_t at = 0;
    while (true) {
        const std::size_t star = pattern.find('*');
        const std::string_view part = pattern.substr(0, star);
        const std::size_t found = text.find(part, at);
        if (found == std::string_view::npos)
            return false;
        if (star == std::string_view::npos)
            return true;
        at = found + part.size();
        pattern.remove_prefix(star + 1);
    }
}

sim::Settings SettingsOf(const CaptureRun& run)
{
    sim::Settings s;
    std::string error;
    for (const auto& stream : replay::ParseFile(run.params)) {
        for (const auto& l : stream.lines) {
            if (l.send || (!StartsWith(l.text, "(server_param (") && !StartsWith(l.text, "(player_param (")))
                continue;
            const bool server = StartsWith(l.text, "(server_param");
            for (std::string_view g : skeleton::Groups(l.text)) {
                const std::size_t sp = g.find(' ');
                const std::string name(g.substr(1, sp - 1));
                const std::string value(g.substr(sp + 1, g.size() - sp - 2));
                if (value.starts_with('"'))
                    continue;
                sim::SettingsParser::ApplyOne((server ? "server::" : "player::") + name + "=" + value, s, error);
            }
        }
    }
    s.server.game_logging = false;
    s.server.text_logging = false;
    s.server.synch_mode = run.synch;
    s.server.random_seed = 7;
    return s;
}

std::vector<replay::Stream> StreamsOf(const CaptureRun& run)
{
    std::vector<replay::Stream> all;
    for (const char* f : run.files)
        for (auto& s : replay::ParseFile(f))
            all.push_back(s);
    for (const auto& [init, t] : run.silent)
        all.push_back(replay::SilentPlayer(init, t));
    for (const char* f : run.drivers) {
        for (auto s : replay::ParseFile(f)) {
            s.compared = false;
            s.file = std::string("driver:") + f;
            for (auto& l : s.lines) {
                const std::size_t v = l.text.find("(version ");
                if (l.send && v != std::string::npos && run.driverVersion > 0) {
                    const std::size_t close = l.text.find(')', v);
                    std::ostringstream version;
                    version << "(version " << run.driverVersion;
                    l.text = l.text.substr(0, v) + version.str() + l.text.substr(close);
                }
            }
            all.push_back(s);
        }
    }
    return all;
}

bool IsPlayerHear(const std::string& m)
{
    std::istringstream in(m);
    std::string head, time, who;
    in >> head >> time >> who;
    return who != "referee" && who != "self";
}

// The forms met in one capture (or what we sent for it), by kind: form -> an example.
using FormSet = std::map<std::string, std::map<std::string, std::string>>;
FormSet FormsOf(const replay::Buckets& b, long last = std::numeric_limits<long>::max())
{
    FormSet out;
    for (const auto& [k, v] : b) {
        if (k > last)
            continue;
        for (const auto& m : v) {
            const std::string kind = Kind(m);
            if (kind == "(see" || kind == "(see_global" || kind == "(fullstate") {
                for (std::string_view g : skeleton::Groups(m)) {
                    out[kind + " object"].emplace(skeleton::ObjectClassForm(g), m.substr(0, 160));
                    const std::string name(g.substr(1, g.find(')')));
                    if (kind != "(fullstate" && name.size() > 2 && name[1] != 'p' && name[1] != 'P')
                        out[kind + " name"].emplace(name, m.substr(0, 160));
                }
                const std::size_t headEnd = kind == "(fullstate" ? m.find(" (") : m.find(" ((");
                out[kind + " head"].emplace(skeleton::Of(m.substr(0, headEnd) + ")"), m.substr(0, 60));
            } else if (kind == "(sense_body") {
                // The order of its parts, and the forms each part takes.
                std::string layout;
                for (std::string_view g : skeleton::Groups(m)) {
                    layout += std::string(g.substr(0, g.find_first_of(" )"))) + ")";
                    // Whom the attention goes to is the situation's, not the form's.
                    std::string part = skeleton::Of(g);
                    const std::size_t at = part.find("(target r #)");
                    if (at != std::string::npos)
                        part.replace(at, 12, "(target l #)");
                    out["(sense_body part"].emplace(part, m);
                }
                out["(sense_body layout"].emplace(layout, m);
            } else if (kind == "(hear" && IsPlayerHear(m)) {
                out["(hear"].emplace(skeleton::Of(m), m);
            }
        }
    }
    return out;
}

// The forms of every capture, of both servers, by band: sense_body by its
// version; see, see_global and hear by the bands of their syntax (7: no
// pointing and flags; 8-12: pointing and tackle flag; 13-19: kick flag),
// keyed 7, 8 and 13. Also the names of every flag, goal and line the real
// server sent.
struct Bands {
    std::map<double, FormSet> real, ours;
    FormSet realModern, oursModern; // every form of versions 8 and later
    std::set<std::string> names;
};

double BandOf(const std::string& kind, double version)
{
    if (kind.starts_with("(sense_body")) { // the layouts of 7, 8-11, 12, 13, 14-17, 18-19
        for (double from : {18.0, 14.0, 13.0, 12.0, 8.0})
            if (version >= from)
                return from;
        return 7.0;
    }
    return version < 8.0 ? 7.0 : version < 13.0 ? 8.0 : 13.0;
}

struct Difference {
    std::string text;
};

class Comparison {
public:
    Comparison(const CaptureRun& run, const std::string& file, const replay::RunResult& r, const Bands& bands)
        : run_(run), file_(file), r_(r), bands_(bands)
    {}

    std::vector<Difference> Differences()
    {
        Sequences();
        Forms();
        return out_;
    }

private:
    bool Kept(const std::string& m, replay::Omitted omitted) const
    {
        const std::string kind = Kind(m);
        if (omitted == replay::Omitted::Periodic && Periodic(kind))
            return false;
        if (omitted == replay::Omitted::Params && IsParams(kind))
            return false;
        if (omitted == replay::Omitted::SeeGlobal && kind == "(see_global")
            return false;
        if (Incomplete() && ByOthers(m) && !StartsWith(m, "(hear 0 self") && m.find(" self ") == std::string::npos)
            return false;
        return true;
    }
    bool Incomplete() const { return run_.speakersMissing || !run_.drivers.empty(); }
    // What other clients cause (their says, their kicks and catches the
    // referee answers, the coach's substitutions): when those were not
    // captured in this run, the cycle of it cannot be replayed.
    static bool ByOthers(const std::string& m)
    {
        return StartsWith(m, "(hear ") || StartsWith(m, "(change_player_type") || StartsWith(m, "(clang (ver (p");
    }

    std::vector<std::string> Keys(const std::vector<std::string>& messages, replay::Omitted omitted) const
    {
        std::vector<std::string> out;
        bool dropped = false;
        for (const auto& m : messages) {
            const std::string key = Key(m);
            const bool known = std::any_of(std::begin(kKnown), std::end(kKnown), [&](const Known& k) {
                return file_.starts_with(k.files) && Matches(key, k.key);
            });
            if (known || (dropped && key == "(hear # referee play_on)")) {
                dropped = known && key.find("drop_ball") != std::string::npos;
                continue;
            }
            dropped = false;
            if (Kept(m, omitted))
                out.push_back(key);
        }
        return out;
    }

    void Sequences()
    {
        const auto& real = r_.real.count(file_) ? r_.real.at(file_) : replay::Buckets{};
        const auto& ours = r_.ours.count(file_) ? r_.ours.at(file_) : replay::Buckets{};
        const auto& omitted = r_.omitted.count(file_) ? r_.omitted.at(file_) : std::map<long, replay::Omitted>{};
        const long last = r_.last.count(file_) ? r_.last.at(file_) : -1;
        const bool sockets = file_ == "v18-v07-initport" || file_ == "v18-initerrors";
        std::set<long> buckets;
        for (const auto& [k, v] : real)
            buckets.insert(k);
        for (const auto& [k, v] : ours)
            if (k <= last)
                buckets.insert(k);
        const long synchFrom = r_.synchSeeFrom.count(file_) ? r_.synchSeeFrom.at(file_) : -1;
        std::vector<std::string> repliesReal, repliesOurs;
        long asyncReal = 0, asyncOurs = 0;
        for (long k : buckets) {
            const auto o = omitted.count(k) ? omitted.at(k) : replay::Omitted::None;
            if (o == replay::Omitted::Lines)
                continue;
            auto a = Keys(real.count(k) ? real.at(k) : std::vector<std::string>{}, o);
            auto b = Keys(ours.count(k) ? ours.at(k) : std::vector<std::string>{}, o);
            // Asynchronous see keeps its own clock: where it falls among
            // the other messages is timing, so its sees are counted apart.
            if (k < synchFrom && o == replay::Omitted::None) {
                asyncReal += std::count(a.begin(), a.end(), "(see");
                asyncOurs += std::count(b.begin(), b.end(), "(see");
            }
            if (k < synchFrom) {
                std::erase(a, std::string("(see"));
                std::erase(b, std::string("(see"));
            }
            if (file_ == "v18-extra-reconnect") { // see kKnown: the real server sends it all twice
                std::erase(a, std::string("(see"));
                std::erase(b, std::string("(see"));
                a.erase(std::unique(a.begin(), a.end(),
                                    [](const std::string& x, const std::string& y) {
                                        return x == y && (StartsWith(x, "(sense_body") || StartsWith(x, "(hear"));
                                    }),
                        a.end());
            }
            // In synch mode a command's reply comes at the end of the turn in
            // which the server read it, and when it read it is timing: the
            // replies are compared in their order over the whole capture.
            if (run_.synch) {
                TakeReplies(a, repliesReal);
                TakeReplies(b, repliesOurs);
            }
            if (sockets) { // several sockets in one file: their order is not kept
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
            }
            if (a == b)
                continue;
            std::size_t i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i])
                ++i;
            std::string text = "cycle " + std::to_string(k) + ", message " + std::to_string(i + 1) + ": ";
            if (i < a.size() && i < b.size() && a[i].size() > 200)
                text += Around(a[i], b[i]);
            else
                text += "\n    real:" + Join(a) + "\n    ours:" + Join(b);
            out_.push_back({text});
            return;
        }
        // The sense_body asked for counts apart: whether it comes before or
        // after the cycle's own is timing too.
        const auto askedReal = std::erase(repliesReal, std::string("(sense_body"));
        const auto askedOurs = std::erase(repliesOurs, std::string("(sense_body"));
        if (askedReal != askedOurs) {
            out_.push_back(
                {"sense_body asked for: real " + std::to_string(askedReal) + ", ours " + std::to_string(askedOurs)});
        }
        if (repliesReal != repliesOurs) {
            std::size_t i = 0;
            while (i < repliesReal.size() && i < repliesOurs.size() && repliesReal[i] == repliesOurs[i])
                ++i;
            auto at = [&](const std::vector<std::string>& v) { return i < v.size() ? v[i] : std::string("(none)"); };
            out_.push_back({"reply " + std::to_string(i + 1) + " of the turns: real " + at(repliesReal) + ", ours " +
                            at(repliesOurs)});
        }
        if (std::abs(asyncReal - asyncOurs) > std::max(2L, asyncReal / 20)) {
            out_.push_back({"asynchronous see: " + std::to_string(asyncReal) + " in the capture's cycles, ours " +
                            std::to_string(asyncOurs)});
        }
    }

    void Report(const std::string& text)
    {
        for (const Known& k : kKnown)
            if (file_.starts_with(k.files) && Matches(text, k.key))
                return;
        out_.push_back({text});
    }

    static void TakeReplies(std::vector<std::string>& keys, std::vector<std::string>& into)
    {
        bool senseBody = false;
        std::vector<std::string> kept;
        for (const auto& k : keys) {
            const bool reply = StartsWith(k, "(error") || StartsWith(k, "(warning") || StartsWith(k, "(ok ") ||
                               StartsWith(k, "(score") || (k == "(sense_body" && senseBody);
            senseBody = senseBody || k == "(sense_body";
            (reply ? into : kept).push_back(k);
        }
        keys = kept;
    }

    // Every form we sent for this capture must be one the real server sent
    // in some capture of the same version, and every form it sent one we
    // sent for some capture of that version: which forms a capture meets
    // depends on the positions, so the comparison is by version.
    void Forms()
    {
        const auto& real = r_.real.count(file_) ? r_.real.at(file_) : replay::Buckets{};
        const auto& ours = r_.ours.count(file_) ? r_.ours.at(file_) : replay::Buckets{};
        const long last = r_.last.count(file_) ? r_.last.at(file_) : -1;
        const double version = r_.version.count(file_) ? r_.version.at(file_) : 0.0;
        const FormSet a = FormsOf(real), b = FormsOf(ours, last);
        auto in = [&](const std::map<double, FormSet>& sets, const std::string& kind, const std::string& form) {
            const auto it = sets.find(BandOf(kind, version));
            return it != sets.end() && it->second.count(kind) && it->second.at(kind).count(form);
        };
        // A form met in another band that this version has too: not the
        // kick flag before 13, no player's pointing or flags before 8.
        auto elsewhere = [&](const FormSet& modern, const std::string& kind, const std::string& form) {
            if (kind.starts_with("(sense_body") || !modern.count(kind) || !modern.at(kind).count(form))
                return false;
            if (version < 8.0)
                return !StartsWith(form, "((p") && !StartsWith(form, "((P");
            return version >= 13.0 || form.find(" k)") == std::string::npos;
        };
        for (const auto& [kind, forms] : b) {
            for (const auto& [form, example] : forms) {
                const bool ok = kind.ends_with(" name")
                                    ? bands_.names.count(form) > 0
                                    : in(bands_.real, kind, form) || elsewhere(bands_.realModern, kind, form);
                if (!ok)
                    Report(kind + " form only ours: " + form + "\n      e.g. " + example.substr(0, 300));
            }
        }
        for (const auto& [kind, forms] : a) {
            if (kind.ends_with(" name") || (kind == "(hear" && Incomplete()))
                continue;
            for (const auto& [form, example] : forms)
                if (!in(bands_.ours, kind, form) && !elsewhere(bands_.oursModern, kind, form))
                    Report(kind + " form only real: " + form + "\n      e.g. " + example.substr(0, 300));
        }
    }

    const CaptureRun& run_;
    std::string file_;
    const replay::RunResult& r_;
    const Bands& bands_;
    std::vector<Difference> out_;
};

const std::vector<const char*> kV08Drivers = {"v08-goalie", "v08-teammate", "v08-coach"};

const CaptureRun kRuns[] = {
    {"v18",
     {"v18-player", "v18-goalie", "v18-teammate", "v18-opponent", "v18-coach", "v18-initerrors"},
     {},
     0,
     "v18-player"},
    {"v19", {"v19-player", "v19-goalie", "v19-teammate", "v19-opponent", "v19-coach"}, {}, 0, "v19-player"},
    {"v13", {"v13-player", "v13-goalie", "v13-teammate", "v13-opponent", "v13-coach"}, {}, 0, "v13-player"},
    // Version 8 has no names for the referee's settings: those of the
    // same server's version 13 run.
    {"v08", {"v08-player", "v08-goalie", "v08-teammate", "v08-opponent", "v08-coach"}, {}, 0, "v13-player"},
    // Taken with the same script as the version 8 run; only the player and
    // the opponent were kept, so the other clients are those of version 8.
    {"v07", {"v07-player", "v07-opponent"}, kV08Drivers, 7, "v13-player"},
    {"v12", {"v12-player", "v12-opponent"}, kV08Drivers, 12, "v12-player"},
    {"v14", {"v14-player", "v14-opponent"}, kV08Drivers, 14, "v14-player"},
    // Players #1 and #3 and the coach of this run were not captured; the
    // version 18 run's scripts stand in for them (they said the same at
    // first, other things later).
    {"v18-extra",
     {"v18-extra-goalie-partial-hear", "v18-extra-opponent-partial-hear", "v18-extra-reconnect"},
     {"v18-player", "v18-teammate", "v18-coach"},
     0,
     "v18-player",
     false,
     true},
    {"v18-v07-initport", {"v18-v07-initport"}, {}, 0, "v18-player"},
    // The synch mode runs and the base team's match had more players than
    // were captured: silent ones take their numbers (and answer every think).
    {"v13-synchmode",
     {"v13-synchmode-player"},
     {},
     0,
     "v13-player",
     true,
     true,
     {{"(init Probe (version 13) (goalie))", 0.3},
      {"(init Probe (version 13))", 0.6},
      {"(init Other (version 13) (goalie))", 0.9}}},
    {"v18-synchmode",
     {"v18-synchmode-player", "v18-synchmode-coach"},
     {},
     0,
     "v18-player",
     true,
     true,
     {{"(init Probe (version 18) (goalie))", 0.3},
      {"(init Probe (version 18))", 0.6},
      {"(init Other (version 18) (goalie))", 0.9}}},
    {"helios-v18",
     {"helios-v18-player-l2", "helios-v18-player-r1-goalie", "helios-v18-coach-l"},
     {},
     0,
     "helios-v18-player-l2",
     false,
     true,
     {{"(init HeliosA (version 18) (goalie))", 0.5},
      {"(init HeliosA (version 18))", 1.0},
      {"(init HeliosA (version 18))", 1.1},
      {"(init HeliosA (version 18))", 1.2},
      {"(init HeliosB (version 18))", 2.3},
      {"(init HeliosB (version 18))", 2.4},
      {"(init HeliosB (version 18))", 2.5},
      {"(init HeliosB (version 18))", 2.6}}},
};

// Every run replayed once, and the forms of every version over all of them.
const std::map<std::string, replay::RunResult>& Results()
{
    static const auto results = [] {
        std::map<std::string, replay::RunResult> out;
        for (const CaptureRun& run : kRuns)
            out[run.name] = replay::Replayer(StreamsOf(run), SettingsOf(run)).Run();
        return out;
    }();
    return results;
}

const Bands& AllBands()
{
    static const Bands bands = [] {
        Bands b;
        for (const auto& [name, r] : Results()) {
            for (const auto& [file, buckets] : r.real) {
                const double v = r.version.count(file) ? r.version.at(file) : 0.0;
                const FormSet real = FormsOf(buckets);
                for (const auto& [kind, forms] : real) {
                    b.real[BandOf(kind, v)][kind].insert(forms.begin(), forms.end());
                    if (v >= 8.0)
                        b.realModern[kind].insert(forms.begin(), forms.end());
                }
                for (const char* kind : {"(see name", "(see_global name"})
                    if (real.count(kind))
                        for (const auto& [n, e] : real.at(kind))
                            b.names.insert(n);
                if (r.ours.count(file)) {
                    for (const auto& [kind, forms] :
                         FormsOf(r.ours.at(file), r.last.count(file) ? r.last.at(file) : -1)) {
                        b.ours[BandOf(kind, v)][kind].insert(forms.begin(), forms.end());
                        if (v >= 8.0)
                            b.oursModern[kind].insert(forms.begin(), forms.end());
                    }
                }
            }
        }
        return b;
    }();
    return bands;
}

// One table: every run of kRuns, every capture in it. CAPTURE_DUMP=FILE
// prints both sides of that capture, cycle by cycle.
TEST(CaptureConformance, OurServerSendsWhatTheRealOneSent)
{
    std::string report;
    for (const CaptureRun& run : kRuns) {
        const replay::RunResult& result = Results().at(run.name);
        if (const char* dump = std::getenv("CAPTURE_DUMP")) {
            for (const auto* side : {&result.real, &result.ours}) {
                if (!side->count(dump))
                    continue;
                std::cout << (side == &result.real ? "==== real " : "==== ours ") << dump << "\n";
                for (const auto& [k, v] : side->at(dump))
                    for (const auto& m : v)
                        std::cout << k << " " << m << "\n";
            }
        }
        for (const char* file : run.files) {
            if (!result.real.count(file) || result.real.at(file).empty() || !result.ours.count(file)) {
                report += "\n  " + std::string(file) + ": nothing read, or our server sent nothing";
                continue;
            }
            Comparison c(run, file, result, AllBands());
            const auto differences = c.Differences();
            if (!differences.empty())
                report += "\n  " + std::string(file) + " (run " + run.name + "): " + differences.front().text;
        }
    }
    EXPECT_TRUE(report.empty()) << "first difference per capture:" << report;
}

} // namespace
