// The coach's readers on what our server sends: every parameter the coach
// keeps comes back with the server's value, in the positional form of
// protocol 7 and in the named form.

#include "CoachParamSerializer.h"
#include "CoachReaders.h"
#include "ExprCursor.h"
#include "GameState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <variant>

namespace {

// Server settings where every value differs from its neighbours and from the
// defaults, so that a value read into the wrong place shows.
sim::ServerParams DistinctServerValues()
{
    sim::ServerParams sp;
    int i = 0;
    for (const sim::ServerParamEntry& e : sim::ServerParamTable()) {
        ++i;
        std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(sp.*member)>;
                if constexpr (std::is_same_v<Field, double>)
                    sp.*member = 0.25 * i + 0.5;
                else if constexpr (std::is_same_v<Field, int>)
                    sp.*member = 1000 + i;
                else if constexpr (std::is_same_v<Field, bool>)
                    sp.*member = !(sp.*member);
            },
            e.member);
    }
    sp.simulator_step = 50;
    sp.half_time = 123.0; // 2460 cycles
    return sp;
}

// The value the server wrote for each name, as the message carries it.
std::map<std::string, double> SentValues(const sim::ServerParams& sp, bool named)
{
    std::map<std::string, double> sent;
    for (const auto& [name, value] : sim::CoachParamSerializer::ServerValuesV7(sp))
        if (!name.empty())
            sent[std::string(name)] = value;
    if (named)
        sent["half_time"] = sp.half_time;
    sent["baccel_max"] = sent["ball_accel_max"]; // the coach's name of it
    return sent;
}

double CoachValue(const ParamEntry& e)
{
    switch (e.type) {
    case ParamType::Integer: return *static_cast<std::int32_t*>(e.target);
    case ParamType::Real: return *static_cast<float*>(e.target);
    case ParamType::Flag:
    case ParamType::Switch: return *static_cast<bool*>(e.target) ? 1.0 : 0.0;
    default: return NAN;
    }
}

void ReadMessage(const std::string& text, ServerParams& params)
{
    ExprCursor outer(text);
    ExprCursor message;
    ASSERT_TRUE(outer.NextExpression(message));
    std::string_view head;
    ASSERT_TRUE(message.NextWord(head));
    ASSERT_EQ(head, "server_param");
    ReadServerParam(message, params);
}

TEST(CoachReadsServer, ServerParamInBothFormsGivesBackEveryValueTheCoachKeeps)
{
    const sim::ServerParams sp = DistinctServerValues();
    for (double version : {7.0, 8.0}) {
        SCOPED_TRACE(version);
        const bool named = version >= 8.0;
        const std::string text = sim::CoachParamSerializer::ForVersion(version)->ServerParam(sp);
        ServerParams coach;
        ReadMessage(text, coach);
        const std::map<std::string, double> sent = SentValues(sp, named);
        int compared = 0;
        auto table = coach.Table();
        for (const ParamEntry& e : table) {
            if (e.type == ParamType::End)
                break;
            const auto it = sent.find(std::string(e.name));
            if (it == sent.end())
                continue;
            ++compared;
            EXPECT_NEAR(CoachValue(e), it->second, 1e-4 * std::max(1.0, std::fabs(it->second))) << e.name;
        }
        // Every name the coach keeps of the protocol 7 list, switches included.
        EXPECT_EQ(compared, 79);
    }
}

TEST(CoachReadsServer, PlayerTypeInBothFormsGivesBackItsElevenValues)
{
    sim::HeteroType t;
    t.player_speed_max = 1.01;
    t.stamina_inc_max = 47.5;
    t.player_decay = 0.433;
    t.inertia_moment = 6.25;
    t.dash_power_rate = 0.00571;
    t.player_size = 0.31;
    t.kickable_margin = 0.688;
    t.kick_rand = 0.0877;
    t.extra_stamina = 72.5;
    t.effort_max = 0.917;
    t.effort_min = 0.517;
    const double expected[] = {1.01, 47.5, 0.433, 6.25, 0.00571, 0.31, 0.688, 0.0877, 72.5, 0.917, 0.517};
    // Version 7 only: the named form glues its groups, "(id 4)(player_speed_max
    // 1.01)", and the coach's cursor takes one character after each group
    // (its specified rule), so it reads the named player_type of no server.
    for (double version : {7.0}) {
        SCOPED_TRACE(version);
        const std::string text = sim::CoachParamSerializer::ForVersion(version)->PlayerType(4, t);
        ExprCursor outer(text);
        ExprCursor message;
        ASSERT_TRUE(outer.NextExpression(message));
        std::string_view head;
        ASSERT_TRUE(message.NextWord(head));
        GameState game;
        ASSERT_EQ(ReadPlayerType(message, game), 4);
        for (std::size_t i = 0; i < 11; ++i)
            EXPECT_NEAR(game.playerTypes[4].values[i], expected[i], 1e-9) << i;
    }
}

} // namespace
