// The game log reader on the real server's log (version 6) and on the same
// lines in the version 5 and 4 forms; stopped time, the playmode and team
// lines, and bad input that must be skipped with a note.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "GameLogReader.h"
#include "PlayModeTable.h"
#include "ShowParser.h"
#include "TestData.h"

using namespace fv;
using fvtest::Join;
using fvtest::Lines;

namespace {

// Uses EXPECT_TRUE because ASSERT_* needs a void function. A refused text is therefore recorded as
// a failure and the test goes on with whatever the log holds.
GameLog Read(const std::string& text)
{
    GameLog log;
    std::string error;
    EXPECT_TRUE(GameLogReader::ReadText(text, log, error)) << error;
    return log;
}

// The reference points into `s`, so the state must outlive it. The players array has one fixed
// slot per side and shirt number, and an empty slot is still there to be asked for Present().
const PlayerState& Player(const MatchState& s, char side, int unum)
{
    return s.players[static_cast<std::size_t>(MatchState::Slot(side, unum))];
}

} // namespace

// The fixture only carries the parameter, which is the log version the data is rewritten to.
class LogVersions : public testing::TestWithParam<int> {};

// The same match reads the same in every version.
TEST_P(LogVersions, RealLogReadsAllSlotsTeamsAndModes)
{
    // For 6 the lines stay as they are. For 5 the focus point and the twelfth counter are cut out,
    // and for 4 the fourth stamina value goes too. The checks below must therefore not touch any
    // of those values.
    const GameLog log = Read(fvtest::LogInVersion(GetParam()));
    EXPECT_EQ(log.version, GetParam());
    EXPECT_EQ(log.skippedLines, 0);
    // This must stop the test on a wrong count, since front() and the indexing below need the
    // frames to exist.
    ASSERT_EQ(log.FrameCount(), 38);
    const MatchState& first = log.frames.front();
    EXPECT_EQ(first.time, 1);
    EXPECT_EQ(PlayModeName(first.mode), "kick_off_l");
    EXPECT_EQ(first.team.left, "Reds");
    EXPECT_EQ(first.team.right, "Blues");

    // FindFrame answers -1 for a time the log lacks, and the cast would turn that into a huge
    // index. Only ask here for cycles known to be in the data.
    const MatchState& c30 = log.frames[static_cast<std::size_t>(log.FindFrame(30))];
    EXPECT_EQ(PlayModeName(c30.mode), "play_on");
    int present = 0;
    for (const PlayerState& p : c30.players)
        present += p.Present() ? 1 : 0;
    EXPECT_EQ(present, 10); // five a side; the other twelve slots are empty
    EXPECT_TRUE(Player(c30, 'l', 1).Goalie());
    EXPECT_FLOAT_EQ(Player(c30, 'l', 1).x, -50);
    EXPECT_TRUE(Player(c30, 'r', 1).Goalie());
    EXPECT_FLOAT_EQ(Player(c30, 'l', 2).x, 3.1867f);
    EXPECT_FLOAT_EQ(Player(c30, 'l', 2).y, -0.3416f);
    EXPECT_EQ(Player(c30, 'l', 2).type, 1);
    EXPECT_FALSE(Player(c30, 'l', 6).Present());
    EXPECT_FLOAT_EQ(Player(c30, 'r', 11).x, 33);
    EXPECT_FLOAT_EQ(Player(c30, 'r', 11).y, -37);
    EXPECT_GT(Player(c30, 'l', 2).stamina, 7000);

    const MatchState& c20 = log.frames[static_cast<std::size_t>(log.FindFrame(20))];
    EXPECT_FLOAT_EQ(c20.ball.x, 1.3634f);
    EXPECT_FLOAT_EQ(c20.ball.y, -0.185f);
    EXPECT_FLOAT_EQ(c20.ball.vx, 0.6109f);
    // The opening kick_off_l of the first frame is not counted as a change. Only the switch to
    // play_on is, which leaves one entry.
    ASSERT_EQ(log.modeChangeFrames.size(), 1u);
    EXPECT_EQ(log.frames[static_cast<std::size_t>(log.modeChangeFrames[0])].time, 19);
}

// The test above runs once for each value listed here, so a further version needs its number here
// and its form in ToVersion.
INSTANTIATE_TEST_SUITE_P(Versions, LogVersions, testing::Values(4, 5, 6));

