/*
 * Feeds whole server messages to the reader functions and checks what they leave in ServerParams
 * or GameState. A Message strips the outer parentheses and the first word, then hands its cursor
 * to the reader under test. Several cases start from preset or earlier values, because what a
 * reader leaves alone matters as much as what it sets.
 */
#include "CoachReaders.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The inside of a message, positioned after its first word.
struct Message {
    // Declared before outer, because members are initialised in this order and outer is built from
    // the stored text.
    std::string text;
    ExprCursor outer, cursor;
    explicit Message(std::string t) : text(std::move(t)), outer(text)
    {
        outer.NextExpression(cursor);
        // The message name is read and dropped, so a reader starts at the first argument.
        std::string_view word;
        cursor.NextWord(word);
    }
};

// The order is that of the values array in a player type record: index 0 is player_speed_max, 2 is
// player_decay and 10 is effort_min.
const std::string kTypeNames[] = {"player_speed_max", "stamina_inc_max", "player_decay",    "inertia_moment",
                                  "dash_power_rate",  "player_size",     "kickable_margin", "kick_rand",
                                  "extra_stamina",    "effort_max",      "effort_min"};

// Gives parameter i the value first + i, so a value in the wrong slot is noticed. With first = 1,
// the speed is 1, the decay 3 and effort_min 11.
std::string GroupedType(int id, double first)
{
    std::string text = "(player_type (id " + std::to_string(id) + ")";
    for (int i = 0; i < 11; ++i)
        text += " (" + kTypeNames[i] + " " + std::to_string(first + i) + ")";
    return text + ")";
}

} // namespace

TEST(CoachServerParam, NamedGroupsSetTheirValues)
{
    ServerParams params;
    // The unknown name in the middle must not stop the groups after it from being read.
    Message m("(server_param (goal_width 14.5) (half_time 30) (no_such_param 5) (use_offside off) "
              "(verbose on) (text_log_dir /tmp/x) (coach_w_referee on))");
    ReadServerParam(m.cursor, params);
    EXPECT_FLOAT_EQ(params.goal_width, 14.5f);
    EXPECT_EQ(params.half_time, 30);
    EXPECT_FALSE(params.use_offside);
    EXPECT_TRUE(params.verbose); // the later entry of the name, a flag
    EXPECT_EQ(params.text_log_dir, "/tmp/x");
    EXPECT_FALSE(params.coach_w_referee); // "on)" is not "on"
}

TEST(CoachServerParam, PositionalVersion7FormSetsTheSameValues)
{
    ServerParams params;
    // Preset to false, so the true expected below can only come from the message.
    params.use_offside = false;
    Message m(fixtures::kServerParamV7);
    ReadServerParam(m.cursor, params);
    EXPECT_FLOAT_EQ(params.goal_width, 14.02f);
    EXPECT_FLOAT_EQ(params.inertia_moment, 5.0f);
    EXPECT_FLOAT_EQ(params.player_speed_max, 1.05f);
    EXPECT_FLOAT_EQ(params.stamina_max, 8000.0f);
    EXPECT_FLOAT_EQ(params.baccel_max, 2.7f);
    EXPECT_FLOAT_EQ(params.minpower, -100.0f);
    EXPECT_FLOAT_EQ(params.catchable_area_l, 1.2f);
    EXPECT_EQ(params.goalie_max_moves, 2);
    EXPECT_EQ(params.half_time, 3000);
    EXPECT_EQ(params.sense_body_step, 100);
    EXPECT_TRUE(params.use_offside);
    EXPECT_FLOAT_EQ(params.offside_kick_margin, 9.15f);
    EXPECT_FLOAT_EQ(params.quantize_step_l, 0.01f);
    EXPECT_FALSE(params.coach);
    EXPECT_EQ(params.send_vi_step, 100);
    EXPECT_EQ(params.drop_ball_time, 100);

    ServerParams shortParams; // a cut message sets what it holds
    Message cut("(server_param 13 5)");
    ReadServerParam(cut.cursor, shortParams);
    EXPECT_FLOAT_EQ(shortParams.goal_width, 13.0f);
    // The message ends after two values, so player_size still has its default.
    EXPECT_FLOAT_EQ(shortParams.player_size, 0.3f);
}

