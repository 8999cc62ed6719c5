// See messages into the world model: the real version 5 forms, the rules of
// each object kind and how seen records age from one message to the next.
#include "CMessageParser.h"
#include "CWorldModel.h"
#include "Fixtures.h"
#include "LandmarkTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class PerceptionSee : public ::testing::Test {
protected:
    // The team name has to be in the model before a see is parsed, because players are sorted into
    // teammates and opponents by comparing their team with it.
    void SetUp() override { world.game.teamName = "Mine"; }
    // Takes only names that FlagIndex knows. For an unknown name the index is -1, which the cast
    // would turn into a huge subscript outside the array.
    const SeenFlag& Flag(const char* name) const
    {
        return world.flags[static_cast<std::size_t>(CMessageParser::FlagIndex(name))];
    }
    // Counts over the whole array, so a flag stored under a wrong index or stored in addition
    // shows up even when the test does not name it.
    int FlagsSeen() const
    {
        int n = 0;
        for (const SeenFlag& f : world.flags)
            n += f.seen ? 1 : 0;
        return n;
    }
    int PlayersSeen() const
    {
        int n = 0;
        for (const SeenPlayer& p : world.players)
            n += p.seen ? 1 : 0;
        return n;
    }

    // The parser is built with the address of the model, so the model is declared first: members
    // are constructed in this order and destroyed in reverse, and the parser never outlives what
    // it points to.
    CWorldModel world;
    CMessageParser parser{&world};
};

// The expected numbers are those of the fixture text kSeeLeftPlayer, so a change to that text has
// to be followed here and in SeenRecordsAgeWithEveryMessage, which starts from the same message.
TEST_F(PerceptionSee, RealMessageFillsEveryKindOfRecord)
{
    ASSERT_EQ(parser.Parse(kSeeLeftPlayer), 'e');
    EXPECT_EQ(world.game.seeTime, 123);

    // Goals have records of their own and are not part of this count.
    EXPECT_EQ(FlagsSeen(), 8);
    const SeenFlag& centre = Flag("flag c");
    EXPECT_TRUE(centre.seen);
    EXPECT_DOUBLE_EQ(centre.distance, 11.1);
    EXPECT_DOUBLE_EQ(centre.direction, -36);
    // The values after the name are read by position: distance, direction, distance change,
    // direction change.
    EXPECT_DOUBLE_EQ(centre.distanceChange, -0.222);
    EXPECT_DOUBLE_EQ(centre.directionChange, -0.9);
    const SeenFlag& corner = Flag("flag r t");
    EXPECT_TRUE(corner.seen);
    EXPECT_DOUBLE_EQ(corner.distance, 73.7);
    EXPECT_DOUBLE_EQ(corner.direction, -41);
    // An object that comes with distance and direction only leaves its changes at zero, unlike the
    // centre flag above, which brings all four values.
    EXPECT_EQ(corner.distanceChange, 0.0);
    EXPECT_TRUE(Flag("flag b r 20").seen);
    EXPECT_DOUBLE_EQ(Flag("flag r 0").distance, 67.4);
    EXPECT_FALSE(Flag("flag l 0").seen);

    // Record 0 is for the left goal and record 1 for the right one, whatever their order in the
    // message.
    EXPECT_FALSE(world.goals[0].seen);
    EXPECT_TRUE(world.goals[1].seen);
    EXPECT_EQ(world.goals[1].side, 'r');
    EXPECT_DOUBLE_EQ(world.goals[1].distance, 62.8);
    EXPECT_DOUBLE_EQ(world.goals[1].direction, -14);

    EXPECT_TRUE(world.ball.seen);
    EXPECT_DOUBLE_EQ(world.ball.distance, 11);
    EXPECT_DOUBLE_EQ(world.ball.direction, -36);
    EXPECT_DOUBLE_EQ(world.ball.distanceChange, 0.22);
    EXPECT_DOUBLE_EQ(world.ball.directionChange, 0.2);

    EXPECT_EQ(PlayersSeen(), 3);
    // Players have no fixed place: they fill the array from slot 0 in the order of the message, so
    // a slot says nothing about who the player is.
    const SeenPlayer& mate = world.players[0];
    EXPECT_EQ(mate.team, "Mine");
    EXPECT_EQ(mate.uniformNumber, "7");
    EXPECT_TRUE(mate.teammate);
    EXPECT_FALSE(mate.opponent);
    EXPECT_FALSE(mate.goalie);
    EXPECT_DOUBLE_EQ(mate.distance, 14.9);
    EXPECT_DOUBLE_EQ(mate.direction, 1);
    EXPECT_DOUBLE_EQ(mate.distanceChange, -0.298);
    EXPECT_DOUBLE_EQ(mate.directionChange, -0.2);
    // Body and head direction are the fifth and sixth values, after the two changes.
    EXPECT_DOUBLE_EQ(mate.bodyDirection, 0);
    EXPECT_DOUBLE_EQ(mate.headDirection, 30);
    const SeenPlayer& opp = world.players[1];
    EXPECT_EQ(opp.team, "Opp");
    EXPECT_TRUE(opp.opponent);
    EXPECT_FALSE(opp.teammate);
    // The server may leave out the number of a player; the team alone still decides between
    // teammate and opponent, and the number stays empty.
    EXPECT_EQ(opp.uniformNumber, "");
    EXPECT_DOUBLE_EQ(opp.distance, 27.1);
    const SeenPlayer& anonymous = world.players[2];
    EXPECT_TRUE(anonymous.seen);
    // Without a team name a player is neither teammate nor opponent. Code that uses these records
    // must not take "not a teammate" to mean "opponent".
    EXPECT_FALSE(anonymous.teammate || anonymous.opponent);
    EXPECT_EQ(anonymous.team, "");
    EXPECT_DOUBLE_EQ(anonymous.direction, -11);
    // The slot after the last player stays unseen, so the seen records form one run from the start
    // of the array.
    EXPECT_FALSE(world.players[3].seen);

    EXPECT_EQ(world.line.side, 'r');
    EXPECT_DOUBLE_EQ(world.line.distance, 63.4);
    EXPECT_DOUBLE_EQ(world.line.direction, 80);
}

