#include "RefereeModes.h"

#include "GameState.h"

#include <array>
#include <cstddef>

namespace {

constexpr int kNone = -1;
constexpr int kUnused = -2;

// A test of one character of the text. A text too short for the position
// fails every test.
struct CharTest {
    int index = -1; // -1: no test
    char wanted = 0;
    bool negate = false; // true: the character must differ
};

// One row: first letter, up to two character tests, then either a code
// chosen by the side letter at sideIndex (ours / theirs / neither) or, with
// sideIndex -1, the code in `ours`.
struct RefereeRow {
    char first;
    CharTest a;
    CharTest b;
    int sideIndex;
    int ours;
    int theirs;
    int neither;
};

constexpr CharTest Is(int index, char c) { return {index, c, false}; }
constexpr CharTest IsNot(int index, char c) { return {index, c, true}; }
constexpr CharTest Any() { return {}; }

constexpr std::array<RefereeRow, 17> kRows{{
    {'b', IsNot(1, 'a'), Any(), -1, PM_BeforeKickOff, kUnused, kNone},
    {'b', Is(1, 'a'), Any(), 10, PM_BackPassOurs, PM_BackPassNotOurs, PM_BackPassNotOurs},
    {'c', Any(), Any(), 12, PM_CornerKickOurs, PM_CornerKickTheirs, kNone},
    {'d', Any(), Any(), -1, PM_DropBall, kUnused, kNone},
    {'f', Is(5, 'k'), Is(10, 'f'), 16, PM_FreeKickFaultOurs, PM_FreeKickFaultTheirs, kNone},
    {'f', Is(5, 'k'), IsNot(10, 'f'), 10, PM_FreeKickOurs, PM_FreeKickTheirs, kNone},
    {'g', Is(5, 'k'), Any(), 10, PM_GoalKickOurs, PM_GoalKickTheirs, kNone},
    {'g', Is(5, 'e'), Any(), 18, PM_GoalieCatchOurs, PM_GoalieCatchTheirs, kNone},
    // A goal: T[5] is a side letter, whichever side scored.
    {'g', Any(), Any(), 5, PM_BeforeKickOff, PM_BeforeKickOff, kNone},
    {'h', Any(), Any(), -1, PM_HalfTime, kUnused, kNone},
    {'k', Is(5, 'i'), Any(), 8, PM_KickInOurs, PM_KickInTheirs, kNone},
    {'k', Is(5, 'o'), Any(), 9, PM_KickOffOurs, PM_KickOffTheirs, kNone},
    {'o', Any(), Any(), 8, PM_OffsideOurs, PM_OffsideTheirs, kNone},
    {'p', Any(), Any(), -1, PM_PlayOn, kUnused, kNone},
    {'t', Is(5, 'u'), Any(), -1, PM_TimeUp, kUnused, kNone},
    {'t', Is(5, 'e'), Any(), -1, PM_TimeExtended, kUnused, kNone},
    {'\0', Any(), Any(), -1, kNone, kUnused, kNone},
}};

bool Passes(std::string_view text, const CharTest& test)
{
    if (test.index < 0)
        return true;
    if (static_cast<std::size_t>(test.index) >= text.size())
        return false;
    return (text[static_cast<std::size_t>(test.index)] == test.wanted) != test.negate;
}

} // namespace

int PlayModeFromReferee(std::string_view text, char ourSide, char theirSide)
{
    if (text.empty())
        return kNone;
    for (const RefereeRow& row : kRows) {
        if (row.first != text[0] || !Passes(text, row.a) || !Passes(text, row.b))
            continue;
        if (row.sideIndex < 0)
            return row.ours;
        if (static_cast<std::size_t>(row.sideIndex) >= text.size())
            return kNone;
        char side = text[static_cast<std::size_t>(row.sideIndex)];
        // Before the init reply neither side letter is known.
        if (ourSide != '\0' && side == ourSide)
            return row.ours;
        if (theirSide != '\0' && side == theirSide)
            return row.theirs;
        return row.neither;
    }
    return kNone;
}
