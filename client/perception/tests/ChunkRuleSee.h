#pragma once
// The see rule written out over chunks, through the parser's public
// operations: clear, the time from the head, then every chunk from a "(("
// to the next (searched one character on) through ParseObject. ParseSee
// fills the object record of the server's form in one pass of its own,
// the object readers fill it from tokens, and one store writes both; the
// world model must end exactly as this leaves it. The agreement test and
// the fuzz target hold it to that.
#include "CMessageParser.h"
#include "CWorldModel.h"
#include "NumberReading.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace chunk_rule {

inline void ReferenceSee(CMessageParser& parser, std::string_view text)
{
    parser.ClearSeen();
    std::size_t start = text.find("((");
    if (start == std::string_view::npos)
        return;
    TokenList head;
    if (CMessageParser::Tokenize(head, text.substr(0, start)) >= 2)
        parser.worldRef->game.seeTime = ReadInt(head[1]);
    for (;;) {
        const std::size_t next = text.find("((", start + 1);
        if (next == std::string_view::npos) {
            parser.ParseObject(text.substr(start));
            return;
        }
        parser.ParseObject(text.substr(start, next - start));
        start = next;
    }
}

// The fields in which the two models differ (values compared bit for bit),
// or "" when they agree.
inline std::string Difference(const CWorldModel& a, const CWorldModel& b)
{
    std::string out;
    const auto same = [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    };
    const auto record = [&](const char* what, std::size_t i, bool agree) {
        if (!agree)
            out += std::string(what) + '[' + std::to_string(i) + "] ";
    };
    const SeenBall& x = a.ball;
    const SeenBall& y = b.ball;
    record("ball", 0,
           x.seen == y.seen && same(x.distance, y.distance) && same(x.direction, y.direction) &&
               same(x.distanceChange, y.distanceChange) && same(x.directionChange, y.directionChange));
    record("line", 0,
           a.line.side == b.line.side && same(a.line.distance, b.line.distance) &&
               same(a.line.direction, b.line.direction));
    for (std::size_t i = 0; i < a.goals.size(); ++i) {
        const SeenGoal& g = a.goals[i];
        const SeenGoal& h = b.goals[i];
        record("goal", i,
               g.side == h.side && g.seen == h.seen && same(g.distance, h.distance) && same(g.direction, h.direction) &&
                   same(g.distanceChange, h.distanceChange) && same(g.directionChange, h.directionChange));
    }
    for (std::size_t i = 0; i < a.flags.size(); ++i) {
        const SeenFlag& f = a.flags[i];
        const SeenFlag& h = b.flags[i];
        record("flag", i,
               f.seen == h.seen && same(f.distance, h.distance) && same(f.direction, h.direction) &&
                   same(f.distanceChange, h.distanceChange) && same(f.directionChange, h.directionChange));
    }
    for (std::size_t i = 0; i < a.players.size(); ++i) {
        const SeenPlayer& p = a.players[i];
        const SeenPlayer& q = b.players[i];
        record("player", i,
               p.team == q.team && p.uniformNumber == q.uniformNumber && p.teammate == q.teammate &&
                   p.opponent == q.opponent && p.goalie == q.goalie && p.seen == q.seen &&
                   same(p.bodyDirection, q.bodyDirection) && same(p.headDirection, q.headDirection) &&
                   same(p.distance, q.distance) && same(p.direction, q.direction) &&
                   same(p.distanceChange, q.distanceChange) && same(p.directionChange, q.directionChange));
    }
    record("seeTime", 0, a.game.seeTime == b.game.seeTime);
    return out;
}

} // namespace chunk_rule