TEST_F(PerceptionSee, CloseObjectsWithoutIdentity)
{
    ASSERT_EQ(parser.Parse(kSeeCloseObjects), 'e');
    EXPECT_EQ(world.game.seeTime, 117);
    // The later ball object replaces the earlier one field by field: its two
    // values win, the changes of the first stay (here 0 and -0).
    EXPECT_TRUE(world.ball.seen);
    // The numbers are those of the second ball object, which shows that a repeated object does not
    // take a record of its own.
    EXPECT_DOUBLE_EQ(world.ball.distance, 3);
    EXPECT_DOUBLE_EQ(world.ball.direction, 171);
    // The capitalised "Flag" is the form without a name and has its own index, so it cannot be
    // mistaken for one of the known landmarks.
    EXPECT_TRUE(Flag("Flag").seen);
    EXPECT_DOUBLE_EQ(Flag("Flag").direction, -116);
    EXPECT_TRUE(world.players[0].seen);
    EXPECT_FALSE(world.players[0].teammate || world.players[0].opponent);
    EXPECT_DOUBLE_EQ(world.players[0].distance, 1.6);
    EXPECT_EQ(world.line.side, 'r');
    EXPECT_DOUBLE_EQ(world.line.direction, 90);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits only; the check runs on the model after the message has been parsed.
struct ObjectCase {
    const char* name;
    std::string message;
    std::function<void(const CWorldModel&)> check;
};

class PerceptionSeeObject : public ::testing::TestWithParam<ObjectCase> {};

// Each case builds a new model and parser, so nothing seen in one case can age or linger in
// another, and untouched fields still have their starting values.
TEST_P(PerceptionSeeObject, FollowsTheRuleOfItsKind)
{
    CWorldModel world;
    world.game.teamName = "Reds";
    CMessageParser parser(&world);
    ASSERT_EQ(parser.Parse(GetParam().message), 'e');
    GetParam().check(world);
}

// Does the work of the fixture's Flag for the checks below, which get a model as argument and have
// no PerceptionSee object. The name must be a known one here too, as -1 would index outside the
// array.
const SeenFlag& FlagOf(const CWorldModel& w, const char* name)
{
    return w.flags[static_cast<std::size_t>(CMessageParser::FlagIndex(name))];
}

int CountFlags(const CWorldModel& w)
{
    int n = 0;
    for (const SeenFlag& f : w.flags)
        n += f.seen ? 1 : 0;
    return n;
}

// Some rows check that an object is passed over: a line with four values, a flag with an unknown
// name, a flag with a direction only and the capitalised Goal leave their records as they were.
// The team name is compared as it is written, so "Reds" in quotation marks differs from Reds and
// makes an opponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerceptionSeeObject,
    ::testing::Values(ObjectCase{"BallTwoValues", "(see 11 ((ball) 5.5 20))",
                                 [](const CWorldModel& w) {
                                     EXPECT_EQ(w.game.seeTime, 11);
                                     EXPECT_TRUE(w.ball.seen);
                                     EXPECT_DOUBLE_EQ(w.ball.distance, 5.5);
                                     EXPECT_DOUBLE_EQ(w.ball.direction, 20);
                                     // Zero is compared exactly because it is the untouched value
                                     // and not the result of reading a number.
                                     EXPECT_EQ(w.ball.distanceChange, 0.0);
                                     EXPECT_EQ(w.ball.directionChange, 0.0);
                                 }},
                      ObjectCase{"BallFourValues", "(see 12 ((ball) 5.5 20 -0.1 3))",
                                 [](const CWorldModel& w) {
                                     EXPECT_DOUBLE_EQ(w.ball.distanceChange, -0.1);
                                     EXPECT_DOUBLE_EQ(w.ball.directionChange, 3);
                                 }},
                      ObjectCase{"CloseBall", "(see 13 ((Ball) 0.8 -120))",
                                 [](const CWorldModel& w) {
                                     EXPECT_TRUE(w.ball.seen);
                                     EXPECT_DOUBLE_EQ(w.ball.direction, -120);
                                 }},
                      ObjectCase{"BallDirectionOnly", "(see 13 ((ball) 20))",
                                 [](const CWorldModel& w) {
                                     // A single value is not enough for a ball: the 20 is dropped
                                     // and the record stays unseen. The time comes from the head
                                     // of the message and is stored all the same.
                                     EXPECT_FALSE(w.ball.seen);
                                     EXPECT_EQ(w.game.seeTime, 13);
                                 }},
                      ObjectCase{"GoalRight", "(see 1 ((goal r) 40 -5) )",
                                 [](const CWorldModel& w) {
                                     EXPECT_TRUE(w.goals[1].seen);
                                     EXPECT_EQ(w.goals[1].side, 'r');
                                     EXPECT_DOUBLE_EQ(w.goals[1].distance, 40);
                                     EXPECT_FALSE(w.goals[0].seen);
                                 }},
                      ObjectCase{"GoalLeftWithChanges", "(see 1 ((goal l) 40 -5 0.5 -1))",
                                 [](const CWorldModel& w) {
                                     EXPECT_TRUE(w.goals[0].seen);
                                     EXPECT_EQ(w.goals[0].side, 'l');
                                     EXPECT_DOUBLE_EQ(w.goals[0].directionChange, -1);
                                 }},
                      ObjectCase{"GoalOtherNameTakesSecondRecord", "(see 1 ((goal x) 40 -5))",
                                 [](const CWorldModel& w) {
                                     // Only the letter l selects record 0. Every other letter goes
                                     // to record 1 and is stored as it stands, so x ends up where
                                     // r would.
                                     EXPECT_TRUE(w.goals[1].seen);
                                     EXPECT_EQ(w.goals[1].side, 'x');
                                 }},
                      ObjectCase{"CloseGoalIgnored", "(see 1 ((Goal) 1 50))",
                                 [](const CWorldModel& w) { EXPECT_FALSE(w.goals[0].seen || w.goals[1].seen); }},
                      ObjectCase{"Line", "(see 1 ((line b) 20.5 -45) )",
                                 [](const CWorldModel& w) {
                                     EXPECT_EQ(w.line.side, 'b');
                                     EXPECT_DOUBLE_EQ(w.line.distance, 20.5);
                                     EXPECT_DOUBLE_EQ(w.line.direction, -45);
                                 }},
                      ObjectCase{"LineWithFiveTokensIgnored", "(see 1 ((line b) 20.5 -45 0 0) )",
                                 [](const CWorldModel& w) { EXPECT_EQ(w.line.side, 0); }},
                      ObjectCase{"FlagCentre", "(see 1 ((flag c) 10 0) )",
                                 [](const CWorldModel& w) {
                                     // Index 1 belongs to "flag c" in the index table, which
                                     // FollowsTheIndexTable checks further down.
                                     EXPECT_TRUE(w.flags[1].seen);
                                     EXPECT_DOUBLE_EQ(w.flags[1].distance, 10);
                                 }},
                      ObjectCase{"CloseFlagIndexZero", "(see 1 ((Flag) 1 170) )",
                                 [](const CWorldModel& w) {
                                     EXPECT_TRUE(w.flags[0].seen);
                                     EXPECT_DOUBLE_EQ(w.flags[0].direction, 170);
                                 }},
                      ObjectCase{"UnknownFlagIgnored", "(see 1 ((flag x y) 10 0) )",
                                 [](const CWorldModel& w) { EXPECT_EQ(CountFlags(w), 0); }},
                      ObjectCase{"FlagThreeValuesNoChanges", "(see 1 ((flag t l 30) 30 -10 0.4))",
                                 [](const CWorldModel& w) {
                                     const SeenFlag& f = FlagOf(w, "flag t l 30");
                                     EXPECT_TRUE(f.seen);
                                     EXPECT_DOUBLE_EQ(f.direction, -10);
                                     // The changes are stored as a pair or not at all: with three
                                     // values the lone 0.4 is dropped, while distance and
                                     // direction are kept.
                                     EXPECT_EQ(f.distanceChange, 0.0);
                                 }},
                      ObjectCase{"FlagDirectionOnlyIgnored", "(see 1 ((flag c) 20) )",
                                 [](const CWorldModel& w) { EXPECT_EQ(CountFlags(w), 0); }},
                      ObjectCase{"PlayerOneValue", "(see 1 ((player Reds 7) 20) )",
                                 [](const CWorldModel& w) {
                                     // Unlike a ball or a flag, a player with one value still
                                     // takes a slot and keeps its team and number. The 20 is
                                     // stored neither as distance nor as direction, so a seen
                                     // player can have both at zero.
                                     EXPECT_TRUE(w.players[0].seen);
                                     EXPECT_EQ(w.players[0].team, "Reds");
                                     EXPECT_EQ(w.players[0].uniformNumber, "7");
                                     EXPECT_EQ(w.players[0].distance, 0.0);
                                     EXPECT_EQ(w.players[0].direction, 0.0);
                                 }},
                      ObjectCase{"OwnGoalieFullForm", "(see 1 ((player Reds 7 goalie) 9 -20 0 0 45 10) )",
                                 [](const CWorldModel& w) {
                                     const SeenPlayer& p = w.players[0];
                                     // The word goalie after the number sets the flag and does not
                                     // become part of the number, which stays "7".
                                     EXPECT_TRUE(p.seen && p.teammate && p.goalie);
                                     EXPECT_FALSE(p.opponent);
                                     EXPECT_EQ(p.team, "Reds");
                                     EXPECT_EQ(p.uniformNumber, "7");
                                     EXPECT_DOUBLE_EQ(p.distance, 9);
                                     EXPECT_DOUBLE_EQ(p.direction, -20);
                                     // The six values 9 -20 0 0 45 10 are taken in order, which
                                     // makes 45 the body direction and 10 the head direction.
                                     EXPECT_DOUBLE_EQ(p.bodyDirection, 45);
                                     EXPECT_DOUBLE_EQ(p.headDirection, 10);
                                 }},
                      ObjectCase{"OpponentTeamOnly", "(see 1 ((player Blues) 30 5) )",
                                 [](const CWorldModel& w) {
                                     EXPECT_TRUE(w.players[0].opponent);
                                     EXPECT_EQ(w.players[0].uniformNumber, "");
                                     EXPECT_DOUBLE_EQ(w.players[0].distance, 30);
                                 }},
                      ObjectCase{"QuotedTeamNameIsAnOpponent", "(see 1 ((player \"Reds\" 2) 30 5))",
                                 [](const CWorldModel& w) { EXPECT_TRUE(w.players[0].opponent); }},
                      ObjectCase{"ThreePlayersInMessageOrder",
                                 "(see 1 ((player Reds 1) 1 0) ((player Blues 2) 2 0) ((player Reds 1) 3 0))",
                                 [](const CWorldModel& w) {
                                     // The distances 1, 2 and 3 serve as marks that tell which
                                     // object of the message went into which slot.
                                     EXPECT_DOUBLE_EQ(w.players[0].distance, 1);
                                     EXPECT_DOUBLE_EQ(w.players[1].distance, 2);
                                     EXPECT_DOUBLE_EQ(w.players[2].distance, 3); // same team and number: own slot
                                     EXPECT_FALSE(w.players[3].seen);
                                 }},
                      ObjectCase{"TripleParenthesisStartsTwoChunks", "(see 1 (((ball) 1 2)))",
                                 [](const CWorldModel& w) {
                                     EXPECT_TRUE(w.ball.seen); // the chunks are "(" and "((ball) 1 2)))"
                                     EXPECT_DOUBLE_EQ(w.ball.direction, 2);
                                 }},
                      ObjectCase{"UnknownKindIgnored", "(see 1 ((xyz) 1 2) ((ball) 1 2))",
                                 [](const CWorldModel& w) { EXPECT_TRUE(w.ball.seen); }},
                      // A text no server sends: a head without a time.
                      ObjectCase{"HeadWithoutTimeStillReadsObjects", "(see((ball) 1 2))",
                                 [](const CWorldModel& w) {
                                     // The letter at index 3 is still e, so the text is read as a
                                     // see message. With no time to read, the field keeps the zero
                                     // of a new model.
                                     EXPECT_EQ(w.game.seeTime, 0);
                                     EXPECT_TRUE(w.ball.seen);
                                 }}),
    [](const ::testing::TestParamInfo<ObjectCase>& info) { return std::string(info.param.name); });

