// The offenders' attack: chase, shot, dribble, sidestep and blind turn.

#include "RoleHarness.h"

#include <gtest/gtest.h>

namespace {

// One see message with the commands it must cause. The last two members have defaults, so only
// rows that depend on the body direction or on the side need to name them.
struct AttackCase {
    const char* name;
    double distance;
    double direction;
    const char* extra;
    Commands commands;
    double lineDirection = 90; // body direction 0 for the left side, -180 for the right
    const char* sides = "lr";
};

TEST(PlayerOffender, AttackTableForBothTwinsAndBothSides)
{
    // A direction of 12 either way already needs a turn. A shot at a goal 20 m away goes 7 degrees
    // beyond its centre, away from straight ahead: -3 gives -10 and 0 gives 7. At 40 m the ball is
    // dribbled towards the goal with power 30, unless an opponent close in front forces a 45
    // degree kick to the other side, with no dash after it. With no goal in view the kick is -90
    // for a body direction of 0 or more and 90 below 0.
    const AttackCase cases[] = {
        {"turn at 12", 20, 12, "", {"(turn 12.000000)"}},
        {"turn at -12", 20, -12, "", {"(turn -12.000000)"}},
        {"far ball: dash despite a nearer teammate", 40, 0, "((player teamName 5) 10 0)", {"(dash 100.000000)"}},
        {"teammate nearer: leave it", 20, 0, "((player teamName 5) 15 0)", {}},
        {"teammate farther: dash", 20, 0, "((player teamName 5) 25 0)", {"(dash 100.000000)"}},
        {"shoot left of a goal at -3",
         0.5,
         0,
         "((goal R) 20 -3)",
         {"(kick 100.000000 -10.000000)", "(dash 100.000000)"}},
        {"shoot right of a goal at 0", 0.5, 0, "((goal R) 20 0)", {"(kick 100.000000 7.000000)", "(dash 100.000000)"}},
        {"sidestep an opponent at -4",
         0.5,
         0,
         "((goal R) 40 5) ((player Other 3) 8 -4)",
         {"(kick 30.000000 45.000000)"}},
        {"sidestep an opponent at 4",
         0.5,
         0,
         "((goal R) 40 5) ((player Other 3) 8 4)",
         {"(kick 30.000000 -45.000000)"}},
        {"opponent at -10: dribble",
         0.5,
         0,
         "((goal R) 40 5) ((player Other 3) 8 -10)",
         {"(kick 30.000000 5.000000)", "(dash 100.000000)"}},
        {"opponent at 10.5 m: dribble",
         0.5,
         0,
         "((goal R) 40 5) ((player Other 3) 10.5 4)",
         {"(kick 30.000000 5.000000)", "(dash 100.000000)"}},
        {"teammate in front: dribble",
         0.5,
         0,
         "((goal R) 40 5) ((player teamName 3) 8 4)",
         {"(kick 30.000000 5.000000)", "(dash 100.000000)"}},
        {"no goal, body 0", 0.5, 0, "", {"(kick 30.000000 -90.000000)", "(dash 100.000000)"}, 90, "l"},
        {"no goal, body -0.5", 0.5, 0, "", {"(kick 30.000000 90.000000)", "(dash 100.000000)"}, 90.5, "l"},
        {"no goal, body -180", 0.5, 0, "", {"(kick 30.000000 90.000000)", "(dash 100.000000)"}, 90, "r"},
        {"no goal, body 170", 0.5, 0, "", {"(kick 30.000000 -90.000000)", "(dash 100.000000)"}, 100, "r"},
        {"own goal in view is no target",
         0.5,
         0,
         "((goal O) 20 0)",
         {"(kick 30.000000 -90.000000)", "(dash 100.000000)"},
         90,
         "l"},
    };
    for (int role : {1, 2}) {
        for (char side : {'l', 'r'}) {
            for (const AttackCase& c : cases) {
                // Rows without a visible target goal depend on the body direction, and the same
                // line direction gives 0 on the left but -180 on the right, so such rows run for
                // one side only.
                if (std::string(c.sides).find(side) == std::string::npos)
                    continue;
                SCOPED_TRACE(std::to_string(role) + side + " " + c.name);
                // A new harness for each row keeps phases and remembered objects of one case out
                // of the next.
                RoleHarness h(role, side);
                h.Referee("play_on");
                Scene s;
                s.ballDistance = c.distance;
                s.ballDirection = c.direction;
                s.lineDirection = c.lineDirection;
                // R stands for the opponent goal, O for the own goal.
                std::string extra = c.extra;
                // The letters are replaced wherever they occur, so the team name Other changes
                // too, for example to lther on the left. It still differs from teamName and so
                // still marks an opponent.
                for (char& letter : extra) {
                    if (letter == 'R')
                        letter = side == 'l' ? 'r' : 'l';
                    else if (letter == 'O')
                        letter = side;
                }
                s.extra = extra;
                EXPECT_EQ(h.See(s), c.commands);
            }
        }
    }
}

TEST(PlayerOffender, RestsUntilItsStaminaIsAbove3000)
{
    // The limit is exclusive: at exactly 3000 the player still rests, and 3001 is the first value
    // that lets it act.
    for (int stamina : {0, 3000, 3001}) {
        SCOPED_TRACE(stamina);
        RoleHarness h(1, 'l', stamina);
        h.Referee("play_on");
        Scene ahead;
        Scene noBall;
        noBall.ball = false;
        EXPECT_EQ(h.See(ahead), stamina > 3000 ? Commands{"(dash 100.000000)"} : Commands{});
        // Resting also holds back the search turn for a ball out of view, not just the dash.
        EXPECT_EQ(h.See(noBall), stamina > 3000 ? Commands{"(turn 90.000000)"} : Commands{});
    }
}

} // namespace