// A goal's pause: several shows at one time, each a frame of its own with
// its step; the goal and the following kick-off are indexed for the jumps.
TEST(GameLogReader, StoppedTimeGoalsAndModeChanges)
{
    // The space after 25 in the searched prefix keeps a longer number such as 250 from matching.
    // rfind with position 0 looks only at the start of the line.
    std::vector<std::string> lines = Lines(fvtest::ReadData("real-server-v6.rcg"));
    const auto at25 =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("(show 25 ", 0) == 0; });
    ASSERT_NE(at25, lines.end());
    const std::string show25 = *at25;
    // Keeps the log up to and including the show at 25 and drops the cycles after it, so the lines
    // added below continue the match without going back in time.
    std::vector<std::string> out(lines.begin(), at25 + 1);
    // With F as the first frame of cycle 25, the added lines give F+1 and F+2 in goal_l, F+3 in
    // kick_off_r, and F+4 at time 26 in play_on.
    out.push_back("(playmode 25 goal_l)");
    out.push_back("(team 25 Reds Blues 1 0)");
    out.push_back(show25);
    out.push_back(show25);
    out.push_back("(playmode 25 kick_off_r)");
    out.push_back(show25);
    out.push_back("(playmode 26 play_on)");
    std::string show26 = show25;
    // The replaced prefix "(show 25 " is nine characters long, and the rest of the line stays
    // valid as it is.
    show26.replace(0, 9, "(show 26 ");
    out.push_back(show26);
    const GameLog log = Read(Join(out));
    EXPECT_EQ(log.skippedLines, 0);
    const int first25 = log.FindFrame(25);
    ASSERT_GE(first25, 0);
    EXPECT_EQ(log.frames[static_cast<std::size_t>(first25)].step, 0);
    // The second argument is the step within the cycle. Four shows share time 25, so steps 0 to 3
    // exist and step 4 gives -1.
    EXPECT_EQ(log.FindFrame(25, 1), first25 + 1);
    EXPECT_EQ(log.FindFrame(25, 3), first25 + 3);
    EXPECT_EQ(log.FindFrame(25, 4), -1);
    EXPECT_EQ(log.frames[static_cast<std::size_t>(first25 + 3)].step, 3);
    // A playmode or team line counts for the shows after it. F+1 has the goal and the score 1,
    // while F, read before those lines, keeps 0.
    EXPECT_EQ(PlayModeName(log.frames[static_cast<std::size_t>(first25 + 1)].mode), "goal_l");
    EXPECT_EQ(log.frames[static_cast<std::size_t>(first25 + 1)].team.scoreLeft, 1);
    EXPECT_EQ(log.frames[static_cast<std::size_t>(first25)].team.scoreLeft, 0);
    // The goal is indexed once, at the first frame in goal_l. F+2 is in the same mode and adds no
    // entry.
    ASSERT_EQ(log.goalFrames, std::vector<int>{first25 + 1});
    EXPECT_EQ(log.modeChangeFrames, (std::vector<int>{log.FindFrame(19), first25 + 1, first25 + 3, first25 + 4}));
    // Both searches are strict: standing on an entry does not find that entry again, and -1 means
    // there is none in that direction.
    EXPECT_EQ(GameLog::NextOf(log.goalFrames, 0), first25 + 1);
    EXPECT_EQ(GameLog::NextOf(log.goalFrames, first25 + 1), -1);
    EXPECT_EQ(GameLog::PreviousOf(log.goalFrames, first25 + 2), first25 + 1);
    EXPECT_EQ(GameLog::PreviousOf(log.goalFrames, first25 + 1), -1);
}

