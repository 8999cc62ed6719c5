/*
 * Turns the text of one show expression into a MatchState in a single forward pass. ParseShow
 * clears the info and trims the text's end, then a ShowReader walks a TextCursor over it, telling
 * objects from plain groups by a second opening parenthesis. The sub-readers are entered with
 * their first parenthesis already taken and consume up to their closing one. The first failure
 * ends the pass with a reason and a column, and what was already written to the state stays there.
 */
#include "ShowParser.h"

#include "TextCursor.h"

namespace fv {

namespace {

// Lives for one parse: it holds references to the caller's state, info and error, so these must
// outlive it.
class ShowReader {
public:
    ShowReader(std::string_view text, MatchState& out, ShowParseInfo& info, std::string& error)
        : c_(text), out_(out), info_(info), error_(error)
    {}

    bool Read()
    {
        std::string_view word;
        if (!c_.Take('(') || !c_.Word(word) || word != "show")
            return Fail("not a show expression");
        if (!c_.ReadInt(out_.time))
            return Fail("no time after show");
        // Slots must be emptied first because the text may leave players out, and a reused state
        // would keep the old ones. Mode and team are left alone, so they carry over when their
        // groups are absent.
        for (auto& p : out_.players)
            p = PlayerState{};
        out_.ball = BallState{};
        bool ball = false;
        // Objects and groups may come in any order. Each turn takes a '(' or leaves the loop, so
        // it cannot stall.
        for (;;) {
            const char next = c_.Peek();
            if (next == ')') {
                c_.Take(')');
                break;
            }
            if (next == '\0')
                return Fail("truncated (the text ends inside the show)");
            if (!c_.Take('('))
                return Fail("unexpected text");
            // One '(' is already taken; a second means an object such as ((b) ...), otherwise a
            // group such as (pm ...).
            if (c_.Peek() == '(') {
                if (!ReadObject(ball))
                    return false;
            } else if (!ReadGroup()) {
                return false;
            }
        }
        if (c_.Peek() != '\0')
            return Fail("text after the show's closing parenthesis");
        if (!ball)
            return Fail("no ball");
        return true;
    }

private:
    // Returns false so that callers can write return Fail(...). Peek skips blanks first, so the
    // column is that of the next unread character: for "(show x" the cursor stands at offset 6,
    // reported as column 7.
    bool Fail(const char* why)
    {
        // A text that stops inside the show was cut off, whatever was expected there.
        if (c_.Peek() == '\0')
            why = "truncated (the text ends inside the show)";
        error_ = std::string(why) + " at column " + std::to_string(c_.Offset() + 1);
        return false;
    }

    // (pm P), (tm L R SL SR [PL PR]) or a group we pass over; '(' is taken.
    bool ReadGroup()
    {
        std::string_view word;
        if (!c_.Word(word))
            return Fail("empty group");
        if (word == "pm") {
            int mode = 0;
            if (!c_.ReadInt(mode) || !c_.Take(')'))
                return Fail("bad (pm) group");
            out_.mode = mode;
            info_.hadMode = true;
            return true;
        }
        if (word == "tm") {
            std::string_view left, right;
            TeamState& t = out_.team;
            if (!c_.Word(left) || !c_.Word(right) || !c_.ReadInt(t.scoreLeft) || !c_.ReadInt(t.scoreRight))
                return Fail("bad (tm) group");
            // The word null stands for a side without a team and is stored as an empty name.
            t.left = left == "null" ? std::string() : std::string(left);
            t.right = right == "null" ? std::string() : std::string(right);
            // Anything but ')' after the scores must be the two penalty counts. Without them the
            // flag is cleared but the old counts stay, so check hasPenalties before using them.
            t.hasPenalties = c_.Peek() != ')';
            if (t.hasPenalties && (!c_.ReadInt(t.penaltyLeft) || !c_.ReadInt(t.penaltyRight)))
                return Fail("bad (tm) group");
            if (!c_.Take(')'))
                return Fail("bad (tm) group");
            info_.hadTeam = true;
            return true;
        }
        return c_.SkipGroup() || Fail("truncated group");
    }

