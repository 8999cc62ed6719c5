// Versions 5 and 6: the long and the short object names.

#include "Numbers.h"
#include "PlayerSerializerBands.h"

namespace sim {

namespace {

void AppendNumbers(std::string& out, const SeenObject& o) {
    if (o.high) {
        out += ' ';
        out += FormatNumber(o.dist);
    }
    out += ' ';
    out += std::to_string(o.dir);
    if (o.close || !o.high) return;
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

}  // namespace

void PlayerSerializerV5::AppendSeen(std::string& out, const SeenObject& o) const {
    out += " (";
    AppendName(out, o);
    AppendNumbers(out, o);
    if (o.kind == SeenObject::Kind::Player && !o.close && o.high) AppendPlayerTail(out, o);
    out += ')';
}

void PlayerSerializerV5::AppendName(std::string& out, const SeenObject& o) const {
    using Kind = SeenObject::Kind;
    switch (o.kind) {
        case Kind::Flag: out += o.close ? "(Flag)" : "(flag " + std::string(o.name) + ")"; return;
        case Kind::Goal: out += o.close ? "(Goal)" : "(goal " + std::string(o.name) + ")"; return;
        case Kind::Ball: out += o.close ? "(Ball)" : "(ball)"; return;
        case Kind::Line: out += "(line " + std::string(o.name) + ")"; return;
        case Kind::Player:
            if (o.close) out += "(Player)";
            else if (o.team.empty()) out += "(player)";
            else if (o.unum == 0) out += "(player " + std::string(o.team) + ")";
            else out += "(player " + std::string(o.team) + " " + std::to_string(o.unum) + ")";
            return;
    }
}

std::string PlayerSerializerV5::HearSelf(int time, std::string_view message) const {
    return "(hear " + std::to_string(time) + " self " + std::string(message) + ")";
}

std::string PlayerSerializerV5::HearPlayer(int time, int dir, bool, int, std::string_view message) const {
    return "(hear " + std::to_string(time) + " " + std::to_string(dir) + " " + std::string(message) + ")";
}

void PlayerSerializerV5::AppendStamina(std::string& out, const PlayerBody& p) const {
    out += "(stamina " + FormatNumber(p.stamina) + " " + FormatNumber(p.effort) + ")";
}

void PlayerSerializerV5::AppendSpeed(std::string& out, const PlayerBody& p) const {
    out += "(speed " + FormatNumber(Quantize(p.vel.Length(), 0.01)) + ")";
}

void PlayerSerializerV5::AppendCounts(std::string& out, const PlayerBody& p) const {
    out += " (kick " + std::to_string(p.counts.kick) + ")";
    out += " (dash " + std::to_string(p.counts.dash) + ")";
    out += " (turn " + std::to_string(p.counts.turn) + ")";
    out += " (say " + std::to_string(p.counts.say) + ")";
    out += " (turn_neck " + std::to_string(p.counts.turnNeck) + ")";
}

void PlayerSerializerV6::AppendSpeed(std::string& out, const PlayerBody& p) const {
    const double head = p.body + p.neck;
    const int dir = RoundInt(NormalizeAngle(p.vel.AngleDeg() - head));
    out += "(speed " + FormatNumber(Quantize(p.vel.Length(), 0.01)) + " " + std::to_string(dir) + ")";
}

void PlayerSerializerV6::AppendName(std::string& out, const SeenObject& o) const {
    using Kind = SeenObject::Kind;
    switch (o.kind) {
        case Kind::Flag: out += o.close ? "(F)" : "(f " + std::string(o.name) + ")"; return;
        case Kind::Goal: out += o.close ? "(G)" : "(g " + std::string(o.name) + ")"; return;
        case Kind::Ball: out += o.close ? "(B)" : "(b)"; return;
        case Kind::Line: out += "(l " + std::string(o.name) + ")"; return;
        case Kind::Player:
            if (o.close) out += "(P)";
            else if (o.team.empty()) out += "(p)";
            else if (o.unum == 0) out += "(p \"" + std::string(o.team) + "\")";
            else {
                out += "(p \"" + std::string(o.team) + "\" " + std::to_string(o.unum);
                if (o.goalie) out += " goalie";
                out += ')';
            }
            return;
    }
}

}  // namespace sim
