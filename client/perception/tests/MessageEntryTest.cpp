// The message entry: the parenthesis gate, the kind letter and the three
// short readers (init reply, reconnect reply, hear).
#include "CMessageParser.h"
#include "CWorldModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PerceptionEntry : public ::testing::Test {
protected:
    CWorldModel world;
    CMessageParser parser{&world};
};

TEST_F(PerceptionEntry, ReturnsTheKindLetterOfBalancedTexts)
{
    struct Case {
        std::string text;
        char kind;
    };
    const Case cases[] = {
        {"(init l 3 before_kick_off)", 'i'},
        {"(reconnect l play_on)", 'c'},
        {"(see 0)", 'e'},
        {"(sense_body 0)", 'n'},
        {"(hear 0 referee play_on)", 'a'},
        {"(error no_more_team)", 'r'},
        {"(score 0 0 0)", 'o'},
        {"()", 0},            // too short to have a kind letter
        {"abcd", 'd'},        // the gate does not ask for a '('
        {"(see (ball)", 0},   // never closed
        {"(see))((ball)", 0}, // one ')' too many before it balances again
        {")(see)", 0},
        {std::string("(hear\0)", 7), 0}, // the text ends at the NUL: unbalanced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parser.Parse(c.text), c.kind);
    }
}

TEST_F(PerceptionEntry, RejectedTextParsesNothing)
{
    EXPECT_EQ(parser.Parse("(init l 3 before_kick_off))"), 0);
    EXPECT_EQ(world.game.side, 0);
    EXPECT_EQ(parser.Parse("(init l 3 before_kick_off"), 0);
    EXPECT_EQ(world.game.side, 0);
}

TEST_F(PerceptionEntry, TextEndsAtItsFirstNul)
{
    // The server ends every datagram with one NUL byte.
    const std::string datagram("(init r 7 play_on)\0garbage(", 27);
    EXPECT_EQ(parser.Parse(datagram), 'i');
    EXPECT_EQ(world.game.side, 'r');
    EXPECT_EQ(world.game.uniformNumber, "7");
}

TEST_F(PerceptionEntry, InitReplyStoresSideNumberAndPlayMode)
{
    EXPECT_EQ(parser.Parse("(init l 3 before_kick_off)"), 'i');
    EXPECT_EQ(world.game.side, 'l');
    EXPECT_EQ(world.game.uniformNumber, "3");
    EXPECT_EQ(world.game.playMode, "before_kick_off");

    // A reconnect reply changes side and play mode but not the number.
    EXPECT_EQ(parser.Parse("(reconnect r play_on)"), 'c');
    EXPECT_EQ(world.game.side, 'r');
    EXPECT_EQ(world.game.playMode, "play_on");
    EXPECT_EQ(world.game.uniformNumber, "3");
}

TEST_F(PerceptionEntry, ShortMessagesWithAnotherTokenCountStoreNothing)
{
    parser.Parse("(init l 3 before_kick_off)");
    parser.Parse("(hear 0 referee before_kick_off)");
    const GameInfo game = world.game;
    const HeardMessage heard = world.heard;

    EXPECT_EQ(parser.Parse("(init r 4 play_on extra)"), 'i');
    EXPECT_EQ(parser.Parse("(init r 4)"), 'i');
    EXPECT_EQ(parser.Parse("(reconnect r)"), 'c');
    EXPECT_EQ(parser.Parse("(reconnect r play_on x)"), 'c');
    // Another player's message with a blank in it has more than four tokens.
    EXPECT_EQ(parser.Parse("(hear 5 -30 \"pass me\")"), 'a');
    EXPECT_EQ(parser.Parse("(hear 5 referee)"), 'a');

    EXPECT_EQ(world.game.side, game.side);
    EXPECT_EQ(world.game.uniformNumber, game.uniformNumber);
    EXPECT_EQ(world.game.playMode, game.playMode);
    EXPECT_EQ(world.heard.time, heard.time);
    EXPECT_EQ(world.heard.sender, heard.sender);
    EXPECT_EQ(world.heard.message, heard.message);
}

TEST_F(PerceptionEntry, HearStoresTimeSenderAndMessage)
{
    struct Case {
        const char* text;
        const char* time;
        const char* sender;
        const char* message;
    };
    const Case cases[] = {
        {"(hear 0 referee before_kick_off)", "0", "referee", "before_kick_off"},
        {"(hear 12 referee goal_l_1)", "12", "referee", "goal_l_1"},
        {"(hear 114 -170 hello)", "114", "-170", "hello"}, // another player: a direction
        {"(hear 30 self hi)", "30", "self", "hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parser.Parse(c.text), 'a');
        EXPECT_EQ(world.heard.time, c.time);
        EXPECT_EQ(world.heard.sender, c.sender);
        EXPECT_EQ(world.heard.message, c.message);
    }
}

TEST_F(PerceptionEntry, KindLetterIsPositionalOnly)
{
    // Any text with 'a' at index 3 is read as a hear message.
    EXPECT_EQ(parser.Parse("(xxa 1 someone words)"), 'a');
    EXPECT_EQ(world.heard.sender, "someone");
    EXPECT_EQ(world.heard.message, "words");
}

TEST(PerceptionEntryNoWorld, ReadersWithoutAWorldModelDoNothing)
{
    CMessageParser parser;
    EXPECT_EQ(parser.Parse("(init l 3 before_kick_off)"), 'i');
    EXPECT_EQ(parser.Parse("(see 1 ((ball) 1 2))"), 'e');
}

} // namespace