TEST_F(PerceptionSee, UnclosedObjectNamesAreSkipped)
{
    // Balanced as a whole, but the chunks' names never close before the
    // next chunk starts.
    parser.ParseSee("(see 2 ((flag c 1 2 ((player a 1 2 ((ball) 1 2))");
    // A name has to close within its own chunk. A search that ran on past the next "((" would find
    // the parenthesis after ball and store a flag or a player that the text does not describe.
    EXPECT_EQ(FlagsSeen(), 0);
    EXPECT_EQ(PlayersSeen(), 0);
    // Skipping one chunk does not stop the pass: the ball after the two skipped objects is still
    // read.
    EXPECT_TRUE(world.ball.seen);
}

// The model has room for 22 players, and this message brings one more to check that the reader
// stops at the end of the array.
TEST_F(PerceptionSee, TwentyThirdPlayerIsSkipped)
{
    std::string message = "(see 5";
    // Number and distance both follow the position in the message, so the first object is ((player
    // Opp 1) 1 0) and the last ((player Opp 23) 23 0).
    for (int i = 0; i < 23; ++i)
        message += " ((player Opp " + std::to_string(i + 1) + ") " + std::to_string(i + 1) + " 0)";
    message += ")";
    ASSERT_EQ(parser.Parse(message), 'e');
    EXPECT_EQ(PlayersSeen(), 22);
    // The last slot holds number 22, so the player in excess is dropped and does not overwrite the
    // one before it.
    EXPECT_EQ(world.players[21].uniformNumber, "22");
}