// Cut-off, garbage and bad lines are skipped with their line numbers; the
// frames around them are kept.
TEST(GameLogReader, BadLinesAreSkippedWithNotes)
{
    std::vector<std::string> lines = Lines(fvtest::ReadData("real-server-v6.rcg"));
    const std::size_t total = lines.size();
    std::string badNumber = lines[30];
    // The ball is still at 0 0 in this line, so the text is found. If the data changed and it were
    // not, find would give npos and replace would throw.
    badNumber.replace(badNumber.find("((b) 0 0"), 8, "((b) x 0");
    lines.insert(lines.begin() + 30, badNumber);                     // line 31
    lines.insert(lines.begin() + 30, "garbage without parentheses"); // line 31
    lines.insert(lines.begin() + 30, "(bogus 1 2)");                 // line 31
    lines.insert(lines.begin() + 30, "");                            // an empty line: not noted
    lines.insert(lines.begin() + 30, "(playmode 12)");
    // The reference is taken after the inserts and used before the push_back, as either may move
    // the strings and leave it dangling.
    std::string& last = lines.back();
    last.resize(last.size() / 2);                              // the writer was cut off mid-line
    lines.push_back(std::string("(show 40 ((b) 0 0 0 0))\r")); // CR LF line end, no players: still a frame
    const GameLog log = Read(Join(lines));
    EXPECT_EQ(log.FrameCount(), 38); // 38 - the cut one + the CR LF one
    ASSERT_EQ(log.skippedLines, 5);
    ASSERT_EQ(log.notes.size(), 5u);
    // Line numbers start at 1 and count the empty line too, which is why the second note is at 33
    // and not 32.
    EXPECT_EQ(log.notes[0].line, 31);
    EXPECT_EQ(log.notes[0].text, "unreadable playmode line");
    EXPECT_EQ(log.notes[1].line, 33);
    EXPECT_EQ(log.notes[1].text, "not a line of a game log");
    EXPECT_EQ(log.notes[2].line, 34);
    EXPECT_EQ(log.notes[3].line, 35);
    EXPECT_NE(log.notes[3].text.find("unreadable show line (bad ball"), std::string::npos) << log.notes[3].text;
    // Five lines were inserted ahead of the former last line, which moves it from `total` to
    // `total` + 5.
    EXPECT_EQ(log.notes[4].line, static_cast<int>(total) + 5);
    EXPECT_NE(log.notes[4].text.find("truncated"), std::string::npos) << log.notes[4].text;
    EXPECT_EQ(log.frames.back().time, 40);
}

TEST(GameLogReader, ShowsThatGoBackInTimeAreSkipped)
{
    std::vector<std::string> lines = Lines(fvtest::ReadData("real-server-v6.rcg"));
    // An early show is repeated after cycle 38. Only an earlier time is refused; the stopped-time
    // test above needs shows at an equal time to be kept.
    lines.push_back(lines[30]);
    const GameLog log = Read(Join(lines));
    EXPECT_EQ(log.FrameCount(), 38);
    ASSERT_EQ(log.skippedLines, 1);
    EXPECT_NE(log.notes[0].text.find("goes back in time"), std::string::npos);
}

