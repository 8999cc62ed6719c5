/*
 * Picks the message writer that fits a client's protocol version and supplies the message forms
 * shared by the writers. Find, ForVersion and FullStateForm all look the version up through BandOf
 * in one table, which points to constant objects that live as long as the program. SenseBody fixes
 * the outer frame of its message and leaves the parts inside to the Append methods.
 */
#include "PlayerSerializer.h"

#include <array>

#include "FullStateSerializer.h"
#include "Numbers.h"
#include "PlayerSerializerBands.h"

namespace sim {

namespace {

const char* WidthText(ViewWidth w)
{
    switch (w) {
    case ViewWidth::Narrow: return "narrow";
    case ViewWidth::Wide: return "wide";
    default: return "normal";
    }
}

std::string CoachName(char side) { return side == 'l' ? "online_coach_left" : "online_coach_right"; }

struct BandEntry {
    double from; // first version of the band
    const PlayerSerializer* serializer;
    const FullStateSerializer* fullState;
};

// The band table below stores addresses of these objects, so one instance of each serves every
// client and nobody owns or deletes it.
const PlayerSerializerV5 kV5;
const PlayerSerializerV6 kV6;
const PlayerSerializerV7 kV7;
const PlayerSerializerV8 kV8;
const PlayerSerializerV12 kV12;
const PlayerSerializerV13 kV13;
const PlayerSerializerV14 kV14;
const PlayerSerializerV18 kV18;

// Versions 5 and 6 get the oldest fullstate form, that of version 7.
const FullStateSerializerV7 kFullStateV7;
const FullStateSerializerV8 kFullStateV8;
const FullStateSerializerV13 kFullStateV13;
const FullStateSerializerV14 kFullStateV14;
const FullStateSerializerV18 kFullStateV18;

// Newest first; versions from 5 up to (not including) kEndVersion are served.
const std::array<BandEntry, 8> kBands = {{
    {18.0, &kV18, &kFullStateV18},
    {14.0, &kV14, &kFullStateV14},
    {13.0, &kV13, &kFullStateV13},
    {12.0, &kV12, &kFullStateV8},
    {8.0, &kV8, &kFullStateV8},
    {7.0, &kV7, &kFullStateV7},
    {6.0, &kV6, &kFullStateV7},
    {5.0, &kV5, &kFullStateV7},
}};
// Exclusive bound: 19.9 still gets the entry that starts at 18, while 20.0 gets none.
constexpr double kEndVersion = 20.0;

} // namespace

namespace {

// Takes the first entry whose start is not above the version, which is right only while the table
// runs from newest to oldest. Version 9 passes over 18, 14, 13 and 12 and stops at 8; version 4
// finds nothing.
const BandEntry* BandOf(double version)
{
    // Written as a negation so that a NaN version is refused too.
    if (!(version < kEndVersion))
        return nullptr;
    for (const BandEntry& b : kBands)
        if (version >= b.from)
            return &b;
    return nullptr;
}

} // namespace

// Gives nullptr for a version outside the bands, which lets a caller refuse the client.
const PlayerSerializer* PlayerSerializer::Find(double version)
{
    const BandEntry* b = BandOf(version);
    return b != nullptr ? b->serializer : nullptr;
}

const FullStateSerializer& PlayerSerializer::FullStateForm(double version)
{
    const BandEntry* b = BandOf(version);
    return b != nullptr ? *b->fullState : kFullStateV7;
}

// Unlike Find, this always yields a writer: a version outside the bands gets the oldest one, even
// when it is too new.
const PlayerSerializer& PlayerSerializer::ForVersion(double version)
{
    const PlayerSerializer* s = Find(version);
    return s != nullptr ? *s : kV5;
}

int PlayerSerializer::Direction(double deg) const { return TruncateInt(deg); }

std::string PlayerSerializer::InitReply(char side, int unum, PlayMode mode) const
{
    return std::string("(init ") + side + " " + std::to_string(unum) + " " + std::string(PlayModeText(mode)) + ")";
}

std::string PlayerSerializer::ReconnectReply(char side, PlayMode mode) const
{
    return std::string("(reconnect ") + side + " " + std::string(PlayModeText(mode)) + ")";
}

std::string PlayerSerializer::SenseBody(int time, long step, const PlayerBody& p) const
{
    std::string s = "(sense_body " + std::to_string(time) + " (view_mode ";
    s += p.highQuality ? "high " : "low ";
    s += WidthText(p.viewWidth);
    s += ") ";
    AppendStamina(s, p);
    s += ' ';
    AppendSpeed(s, p);
    s += " (head_angle " + std::to_string(TruncateInt(p.neck)) + ")";
    // No blank is added before this call or the next, so the text they append has to bring its
    // own.
    AppendCounts(s, p);
    AppendState(s, step, p);
    s += ')';
    return s;
}

// Adds nothing in this basic form. SenseBody calls it after the counts and before the last
// parenthesis, so extra fields would land there.
void PlayerSerializer::AppendState(std::string&, long, const PlayerBody&) const {}

std::string PlayerSerializer::HearReferee(int time, std::string_view text) const
{
    return "(hear " + std::to_string(time) + " referee " + std::string(text) + ")";
}

// This basic form ignores its arguments and returns an empty string, so it has no text to send.
std::string PlayerSerializer::HearPartial(int, bool, int) const { return std::string(); }

std::string PlayerSerializer::HearCoachFreeform(int time, char coachSide, std::string_view text) const
{
    return "(hear " + std::to_string(time) + " " + CoachName(coachSide) + " (freeform \"" + std::string(text) + "\"))";
}

std::string PlayerSerializer::HearCoachUnsupported(int time, char coachSide) const
{
    return "(hear " + std::to_string(time) + " " + CoachName(coachSide) + " (unsupported_clang))";
}

std::string PlayerSerializer::Score(int time, int ours, int theirs) const
{
    return "(score " + std::to_string(time) + " " + std::to_string(ours) + " " + std::to_string(theirs) + ")";
}

std::string PlayerSerializer::TypeChanged(int unum, int type)
{
    return "(change_player_type " + std::to_string(unum) + " " + std::to_string(type) + ")";
}

// Carries the player's number but not the new type, so the receiver learns only that the type
// changed.
std::string PlayerSerializer::TypeChanged(int unum) { return "(change_player_type " + std::to_string(unum) + ")"; }

} // namespace sim