TEST_F(PerceptionSee, SeenRecordsAgeWithEveryMessage)
{
    // Fills every kind of record first; otherwise the zeros below would also be found in a model
    // that was never cleared.
    ASSERT_EQ(parser.Parse(kSeeLeftPlayer), 'e');
    ASSERT_EQ(parser.Parse("(see 124 ((goal l) 30 2))"), 'e');
    EXPECT_EQ(world.game.seeTime, 124);
    // The second message has no ball, and that alone clears the record: one message is enough, and
    // the distance goes back to zero together with the seen mark.
    EXPECT_FALSE(world.ball.seen);
    EXPECT_EQ(world.ball.distance, 0.0);
    EXPECT_FALSE(Flag("flag c").seen);
    EXPECT_EQ(Flag("flag c").distance, 0.0);
    EXPECT_EQ(Flag("flag c").distanceChange, 0.0);
    EXPECT_EQ(PlayersSeen(), 0);
    // The texts are emptied as well. Slots are handed out anew with each message, so a name left
    // behind could end up with a different player.
    EXPECT_EQ(world.players[0].team, "");
    EXPECT_FALSE(world.players[0].teammate);
    EXPECT_EQ(world.players[0].headDirection, 0.0);
    // Clearing comes before storing: the same message clears the right goal and fills the left
    // one.
    EXPECT_TRUE(world.goals[0].seen);
    EXPECT_FALSE(world.goals[1].seen);
    EXPECT_EQ(world.goals[1].distance, 0.0);
    EXPECT_EQ(world.goals[1].side, 'r'); // letters are kept

    // A see with no objects clears everything but keeps the time and the line.
    ASSERT_EQ(parser.Parse("(see 130)"), 'e');
    // The 130 is not stored, so after a see without objects the time is still that of the last
    // message that had some. It cannot be used to tell that an empty see has arrived.
    EXPECT_EQ(world.game.seeTime, 124);
    EXPECT_FALSE(world.goals[0].seen);
    EXPECT_EQ(world.goals[0].side, 'l');
    // The line dates from the first message, two messages back. Its values alone do not tell
    // whether a line was in the latest see.
    EXPECT_EQ(world.line.side, 'r');
    EXPECT_DOUBLE_EQ(world.line.direction, 80);
}