TEST(GameLogReader, FilesThatAreNoTextLogAreRefused)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("fieldview-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // `reason` is only a part of the expected message. The binary content is given its length, 6,
    // because its zero byte would otherwise end the string after four characters.
    struct Case {
        std::string name, content, reason;
    } cases[] = {
        {"binary.rcg", std::string("ULG\x03\x00\x01", 6), "a binary game log (version 3)"},
        {"text.txt", "hello\n", "not a game log of version 4, 5 or 6"},
        {"empty.rcg", "", "empty file"},
        {"ulg7.rcg", "ULG7\n", "not a game log"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before ReadFile opens it.
        std::ofstream(dir / c.name, std::ios::binary) << c.content;
        GameLog log;
        std::string error;
        EXPECT_FALSE(GameLogReader::ReadFile((dir / c.name).string(), log, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    GameLog log;
    std::string error;
    EXPECT_FALSE(GameLogReader::ReadFile((dir / "missing.rcg").string(), log, error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(GameLogReader::ReadFile(dir.string(), log, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // The header line may end in CR LF as well. The log object is reused after refused files and
    // must hold just this one frame.
    std::ofstream(dir / "crlf.rcg", std::ios::binary) << "ULG5\r\n(show 3 ((b) 1 2 0 0))\r\n";
    EXPECT_TRUE(GameLogReader::ReadFile((dir / "crlf.rcg").string(), log, error)) << error;
    EXPECT_EQ(log.FrameCount(), 1);
    // The checks above are all EXPECT, so a failed one still gets as far as this clean-up.
    std::filesystem::remove_all(dir);
}

// The monitor's show messages: play mode by index, the team group, all 22
// slots, both protocol versions.
TEST(ShowParser, MonitorShowsOfVersions4And5)
{
    for (int version : {4, 5}) {
        const auto capture = fvtest::MonitorCapture(version);
        int shows = 0;
        for (const auto& d : capture) {
            // The capture holds other messages besides shows, and those are passed over.
            if (d.text.rfind("(show", 0) != 0)
                continue;
            MatchState s;
            ShowParseInfo info;
            std::string error;
            ASSERT_TRUE(ParseShow(d.text, s, info, error)) << error;
            ++shows;
            EXPECT_TRUE(info.hadMode && info.hadTeam);
            // Counts the player groups in the message, not the players on the field: slot r 2 is
            // among the 22 and yet not present.
            EXPECT_EQ(info.players, 22);
            EXPECT_EQ(PlayModeName(s.mode), "before_kick_off");
            EXPECT_EQ(s.team.left, "Reds");
            EXPECT_EQ(s.team.right, "Blues");
            EXPECT_EQ(Player(s, 'l', 1).state, kStateOnField);
            EXPECT_FLOAT_EQ(Player(s, 'l', 1).x, -3);
            EXPECT_TRUE(Player(s, 'r', 1).Goalie());
            EXPECT_FALSE(Player(s, 'r', 2).Present());
        }
        // Without this count a capture with no shows would pass, since the loop would check
        // nothing.
        EXPECT_EQ(shows, 4) << "version " << version;
    }
}

TEST(ShowParser, PointingPenaltiesNullTeamsAndBadText)
{
    MatchState s;
    ShowParseInfo info;
    std::string error;
    // After the type 2 and the state 0x3 come x, y, two speeds, body 45 and neck -30. The two
    // further numbers before the (v ...) group, 10.5 and -3, are the optional pointing target.
    ASSERT_TRUE(ParseShow("(show 7 (pm 40) (tm null null 0 0 3 2) ((b) 1 2 3 4) ((l 9) 2 0x3 1 2 0 0 45 -30 "
                          "10.5 -3 (v l 180) (s 7000 0.9 1 120000) (f 0 0) (c 1 2 3 4 5 6 7 8 9 10 11)))",
                          s, info, error))
        << error;
    EXPECT_EQ(PlayModeName(s.mode), "penalty_setup_l");
    // The server's word null stands for a team without a name and must not turn up as a name.
    EXPECT_TRUE(s.team.left.empty());
    // The team group's last two numbers, 3 and 2, are the optional penalty scores after the goals
    // 0 0.
    EXPECT_TRUE(s.team.hasPenalties);
    EXPECT_EQ(s.team.penaltyLeft, 3);
    const PlayerState& p = Player(s, 'l', 9);
    EXPECT_TRUE(p.pointing);
    EXPECT_FLOAT_EQ(p.pointX, 10.5f);
    EXPECT_EQ(p.viewQuality, 'l');
    EXPECT_FLOAT_EQ(p.viewWidth, 180);
    EXPECT_FLOAT_EQ(p.body, 45);
    EXPECT_FLOAT_EQ(p.neck, -30);
    EXPECT_EQ(p.state, kStateOnField | kStateKick);

    // A fault anywhere refuses the whole message, even when the ball and earlier groups were
    // readable: a missing ball, a cut-off end, text after the last parenthesis, an unknown side, a
    // bad hex state, an empty mode, or a counter that is no number.
    const char* bad[] = {
        "",
        "(see 0 ((b) 1 2))",
        "(show)",
        "(show 1 ((l 1) 0 0x1 0 0 0 0 0 0))",       // no ball
        "(show 1 ((b) 1 2 3 4) ((l 1) 0 0x1 0 0 0", // cut off
        "(show 1 ((b) 1 2 3 4)) trailing",
        "(show 1 ((b) 1 2 3 4) ((q 1) 0 0))",
        "(show 1 ((b) 1 2 3 4) ((l 1) 0 0xZ 0 0 0 0 0 0))",
        "(show 1 (pm) ((b) 1 2 3 4))",
        "(show 1 ((b) 1 2 3 4) ((l 1) 0 0x1 0 0 0 0 0 0 (c 1 x)))",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(ParseShow(text, s, info, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(PlayModeTable, NamesIndicesAndLaterModes)
{
    EXPECT_EQ(PlayModeName(1), "before_kick_off");
    EXPECT_EQ(PlayModeName(14), "goal_l");
    EXPECT_EQ(PlayModeName(38), "indirect_free_kick_l");
    EXPECT_EQ(PlayModeIndex("play_on"), kPlayOn);
    // The plain lookup does not add a name; only PlayModeIndexOrAdd does.
    EXPECT_EQ(PlayModeIndex("no_such_mode"), -1);
    const int added = PlayModeIndexOrAdd("some_future_mode");
    // The count is taken after the addition and still does not exceed the new index, so
    // PlayModeCount leaves out modes added at run time.
    EXPECT_GE(added, PlayModeCount());
    EXPECT_EQ(PlayModeIndexOrAdd("some_future_mode"), added);
    EXPECT_EQ(PlayModeName(added), "some_future_mode");
    // An index outside the table, on either side, gives an empty name.
    EXPECT_EQ(PlayModeName(-1), "");
    EXPECT_EQ(PlayModeName(100000), "");
}
