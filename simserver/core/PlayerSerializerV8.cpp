// Versions 8 to 17: body state groups, hear with the speaker's team,
// pointing and tackling (and from 13 kicking) players in see.

#include <algorithm>

#include "Numbers.h"
#include "PlayerSerializerBands.h"

namespace sim {

namespace {

// Turns an absolute step into steps remaining, never below zero: until 120 at step 100 gives 20,
// at step 130 gives 0.
long Left(long until, long step) { return std::max(0L, until - step); }

} // namespace

std::string PlayerSerializerV8::HearPlayer(int time, int dir, bool teammate, int unum, std::string_view message) const
{
    std::string s = "(hear " + std::to_string(time) + " " + std::to_string(dir);
    // The number is given for teammates only: "our 7" against a bare "opp", so an opponent's
    // number is not disclosed.
    s += teammate ? " our " + std::to_string(unum) : std::string(" opp");
    s += " \"" + std::string(message) + "\")";
    return s;
}

// Follows the full form up to the team but leaves out direction and message, as in "(hear 120 our
// 7)" or "(hear 120 opp)".
std::string PlayerSerializerV8::HearPartial(int time, bool teammate, int unum) const
{
    return "(hear " + std::to_string(time) + (teammate ? " our " + std::to_string(unum) : std::string(" opp")) + ")";
}

// Writes three groups in fixed order, arm, focus and tackle. Later bands append after them, so a
// new group belongs in an override and not in between.
void PlayerSerializerV8::AppendState(std::string& out, long step, const PlayerBody& p) const
{
    const ArmState& arm = p.arm;
    out += " (arm (movable " + std::to_string(Left(arm.movableStep, step)) + ") (expires " +
           std::to_string(Left(arm.expiresStep, step)) + ") (target ";
    // The target is stored as a point on the pitch and converted to distance and direction from
    // the player's present position and head, so the values change as the player moves or turns.
    // An arm that is not pointing still fills both places with "0 0".
    if (arm.Pointing(step)) {
        const Vector2 rel = arm.target - p.pos;
        out += FormatNumber(Quantize(rel.Length(), 0.1)) + " " +
               std::to_string(RoundInt(NormalizeAngle(rel.AngleDeg() - (p.body + p.neck))));
    } else {
        out += "0 0";
    }
    out += ") (count " + std::to_string(p.counts.pointTo) + "))";
    out += " (focus (target ";
    // Side 0 marks no attention target; otherwise side and number are written, as in "l 7".
    if (p.attention.side == 0)
        out += "none";
    else
        out += std::string(1, p.attention.side) + " " + std::to_string(p.attention.unum);
    out += ") (count " + std::to_string(p.counts.attentionTo) + "))";
    out += " (tackle (expires " + std::to_string(Left(p.tackleUntilStep, step)) + ") (count " +
           std::to_string(p.counts.tackle) + "))";
}

void PlayerSerializerV8::AppendPlayerTail(std::string& out, const SeenObject& o) const
{
    if (o.pointing) {
        out += ' ';
        out += std::to_string(o.pointDir);
    }
    if (o.tackling)
        out += " t";
}

void PlayerSerializerV12::AppendState(std::string& out, long step, const PlayerBody& p) const
{
    PlayerSerializerV8::AppendState(out, step, p);
    const Collisions& c = p.collisions;
    // "none" stands in place of the list; otherwise ball, player and post can appear together, in
    // that order.
    if (!c.Any()) {
        out += " (collision none)";
        return;
    }
    out += " (collision";
    if (c.ball)
        out += " (ball)";
    if (c.player)
        out += " (player)";
    if (c.post)
        out += " (post)";
    out += ')';
}

void PlayerSerializerV13::AppendStamina(std::string& out, const PlayerBody& p) const
{
    out += "(stamina " + FormatNumber(p.stamina) + " " + FormatNumber(p.effort) + " " + FormatNumber(p.capacity) + ")";
}

// Pointing is independent of the flags, but tackling hides kicking: a player doing both is shown
// with "t" only.
void PlayerSerializerV13::AppendPlayerTail(std::string& out, const SeenObject& o) const
{
    if (o.pointing) {
        out += ' ';
        out += std::to_string(o.pointDir);
    }
    if (o.tackling)
        out += " t";
    else if (o.kicking)
        out += " k";
}

void PlayerSerializerV14::AppendState(std::string& out, long step, const PlayerBody& p) const
{
    PlayerSerializerV13::AppendState(out, step, p);
    // Red is tested first and anything that is neither red nor yellow becomes "none", so the group
    // has a value in every case.
    const char* card = p.card == Card::Red ? "red" : p.card == Card::Yellow ? "yellow" : "none";
    out += " (foul (charged " + std::to_string(p.foulCharged) + ") (card " + card + "))";
}

} // namespace sim