// The names are compared whole and exactly: a trailing blank, capital letters or the bare word
// flag give -1, the value for an unknown name.
TEST(PerceptionFlagIndex, FollowsTheIndexTable)
{
    struct Case {
        const char* name;
        int index;
    };
    // Within a row of flags the index rises by one for each step of ten: "flag t r 10" is 19 and
    // "flag t r 50" is 23, which leaves 20 to 22 for the three between. The next row then starts
    // with "flag t l 10" at 24.
    const Case cases[] = {
        {"Flag", 0},         {"flag c", 1},
        {"flag c b", 3},     {"flag l b", 7},
        {"flag g r t", 11},  {"flag p l t", 17},
        {"flag t 0", 18},    {"flag t r 10", 19},
        {"flag t r 50", 23}, {"flag t l 10", 24},
        {"flag b 0", 29},    {"flag b l 50", 39},
        {"flag l 0", 40},    {"flag l t 30", 43},
        {"flag l b 10", 44}, {"flag r 0", 47},
        {"flag r b 30", 53}, {"flag", -1},
        {"flag r 0 ", -1},   {"FLAG C", -1},
        {"flag t 60", -1},   {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CMessageParser::FlagIndex(c.name), c.index);
    }
}

// The names the player knows are those of the field's landmarks, which the
// server side takes from the protocol's table: every flag there has an
// index, and every index but that of "Flag" is one of them.
TEST(PerceptionFlagIndex, CoversTheFlagsOfTheLandmarkTable)
{
    int flags = 0;
    for (const protocol::Landmark& landmark : protocol::kLandmarks) {
        // The table holds goals as well, but the model keeps those in a separate array and they
        // have no flag index.
        if (landmark.IsGoal())
            continue;
        ++flags;
        // Greater than zero rules out both -1 for an unknown name and 0, which is kept for the
        // "Flag" without identity.
        EXPECT_GT(CMessageParser::FlagIndex(landmark.name), 0) << landmark.name;
    }
    // The one index left over is that of "Flag". The count fails when a landmark is added to the
    // table without enlarging the array, or the other way round.
    EXPECT_EQ(flags, kFlagCount - 1);
}

} // namespace

