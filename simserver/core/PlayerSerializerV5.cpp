// Versions 5 and 6: the long and the short object names.

#include "Numbers.h"
#include "PlayerSerializerBands.h"

namespace sim {

namespace {

// "(KIND WORDS)", or "(KIND)" without words.
void AppendWords(std::string& out, std::string_view kind, std::string_view words)
{
    // Empty words must not leave a blank before the closing parenthesis: "flag" with "c t" gives
    // "(flag c t)", "Flag" with nothing gives "(Flag)".
    out += '(';
    out += kind;
    if (!words.empty()) {
        out += ' ';
        out += words;
    }
    out += ')';
}

// Writes the values without labels, so a client tells them apart by position and count. The order
// is distance, direction, the two changes, then body and head angle.
void AppendNumbers(std::string& out, const SeenObject& o)
{
    // Without high detail the distance is left out and the direction stands alone: " -5" instead
    // of " 20 -5".
    if (o.high) {
        out += ' ';
        out += FormatNumber(o.dist);
    }
    out += ' ';
    out += std::to_string(o.dir);
    // Close objects and those in low detail end after the direction, even when change or facing
    // values are set.
    if (o.close || !o.high)
        return;
    if (o.hasChanges) {
        out += ' ';
        out += FormatNumber(o.distChg);
        out += ' ';
        out += FormatNumber(o.dirChg);
    }
    if (o.hasFacing) {
        out += ' ';
        out += std::to_string(o.body);
        out += ' ';
        out += std::to_string(o.head);
    }
}

} // namespace

void PlayerSerializerV5::AppendSeen(std::string& out, const SeenObject& o) const
{
    out += " (";
    AppendName(out, o);
    AppendNumbers(out, o);
    // The same condition that lets AppendNumbers go past the direction; a tail after a shorter
    // list would be read as one of the missing numbers.
    if (o.kind == SeenObject::Kind::Player && !o.close && o.high)
        AppendPlayerTail(out, o);
    out += ')';
}

// A close object gets a capitalised kind and loses its words, so it is known by kind but not by
// identity. Lines have no close form.
void PlayerSerializerV5::AppendName(std::string& out, const SeenObject& o) const
{
    using Kind = SeenObject::Kind;
    switch (o.kind) {
    case Kind::Flag: AppendWords(out, o.close ? "Flag" : "flag", o.close ? std::string_view() : o.name); return;
    case Kind::Goal: AppendWords(out, o.close ? "Goal" : "goal", o.close ? std::string_view() : o.name); return;
    case Kind::Ball: out += o.close ? "(Ball)" : "(ball)"; return;
    case Kind::Line: AppendWords(out, "line", o.name); return;
    case Kind::Player:
        if (o.close) {
            out += "(Player)";
            return;
        }
        out += "(player";
        // The number is nested under the team, so a player of unknown team shows no number either.
        // The steps are "(player)", "(player Reds)" and "(player Reds 3)"; unum 0 means the number
        // is not known.
        if (!o.team.empty()) {
            out += ' ';
            out += o.team;
            if (o.unum != 0) {
                out += ' ';
                out += std::to_string(o.unum);
            }
        }
        out += ')';
        return;
    }
}

std::string PlayerSerializerV5::HearSelf(int time, std::string_view message) const
{
    return "(hear " + std::to_string(time) + " self " + std::string(message) + ")";
}

// Team and number are accepted for the sake of later bands and dropped here; the listener learns
// only the direction.
std::string PlayerSerializerV5::HearPlayer(int time, int dir, bool, int, std::string_view message) const
{
    return "(hear " + std::to_string(time) + " " + std::to_string(dir) + " " + std::string(message) + ")";
}

void PlayerSerializerV5::AppendStamina(std::string& out, const PlayerBody& p) const
{
    out += "(stamina " + FormatNumber(p.stamina) + " " + FormatNumber(p.effort) + ")";
}

void PlayerSerializerV5::AppendSpeed(std::string& out, const PlayerBody& p) const
{
    // Speed is the length of the velocity, brought to steps of 0.01 before it is formatted.
    out += "(speed " + FormatNumber(Quantize(p.vel.Length(), 0.01)) + ")";
}

void PlayerSerializerV5::AppendCounts(std::string& out, const PlayerBody& p) const
{
    out += " (kick " + std::to_string(p.counts.kick) + ")";
    out += " (dash " + std::to_string(p.counts.dash) + ")";
    out += " (turn " + std::to_string(p.counts.turn) + ")";
    out += " (say " + std::to_string(p.counts.say) + ")";
    out += " (turn_neck " + std::to_string(p.counts.turnNeck) + ")";
}

void PlayerSerializerV6::AppendSpeed(std::string& out, const PlayerBody& p) const
{
    const double head = p.body + p.neck;
    // The direction is relative to the head, which is body plus neck. The raw difference can
    // exceed a full turn: velocity at -170 with body 170 and neck 30 gives -370, the same
    // direction as -10, hence the normalising before rounding.
    const int dir = RoundInt(NormalizeAngle(p.vel.AngleDeg() - head));
    out += "(speed " + FormatNumber(Quantize(p.vel.Length(), 0.01)) + " " + std::to_string(dir) + ")";
}

void PlayerSerializerV6::AppendName(std::string& out, const SeenObject& o) const
{
    using Kind = SeenObject::Kind;
    switch (o.kind) {
    case Kind::Flag: AppendWords(out, o.close ? "F" : "f", o.close ? std::string_view() : o.name); return;
    case Kind::Goal: AppendWords(out, o.close ? "G" : "g", o.close ? std::string_view() : o.name); return;
    case Kind::Ball: out += o.close ? "(B)" : "(b)"; return;
    case Kind::Line: AppendWords(out, "l", o.name); return;
    case Kind::Player:
        if (o.close) {
            out += "(P)";
            return;
        }
        out += "(p";
        if (!o.team.empty()) {
            out += " \"";
            out += o.team;
            out += '"';
            if (o.unum != 0) {
                out += ' ';
                out += std::to_string(o.unum);
                // Reached only when team and number are both written, so the marker cannot appear
                // on a partly identified player.
                if (o.goalie)
                    out += " goalie";
            }
        }
        out += ')';
        return;
    }
}

} // namespace sim