    // ((b) ...) or ((S U) ...); the first '(' is taken.
    bool ReadObject(bool& ball)
    {
        c_.Take('(');
        std::string_view name;
        if (!c_.Word(name))
            return Fail("object without a name");
        if (name == "b") {
            BallState& b = out_.ball;
            if (!c_.Take(')') || !c_.Read(b.x) || !c_.Read(b.y) || !c_.Read(b.vx) || !c_.Read(b.vy))
                return Fail("bad ball");
            if (!c_.Take(')'))
                return Fail("bad ball");
            ball = true;
            return true;
        }
        if (name != "l" && name != "r")
            return Fail("unknown object");
        int unum = 0;
        if (!c_.ReadInt(unum) || !c_.Take(')'))
            return Fail("bad player name");
        // Filled locally and stored only after the closing parenthesis, so a player that fails
        // halfway never reaches its slot.
        PlayerState p;
        int type = 0;
        if (!c_.ReadInt(type) || !c_.ReadFlags(p.state) || !c_.Read(p.x) || !c_.Read(p.y) || !c_.Read(p.vx) ||
            !c_.Read(p.vy) || !c_.Read(p.body) || !c_.Read(p.neck))
            return Fail("bad player values");
        p.type = static_cast<std::int16_t>(type);
        // The pointing pair is optional; a number where a group or the end could stand means that
        // both values must follow.
        if (c_.Peek() != '(' && c_.Peek() != ')') {
            if (!c_.Read(p.pointX) || !c_.Read(p.pointY))
                return Fail("bad pointing values");
            p.pointing = true;
        }
        while (c_.Peek() == '(') {
            c_.Take('(');
            if (!ReadPlayerGroup(p))
                return false;
        }
        if (!c_.Take(')'))
            return Fail(c_.Peek() == '\0' ? "truncated player" : "bad player");
        // A number outside the range is still parsed in full, but it is neither stored nor
        // counted. It must not reach Slot, whose result is used as an index.
        if (unum >= 1 && unum <= kPlayersPerSide) {
            out_.players[static_cast<std::size_t>(MatchState::Slot(name[0], unum))] = p;
            ++info_.players;
        }
        return true;
    }

    // (v Q W), (s ...), or a group passed over ((fp ...), (c ...), (f ...)).
    bool ReadPlayerGroup(PlayerState& p)
    {
        std::string_view word;
        if (!c_.Word(word))
            return Fail("empty player group");
        if (word == "v") {
            std::string_view quality;
            if (!c_.Word(quality) || !c_.Read(p.viewWidth) || !c_.Take(')'))
                return Fail("bad (v) group");
            // Word fails on an empty word, so quality has a first character here.
            p.viewQuality = quality[0];
            return true;
        }
        if (word == "s") {
            if (!c_.Read(p.stamina) || !c_.Read(p.effort) || !c_.Read(p.recovery))
                return Fail("bad (s) group");
            // Capacity may be missing; the field then keeps its PlayerState default.
            if (c_.Peek() != ')' && !c_.Read(p.capacity))
                return Fail("bad (s) group");
            if (!c_.Take(')'))
                return Fail("bad (s) group");
            return true;
        }
        // The counts are checked to be integers and dropped. If the text ends early, Peek gives
        // '\0' and ReadInt fails, which ends the loop.
        if (word == "c") {
            int count = 0;
            while (c_.Peek() != ')') {
                if (!c_.ReadInt(count))
                    return Fail("bad (c) group");
            }
            c_.Take(')');
            return true;
        }
        return c_.SkipGroup() || Fail("truncated player group");
    }

    TextCursor c_;
    MatchState& out_;
    ShowParseInfo& info_;
    std::string& error_;
};

} // namespace

bool ParseShow(std::string_view text, MatchState& out, ShowParseInfo& info, std::string& error)
{
    info = ShowParseInfo{};
    // Shortens the view from the back only, so the columns in error messages still count from the
    // start of the caller's text.
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    return ShowReader(text, out, info, error).Read();
}

} // namespace fv