TEST(CoachPlayerType, BothFormsFillTheRecordOfTheirId)
{
    struct Case {
        std::string text;
        int id;
        double speedMax, decay, effortMin;
    } cases[] = {
        {fixtures::kPlayerType0V7, 0, 1.05, 0.4, 0.6},
        {fixtures::kPlayerType1V7, 1, 1.05, 0.489837, 0.435946},
        {GroupedType(6, 1.0), 6, 1.0, 3.0, 11.0},
    };
    // A new GameState each time keeps one form from passing on values filled in by the other.
    for (const Case& c : cases) {
        GameState game;
        Message m(c.text);
        EXPECT_EQ(ReadPlayerType(m.cursor, game), c.id);
        const auto& values = game.playerTypes[static_cast<std::size_t>(c.id)].values;
        EXPECT_NEAR(values[0], c.speedMax, 1e-9);
        EXPECT_NEAR(values[2], c.decay, 1e-9);
        EXPECT_NEAR(values[10], c.effortMin, 1e-9);
    }
}

TEST(CoachPlayerType, IdsWithoutARecordAndShortMessagesTouchNothingElse)
{
    GameState game;
    // Records exist for the ids 0 to 6. Id 7 is the first without one, and must not be turned into
    // 6.
    for (const char* text : {"(player_type 7 1 2 3 4 5 6 7 8 9 10 11)", "(player_type 17 1 2 3)",
                             "(player_type -1 1 2 3)", "(player_type (id 9) (player_speed_max 9))"}) {
        Message m(text);
        EXPECT_NE(ReadPlayerType(m.cursor, game), 6) << text;
    }
    for (const auto& record : game.playerTypes)
        EXPECT_EQ(record.values[0], 0.0);

    Message none("(player_type)");
    EXPECT_EQ(ReadPlayerType(none.cursor, game), -1);

    Message partial("(player_type (id 2) (player_speed_max 1.1) (stamina_inc_max 50))");
    // Sets indexes 0 and 1 only; index 5, player_size, gets a value beforehand to show that it
    // survives.
    game.playerTypes[2].values[5] = 0.3;
    EXPECT_EQ(ReadPlayerType(partial.cursor, game), 2);
    EXPECT_DOUBLE_EQ(game.playerTypes[2].values[1], 50.0);
    EXPECT_DOUBLE_EQ(game.playerTypes[2].values[5], 0.3); // missing groups leave values as they were
}

TEST(CoachVisual, SeeGlobalFillsBallGoalsAndPlayersByTeamName)
{
    GameState game;
    // The name decides the filing: players called "Reds" go to teams[0] and the others to
    // teams[1]. The goals go by their letter instead, l to teams[0] and r to teams[1].
    game.teams[0].name = "Reds";
    Message m(fixtures::kSeeGlobal);
    ReadVisual(m.cursor, game);
    EXPECT_EQ(game.time, 0);
    EXPECT_FLOAT_EQ(game.teams[1].objects[TeamRecord::kGoal].x, 52.5f);
    EXPECT_FLOAT_EQ(game.teams[0].objects[TeamRecord::kGoal].x, -52.5f);
    EXPECT_FLOAT_EQ(game.teams[0].objects[1].x, -14.0f);
    EXPECT_FLOAT_EQ(game.teams[0].objects[1].y, -3.0f);
    EXPECT_FLOAT_EQ(game.teams[0].objects[2].x, -5.0f);
    EXPECT_FLOAT_EQ(game.teams[1].objects[4].x, 25.0f);
    // 200 is the starting coordinate of an object no message has placed.
    EXPECT_FLOAT_EQ(game.teams[1].objects[1].x, 200.0f); // never seen

    // The ball carries x, y, vx and vy. The player adds body, neck and pointing directions, and
    // the closing t sets marker.
    Message later("(see_global 17 ((b) 1.5 -2 0.3 -0.4) ((p \"Reds\" 3) 1 2 0.5 0.6 45 -30 12.5 t))");
    ReadVisual(later.cursor, game);
    EXPECT_EQ(game.time, 17);
    EXPECT_FLOAT_EQ(game.ball.x, 1.5f);
    EXPECT_FLOAT_EQ(game.ball.vy, -0.4f);
    const ObjectRecord& p3 = game.teams[0].objects[3];
    EXPECT_FLOAT_EQ(p3.vx, 0.5f);
    EXPECT_DOUBLE_EQ(p3.bodyDir, 45.0);
    EXPECT_DOUBLE_EQ(p3.neckDir, -30.0);
    EXPECT_DOUBLE_EQ(p3.pointDir, 12.5);
    EXPECT_TRUE(p3.marker);
}