namespace {

// Objects whose chunk is longer than 64 characters (blanks between the
// values) are read by the character-wise path; they must give the same
// records as their short forms.
TEST(PerceptionSeeLongChunks, GiveTheSameRecordsAsShortOnes)
{
    // Seventy blanks make a chunk longer than the limit of 64 by themselves, however short the
    // rest of it is.
    const std::string pad(70, ' ');
    const std::string shortForm =
        "(see 9 ((flag r 0) 20 10 0.5 -1) ((player Reds 7 goalie) 9 -20 0 0 45 10) ((ball) 1 2)"
        " ((line l) 3 4) ((goal l) 5 6))";
    // Each of the five objects gets the padding at least once, and at different places: after the
    // name, inside the player's name and between two values. Padding only one object would leave
    // the others on the short path.
    const std::string longForm = "(see 9 ((flag r 0)" + pad + "20 10 0.5 -1) ((player Reds 7" + pad + "goalie)" + pad +
                                 "9 -20 0 0 45 10) ((ball)" + pad + "1 2)" + " ((line l)" + pad + "3 4) ((goal l) 5" +
                                 pad + "6))";
    CWorldModel a;
    CWorldModel b;
    // Both models need the same team name, as the player is checked as a teammate in each.
    a.game.teamName = b.game.teamName = "Reds";
    CMessageParser pa(&a);
    CMessageParser pb(&b);
    ASSERT_EQ(pa.Parse(shortForm), 'e');
    ASSERT_EQ(pb.Parse(longForm), 'e');
    const int rZero = CMessageParser::FlagIndex("flag r 0");
    // Each model is checked against written-out values and not just against the other, so a
    // mistake common to both paths does not pass unnoticed.
    for (const CWorldModel* w : {&a, &b}) {
        SCOPED_TRACE(w == &a ? "short" : "long");
        const SeenFlag& f = w->flags[static_cast<std::size_t>(rZero)];
        EXPECT_TRUE(f.seen);
        EXPECT_DOUBLE_EQ(f.distance, 20);
        EXPECT_DOUBLE_EQ(f.directionChange, -1);
        const SeenPlayer& p = w->players[0];
        EXPECT_TRUE(p.seen && p.teammate && p.goalie);
        EXPECT_EQ(p.uniformNumber, "7");
        EXPECT_DOUBLE_EQ(p.headDirection, 10);
        EXPECT_DOUBLE_EQ(w->ball.direction, 2);
        EXPECT_EQ(w->line.side, 'l');
        EXPECT_DOUBLE_EQ(w->line.direction, 4);
        EXPECT_TRUE(w->goals[0].seen);
        EXPECT_DOUBLE_EQ(w->goals[0].direction, 6);
    }
}

// Readers called on a chunk of their own, not cut from a message: the
// name starts at the third character whatever the first two are.
TEST(PerceptionSeeDirectChunks, NameStartsAtTheThirdCharacter)
{
    CWorldModel world;
    world.game.teamName = "Reds";
    CMessageParser parser(&world);
    // In a message the first two characters would be "((". They are skipped without being looked
    // at, so xx serves as well.
    parser.ParseFlag("xxflag c) 10 20)");
    EXPECT_TRUE(world.flags[1].seen);
    EXPECT_DOUBLE_EQ(world.flags[1].direction, 20);
    parser.ParsePlayer("abplayer Reds 3) 1 2)");
    // Team and number are found at the right place only if exactly two characters were skipped.
    EXPECT_TRUE(world.players[0].teammate);
    EXPECT_EQ(world.players[0].uniformNumber, "3");
    parser.ParseFlag("((flag c"); // no ')' after the name
    parser.ParsePlayer("((");
    // Slot 0 was filled above, so a player read from the bare "((" would have appeared in slot 1.
    // That chunk ends before a third character and must not take a slot.
    EXPECT_FALSE(world.players[1].seen);
}

} // namespace