TEST(CoachVisual, BeforeTeamNamesEveryPlayerIsFiledUnderTheSecondTeam)
{
    GameState game;
    Message m(fixtures::kSeeGlobal);
    ReadVisual(m.cursor, game);
    // "Reds" 1 lands here as no team name matches yet. Players of both teams with the same number
    // would share this slot.
    EXPECT_FLOAT_EQ(game.teams[1].objects[1].x, -14.0f);
    EXPECT_FLOAT_EQ(game.teams[0].objects[1].x, 200.0f);
}

TEST(CoachVisual, UniformNumbersOutsideOneToElevenAndUnknownObjectsAreSkipped)
{
    GameState game;
    // A snapshot of the untouched state, to compare with after the message.
    const GameState before = game;
    Message m("(see_global 3 ((p \"X\" 0) 1 1 1 1 1 1) ((p \"X\" 12) 2 2 2 2 2 2) ((p \"X\" 99) 3 3 3 3 3 3) "
              "((p \"X\" -4) 4 4 4 4 4 4) ((f c) 9 9) (() 1) ((p) 5 5))");
    ReadVisual(m.cursor, game);
    EXPECT_EQ(game.time, 3);
    for (int t = 0; t < 2; ++t) {
        // Slots 0 to 12 are compared, so a write for number 0 or 12 would be seen as well.
        for (std::size_t i = 0; i < 13; ++i) {
            EXPECT_EQ(game.teams[t].objects[i].x, before.teams[t].objects[i].x);
            EXPECT_EQ(game.teams[t].objects[i].vx, before.teams[t].objects[i].vx);
        }
    }
}

TEST(CoachRepliesAndHear, TeamNamesCheckBallAndHear)
{
    GameState game;
    Message names("(ok team_names (team l Reds) (team r Blues))");
    std::string_view second;
    // Replies have two leading words. Message dropped "ok", and this drops the second one before
    // the reader takes over.
    names.cursor.NextWord(second);
    ReadTeamNames(names.cursor, game);
    EXPECT_EQ(game.teams[0].name, "Reds");
    EXPECT_EQ(game.teams[1].name, "Blues");

    struct BallCase {
        const char* word;
        int inGoal, out;
    } cases[] = {{"out_of_field", 0, 1}, {"goal_l", 1, 1}, {"in_field", 0, 0}, {"nonsense", 0, 0}};
    // All cases share one game, so in_field after goal_l also proves that both marks are reset
    // from 1 to 0.
    for (const BallCase& c : cases) {
        Message ball(std::string("(ok check_ball 77 ") + c.word + ")");
        ball.cursor.NextWord(second);
        ReadCheckBall(ball.cursor, game);
        EXPECT_EQ(game.time, 77);
        EXPECT_EQ(game.ballInGoal, c.inGoal) << c.word;
        EXPECT_EQ(game.ballOut, c.out) << c.word;
    }

    std::string_view text;
    Message referee("(hear 12 referee goal_l_1)");
    EXPECT_TRUE(ReadHear(referee.cursor, game, text));
    EXPECT_EQ(text, "goal_l_1");
    EXPECT_EQ(game.time, 12);
    // The time is taken from any sender's message, but the result is true only for the referee's.
    Message player("(hear 13 (p \"Reds\" 9) \"pass\")");
    EXPECT_FALSE(ReadHear(player.cursor, game, text));
    EXPECT_EQ(game.time, 13);
}
