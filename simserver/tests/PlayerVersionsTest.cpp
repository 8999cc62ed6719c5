// The player protocol version bands against the real server's captured
// forms: init and the messages after it, sense_body, see, hear and the
// commands with their replies and small effects.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "Deflate.h"
#include "ServerHarness.h"

namespace {

// Plays clients of protocol versions 5 to 19 against a server held in a test harness and compares
// what it sends with expected text. A test connects clients with Join, Player or Coach, which
// return a channel, sends commands with Say, lets time pass with Cycles, and reads the channel's
// messages back through Last, Sent, Since or LastWith. Positions, play mode and ball are also set
// directly through match(). Whole see messages go through SeenItems and SameSee, because part of
// them is random. State carries on inside a test, so the order of commands and cycles matters.
struct SeenItem {
    std::string name;
    // Kept as text, so a difference in formatting, such as 53 against 53.0, counts as a
    // difference. Letters after the numbers would land here too.
    std::vector<std::string> numbers;
};

// "(see T ((f c) 0.5 0 0 0) ((b) 1 2))" -> {"f c", {"0.5","0","0","0"}}, ...
std::vector<SeenItem> SeenItems(const std::string& see)
{
    std::vector<SeenItem> out;
    // A space and two parentheses mark the start of an object; the message's own opening has just
    // one parenthesis and is passed over.
    std::size_t at = see.find(" ((");
    while (at != std::string::npos) {
        // The first closing parenthesis ends the name and the next one ends the object. In "(see 0
        // ((b) 0.5 0))" at is 6, nameEnd 10 and end 17, which gives the name "b" and the numbers
        // "0.5" and "0".
        const std::size_t nameEnd = see.find(')', at + 3);
        const std::size_t end = see.find(')', nameEnd + 1);
        SeenItem item;
        item.name = see.substr(at + 3, nameEnd - at - 3);
        std::istringstream numbers(see.substr(nameEnd + 1, end - nameEnd - 1));
        for (std::string n; numbers >> n;)
            item.numbers.push_back(n);
        out.push_back(item);
        // Searching on from the end of this object finds the next one, or npos after the last,
        // which ends the loop.
        at = see.find(" ((", end);
    }
    return out;
}

// Whether our see is the captured one: same objects in the same order with
// the same numbers; the distance and direction change of a flag or the
// ball between 20 and 40 m is left out at random, so it may differ there.
::testing::AssertionResult SameSee(const std::string& ours, const std::string& captured)
{
    const auto a = SeenItems(ours), b = SeenItems(captured);
    // The part before the first object, such as "(see 0", holds the time and must match as well.
    // Equal counts are needed before the loop, which indexes both lists with i.
    if (ours.substr(0, ours.find(" (")) != captured.substr(0, captured.find(" (")) || a.size() != b.size()) {
        return ::testing::AssertionFailure() << "\n ours: " << ours << "\n real: " << captured;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = a[i].numbers, y = b[i].numbers;
        // The first number is the distance. An object without numbers counts as distance 0 and so
        // must match exactly.
        const double d = x.empty() ? 0.0 : std::stod(x[0]);
        if (a[i].name != b[i].name)
            return ::testing::AssertionFailure() << a[i].name << " vs " << b[i].name;
        // Different lengths are excused just in this distance band. Both sides are then cut to
        // distance and direction, so {36.6, 0, 0, 0} equals {36.6, 0}, while a wrong distance or
        // direction still fails. When both sides have the same length, nothing is cut and all
        // numbers are compared.
        if (x.size() != y.size() && d >= 20.0 && d < 40.0) {
            x.resize(2);
            y.resize(2);
        }
        if (x != y)
            return ::testing::AssertionFailure()
                   << "object " << a[i].name << "\n ours: " << ours << "\n real: " << captured;
    }
    return ::testing::AssertionSuccess();
}

struct Versions : ServerHarness {
    // Connects a player and returns its channel. The number n picks the client's address, not its
    // shirt: players are numbered within their team in the order they join, so Join(4, "Other",
    // ...) can become number 1 of the right team.
    int Join(int n, const std::string& team, double version, bool goalie = false)
    {
        // A stream writes the double 18 as "18", which is the form the init command needs here;
        // std::to_string would give "18.000000".
        std::ostringstream init;
        init << "(init " << team << " (version " << version << ")" << (goalie ? " (goalie)" : "") << ")";
        return Player(n, init.str());
    }
    // Gives direct access to the running match, to place players and ball or change the mode
    // without sending commands. Changes take effect on the live state at once.
    sim::Match& match() { return server.GetMatch(); }
    // The messages of a channel since the mark, and a new mark.
    std::vector<std::string> Since(int channel, std::size_t& mark)
    {
        // The mark is the number of messages of this channel already read. It belongs to one
        // channel, so a test that turns to another client must set it again from that client's
        // Sent list.
        const auto& all = Sent(channel);
        std::vector<std::string> out(all.begin() + static_cast<long>(mark), all.end());
        mark = all.size();
        return out;
    }
    // Returns the newest message with this prefix, or an empty string if none came. A search in
    // the empty string finds nothing, so a missing message shows up as a failed expectation.
    std::string LastWith(int channel, const std::string& prefix)
    {
        const auto v = transport.With(channel, prefix);
        return v.empty() ? std::string() : v.back();
    }
};

// ---- init and the messages after it ------------------------------------

TEST(SimServerVersions, InitRepliesAndWhatFollowsPerBand)
{
    struct Case {
        double version;
        std::size_t messages; // before the first cycle
        const char* second;   // prefix of the message after the init reply ("" = none)
        const char* last;
    };
    // The 21 messages are the init reply, server_param, player_param and the 18 player types
    // numbered 0 to 17. Versions 18 and 19 get one more, the synch_see confirmation, which comes
    // last. Versions 5 and 6 get the init reply alone, so it is both first and last.
    const Case cases[] = {
        {5, 1, "", "(init l 1 before_kick_off)"},
        {6, 1, "", "(init l 1 before_kick_off)"},
        {7, 21, "(server_param 14.02 5 0.3 0.4 ", "(player_type 17 "},
        {8, 21, "(server_param (audio_cut_dist 50)", "(player_type (id 17)"},
        {13, 21, "(server_param (audio_cut_dist 50)", "(player_type (id 17)"},
        {17, 21, "(server_param (audio_cut_dist 50)", "(player_type (id 17)"},
        {18, 22, "(server_param (audio_cut_dist 50)", "(ok synch_see)"},
        {19, 22, "(server_param (audio_cut_dist 50)", "(ok synch_see)"},
    };
    for (const Case& c : cases) {
        // A new server for each version, so the player is again number 1 on the left and its
        // channel starts with the init reply.
        Versions h;
        const int ch = h.Join(1, "Probe", c.version);
        ASSERT_GT(ch, 0) << c.version;
        const auto& sent = h.Sent(ch);
        EXPECT_EQ(sent.front(), "(init l 1 before_kick_off)");
        EXPECT_EQ(sent.size(), c.messages) << c.version;
        // Versions 5 and 6 have no second message to look at. Calling rfind with position 0 tests
        // for a prefix, as the messages are too long to be written out.
        if (sent.size() > 1) {
            EXPECT_EQ(sent[1].rfind(c.second, 0), 0u) << c.version << ": " << sent[1].substr(0, 80);
            EXPECT_EQ(sent.back().rfind(c.last, 0), 0u) << c.version << ": " << sent.back().substr(0, 80);
        }
    }
    // 18.0 is version 18; 20 and 4 are refused.
    Versions h;
    // Uses Player with the text written out, because Join would print the version as 18 and the
    // form with the decimal would go untested.
    EXPECT_GT(h.Player(1, "(init Probe (version 18.0))"), 0);
    EXPECT_EQ(h.Sent(1).back(), "(ok synch_see)");
    for (const char* bad : {"(init Probe (version 20))", "(init Probe (version 4))"}) {
        EXPECT_EQ(h.Player(2, bad), -1);
        EXPECT_EQ(h.transport.LastInitReply(), "(error no_more_player_or_goalie_or_illegal_client_version)");
    }
}

// The captured init errors of version 18, each from a fresh socket, with
// Probe (with its goalie) and Other on the field and Probe's coach connected.
TEST(SimServerVersions, InitErrorsAreTheCapturedOnes)
{
    // The setup makes the later refusals possible: two teams leave no room for a third, Probe
    // already has its goalie, and its coach's place is taken.
    Versions h;
    h.Join(1, "Probe", 18);
    h.Join(2, "Probe", 18, true);
    h.Join(3, "Other", 18, true);
    ASSERT_GT(h.Coach(4, "(init Probe (version 18))"), 0);
    struct Case {
        sim::InitPort port;
        const char* sent;
        const char* reply;
    };
    const Case cases[] = {
        {sim::InitPort::Player, "(init Probe (version 20))",
         "(error no_more_player_or_goalie_or_illegal_client_version)"},
        {sim::InitPort::Player, "(init Probe (version 18) (goalie))",
         "(error no_more_player_or_goalie_or_illegal_client_version)"},
        {sim::InitPort::Player, "(init)", "(error unknown_command)"},
        {sim::InitPort::Player, "(init Third (version 18))", "(error no_more_team)"},
        {sim::InitPort::Player, "(hello)", "(error unknown_command)"},
        {sim::InitPort::Player, "(init Probe (versio 18))", "(error illegal_command_form)"},
        {sim::InitPort::Player, "(init ThisNameIsMuchTooLong (version 18))",
         "(error illegal_teamname_or_too_long_teamname)"},
        {sim::InitPort::Coach, "(init Probe (version 18))", "(error already_have_coach)"},
        {sim::InitPort::Coach, "(init Nobody (version 18))", "(error no_such_team)"},
    };
    // Peers 1 to 4 are connected above, so the numbers from 10 on are addresses the server has not
    // met.
    int n = 10;
    for (const Case& c : cases) {
        // Adding the character '\0' puts the terminator inside the string, where a plain literal
        // would lose it on conversion.
        h.server.OnInitDatagram(c.port, ServerHarness::Peer(n++), std::string(c.sent) + '\0');
        EXPECT_EQ(h.transport.LastInitReply(), c.reply) << c.sent;
    }
    // Reconnecting is refused by play mode, so the match must be put into play_on before the
    // request is sent.
    h.match().KickOff('l');
    h.match().ChangeMode(sim::PlayMode::PlayOn);
    h.server.OnInitDatagram(sim::InitPort::Player, ServerHarness::Peer(n), "(reconnect Probe 1)");
    EXPECT_EQ(h.transport.LastInitReply(), "(error cannot_reconnect_while_playon)");
}

TEST(SimServerVersions, ReconnectKeepsTheVersionWithoutSynchSeeReply)
{
    Versions h;
    h.Join(1, "Probe", 18);
    h.Join(2, "Other", 18);
    // The request comes from a new address and names the team and the shirt number, and the player
    // goes on under a new channel.
    const int again = h.Player(3, "(reconnect Probe 1)");
    ASSERT_GT(again, 0);
    const auto& sent = h.Sent(again);
    EXPECT_EQ(sent.front(), "(reconnect l before_kick_off)");
    EXPECT_EQ(sent.size(), 21u); // the three parameter messages, no (ok synch_see)
    // In the normal view a synchronous see comes every second cycle, so two cycles are enough for
    // one to arrive.
    h.Cycles(2);
    EXPECT_NE(h.LastWith(again, "(see 0 "), ""); // synchronous see goes on
}

TEST(SimServerVersions, PlayersJoiningLateLearnTheChangedTypes)
{
    Versions h;
    h.Join(1, "Probe", 18);
    h.Join(2, "Probe", 18);
    h.Join(3, "Other", 18);
    h.Coach(9, "(init Probe (version 18))");
    // Channels are numbered in the order of connecting, so the coach is channel 4 although its
    // peer number is 9.
    h.Say(4, "(change_player_type 2 5)");
    EXPECT_EQ(h.Last(1), "(change_player_type 2 5)"); // teammates get the type
    EXPECT_EQ(h.Last(3), "(change_player_type 2)");   // opponents only the number
    // This player belongs to the other team and joins after the change, so it must be told once,
    // in the opponents' form without the type.
    const int late = h.Join(5, "Other", 18);
    const auto types = h.transport.With(late, "(change_player_type");
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0], "(change_player_type 2)");
    // Version 5 players hear nothing of it.
    Versions v5;
    // The coach speaks version 7 while the player speaks version 5: what a client is told depends
    // on its own version.
    v5.Join(1, "Reds", 5);
    v5.Coach(9, "(init Reds (version 7))");
    v5.Say(2, "(change_player_type 1 3)");
    EXPECT_TRUE(v5.transport.With(1, "(change_player_type").empty());
}

// ---- sense_body ----------------------------------------------------------

TEST(SimServerVersions, FirstSenseBodyOfEveryBandIsTheCapturedOne)
{
    struct Case {
        double version;
        const char* text;
    };
    // What each band adds: version 7 the direction of the speed and three more counts, 8 the arm,
    // focus and tackle groups, 12 the collision, 13 a third stamina number, 14 the foul group, and
    // 18 the change_focus count and the focus point. Version 19 repeats 18. The whole text is
    // compared, so the order of the groups counts too.
    const Case cases[] = {
        {5, "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0) (head_angle 0) (kick 0) (dash 0) "
            "(turn 0) (say 0) (turn_neck 0))"},
        {7, "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) (kick 0) (dash 0) "
            "(turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))"},
        {8, "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) (kick 0) (dash 0) "
            "(turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable 0) (expires 0) "
            "(target 0 0) (count 0)) (focus (target none) (count 0)) (tackle (expires 0) (count 0)))"},
        {12, "(sense_body 0 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) (kick 0) (dash 0) "
             "(turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable 0) (expires 0) "
             "(target 0 0) (count 0)) (focus (target none) (count 0)) (tackle (expires 0) (count 0)) "
             "(collision none))"},
        {13, "(sense_body 0 (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) (head_angle 0) (kick 0) "
             "(dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable 0) "
             "(expires 0) (target 0 0) (count 0)) (focus (target none) (count 0)) (tackle (expires 0) (count 0)) "
             "(collision none))"},
        {14, "(sense_body 0 (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) (head_angle 0) (kick 0) "
             "(dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable 0) "
             "(expires 0) (target 0 0) (count 0)) (focus (target none) (count 0)) (tackle (expires 0) (count 0)) "
             "(collision none) (foul (charged 0) (card none)))"},
        {18, "(sense_body 0 (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) (head_angle 0) (kick 0) "
             "(dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (change_focus 0) "
             "(arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target none) (count 0)) "
             "(tackle (expires 0) (count 0)) (collision none) (foul (charged 0) (card none)) (focus_point 0 0))"},
        {19, "(sense_body 0 (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) (head_angle 0) (kick 0) "
             "(dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (change_focus 0) "
             "(arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target none) (count 0)) "
             "(tackle (expires 0) (count 0)) (collision none) (foul (charged 0) (card none)) (focus_point 0 0))"},
    };
    for (const Case& c : cases) {
        Versions h;
        const int ch = h.Join(1, "Probe", c.version);
        // One cycle is run to bring the first sense_body. The time in it stays 0, as the match has
        // not kicked off.
        h.Cycles(1);
        EXPECT_EQ(h.LastWith(ch, "(sense_body"), c.text) << c.version;
    }
}

// The v18 probe's script: pointto, attentionto, tackle, change_focus,
// turn_neck, the offs; each line is the captured sense_body part after it.
TEST(SimServerVersions, StateGroupsFollowTheCapturedScript)
{
    Versions h;
    const int me = h.Join(1, "Probe", 18);
    h.Join(2, "Probe", 18, true);
    h.Join(3, "Probe", 18);
    h.Join(4, "Other", 18, true);
    h.Say(me, "(move -0.5 0)");
    struct Step {
        const char* command;
        std::vector<std::string> parts; // in the next sense_body
    };
    // The steps build on each other, so they cannot be reordered. The arm's target is given
    // relative to the head: it was pointed at distance 10, direction 20, so a neck at 90 shows 20
    // - 90 = -70 and a neck at -90 shows 110. Neck turns of 500 are held at 90. Switching an arm
    // or focus off raises its count, while an ignored command does not. The second change_focus
    // moves the point from (10, 5) by (-10, -5), back to (0, 0).
    const Step steps[] = {
        {"(pointto 10 20)", {"(arm (movable 4) (expires 19) (target 10 20) (count 1))"}},
        {"(attentionto our 3)",
         {"(arm (movable 3) (expires 18) (target 10 20) (count 1))", "(focus (target l 3) (count 1))"}},
        {"(change_focus 10 5)", {"(change_focus 1)", "(focus_point 10 5)"}},
        {"(tackle 0)", {"(dash 0)", "(tackle (expires 9) (count 1))"}},
        {"(tackle 0)", {"(tackle (expires 8) (count 1))"}}, // frozen: ignored
        {"(turn_neck 500)", {"(speed 0 -90) (head_angle 90)", "(turn_neck 1)", "(target 10 -70)"}},
        {"(turn_neck -500)", {"(speed 0 90) (head_angle -90)", "(target 10 110)"}},
        {"(attentionto opp 12)", {"(focus (target l 3) (count 1))"}}, // no such player: ignored
        {"(attentionto our 1)", {"(focus (target l 3) (count 1))"}},  // itself: ignored
        {"(pointto off)(attentionto off)",
         {"(arm (movable 0) (expires 0) (target 0 0) (count 2))", "(focus (target none) (count 2))"}},
        {"(change_focus -10 -5)", {"(change_focus 2)", "(focus_point 0 0)"}},
        {"(attentionto Other 1)", {"(focus (target r 1) (count 3))"}},
    };
    for (const Step& s : steps) {
        h.Say(me, s.command);
        // Exactly one cycle per step, because the arm and tackle timers in the expected parts fall
        // by one with each cycle.
        h.Cycles(1);
        const std::string body = h.LastWith(me, "(sense_body");
        for (const std::string& part : s.parts)
            EXPECT_NE(body.find(part), std::string::npos) << s.command << ": " << part << "\n" << body;
    }
}

TEST(SimServerVersions, TackleFreezesPushesTheBallAndTakesADirectionFromVersion12)
{
    // The same command is sent by both versions, which read its number differently.
    for (const double version : {8.0, 12.0}) {
        Versions h;
        const int me = h.Join(1, "Probe", version);
        h.Join(2, "Other", version);
        h.match().KickOff('l');
        h.match().ChangeMode(sim::PlayMode::PlayOn);
        sim::PlayerBody& p = h.match().Player('l', 1);
        p.pos = {0, 0};
        p.body = 0;
        // Close in front of the player at the origin, who faces along the x axis, so a push
        // straight ahead shows in x alone and one to the side in y alone.
        h.match().Ball().pos = {0.8, 0};
        // v8: 90 is a power, straight ahead; v12: 90 is a direction, to the left of the body.
        h.Say(me, "(tackle 90)");
        h.Cycles(1);
        const sim::Vector2 v = h.match().Ball().vel;
        if (version < 12) {
            EXPECT_GT(v.x, 1.0) << version;
            EXPECT_NEAR(v.y, 0.0, 1e-9);
        } else {
            EXPECT_GT(v.y, 0.5) << version; // 90 degrees: half the power sideways
            EXPECT_NEAR(v.x, 0.0, 1e-9);
        }
        h.Say(me, "(dash 100)"); // frozen for 10 cycles
        h.Cycles(1);
        // The dash is dropped, not delayed: its count stays 0. Two cycles have passed since the
        // tackle, so 8 of the 10 frozen cycles remain.
        EXPECT_EQ(p.counts.dash, 0);
        EXPECT_NE(h.LastWith(me, "(sense_body").find("(tackle (expires 8) (count 1))"), std::string::npos);
    }
}

// ---- see -----------------------------------------------------------------

TEST(SimServerVersions, SeeIsTheCapturedOneInEveryBand)
{
    // Probe #1 at (-0.5, 0) looking along the x axis, ball on the centre spot.
    const char* v18 =
        "(see 0 ((f c) 0.5 0 0 0) ((f r t) 62.8 -33) ((f r b) 62.8 33) ((f g r b) 53.5 8) ((g r) 53 0) "
        "((f g r t) 53.5 -8) ((f p r b) 41.7 29) ((f p r c) 36.6 0) ((f p r t) 41.7 -29) ((f t r 30) 49.4 -52) "
        "((f t r 40) 56.3 -44) ((f t r 50) 64.1 -38) ((f b r 30) 49.4 52) ((f b r 40) 56.3 44) "
        "((f b r 50) 64.1 38) ((f r 0) 58 0) ((f r t 10) 59.1 -10) ((f r t 20) 61.6 -19) ((f r t 30) 65.4 -27) "
        "((f r b 10) 59.1 10) ((f r b 20) 61.6 19) ((f r b 30) 65.4 27) ((b) 0.5 0 0 0) ((l r) 53 90))";
    // The same place in the 90-degree view of versions 8 to 17 (and 7).
    const char* v08 =
        "(see 0 ((f c) 0.5 0 0 0) ((f r t) 62.8 -33) ((f r b) 62.8 33) ((f g r b) 53.5 8) ((g r) 53 0) "
        "((f g r t) 53.5 -8) ((f p r b) 41.7 29) ((f p r c) 36.6 0) ((f p r t) 41.7 -29) ((f t r 40) 56.3 -44) "
        "((f t r 50) 64.1 -38) ((f b r 40) 56.3 44) ((f b r 50) 64.1 38) ((f r 0) 58 0) ((f r t 10) 59.1 -10) "
        "((f r t 20) 61.6 -19) ((f r t 30) 65.4 -27) ((f r b 10) 59.1 10) ((f r b 20) 61.6 19) "
        "((f r b 30) 65.4 27) ((b) 0.5 0 0 0) ((l r) 53 90))";
    struct Case {
        double version;
        double x;
        const char* see;
    };
    // The two texts differ by the flags at 49.4 m and 52 degrees to either side. They lie outside
    // a 90-degree view, which reaches 45 degrees each way, and are seen just by versions 18 and
    // 19; the flags at 44 degrees are in both.
    for (const Case& c :
         {Case{18, -0.5, v18}, Case{19, -0.5, v18}, Case{7, -0.5, v08}, Case{8, -0.5, v08}, Case{13, -0.5, v08}}) {
        Versions h;
        const int me = h.Join(1, "Probe", c.version);
        h.Say(me, "(move " + std::to_string(c.x) + " 0)");
        // Long enough for a see in either timing, every second cycle or every 150 ms. The time
        // stays 0 before the kick-off, which the search below relies on.
        h.Cycles(4);
        const std::string see = h.LastWith(me, "(see 0 ");
        // Not a plain comparison, since the flag at 36.6 m lies in the band where the change
        // numbers may be missing.
        EXPECT_TRUE(SameSee(see, c.see)) << c.version;
    }
}

TEST(SimServerVersions, PlayersInSeeWithPointingTacklingAndKickingFlags)
{
    // Probe #3 at (-10, 5) sees #1 at (-0.5, 0) pointing (10, 20), and the
    // other team's goalie at (10, -5): the captured objects of each band.
    struct Case {
        double version;
        const char* mate;         // #1 pointing
        const char* mateTackling; // #1 pointing and tackling
        const char* mateKicked;   // #1 right after a kick
        const char* goalie;
    };
    // Player 1 is 9.5 m ahead and 5 m to the side of player 3, a direction of -27.76 degrees:
    // version 5 cuts it to -27 and the later ones round it to -28. The goalie at -26.57 gives -26
    // and -27 in the same way. Version 7 shortens and quotes the names and marks the goalie,
    // version 8 adds the pointing direction 20 and the t for a tackle, and the k for a kick is
    // expected from version 13.
    const Case cases[] = {
        {5, "((player Probe 1) 11 -27 0 0 0 0)", "((player Probe 1) 11 -27 0 0 0 0)",
         "((player Probe 1) 11 -27 0 0 0 0)", "((player Other 1) 22.2 -26 0 0 0 0)"},
        {7, "((p \"Probe\" 1) 11 -28 0 0 0 0)", "((p \"Probe\" 1) 11 -28 0 0 0 0)", "((p \"Probe\" 1) 11 -28 0 0 0 0)",
         "((p \"Other\" 1 goalie) 22.2 -27 0 0 0 0)"},
        {8, "((p \"Probe\" 1) 11 -28 0 0 0 0 20)", "((p \"Probe\" 1) 11 -28 0 0 0 0 20 t)",
         "((p \"Probe\" 1) 11 -28 0 0 0 0)", "((p \"Other\" 1 goalie) 22.2 -27 0 0 0 0)"},
        {13, "((p \"Probe\" 1) 11 -28 0 0 0 0 20)", "((p \"Probe\" 1) 11 -28 0 0 0 0 20 t)",
         "((p \"Probe\" 1) 11 -28 0 0 0 0 k)", "((p \"Other\" 1 goalie) 22.2 -27 0 0 0 0)"},
        {18, "((p \"Probe\" 1) 11 -28 0 0 0 0 20)", "((p \"Probe\" 1) 11 -28 0 0 0 0 20 t)",
         "((p \"Probe\" 1) 11 -28 0 0 0 0 k)", "((p \"Other\" 1 goalie) 22.2 -27 0 0 0 0)"},
    };
    for (const Case& c : cases) {
        Versions h;
        const int one = h.Join(1, "Probe", c.version);
        h.Join(2, "Probe", c.version);
        const int three = h.Join(3, "Probe", c.version);
        h.Join(4, "Other", c.version, true);
        sim::Match& m = h.match();
        // Places player 2 behind the observer, out of the view that is checked.
        m.Player('l', 2).pos = {-41, 0};
        h.Say(three, "(move -10 5)");
        h.Say(one, "(move -0.5 0)");
        m.Player('r', 1).pos = {10, -5};
        // The expected text has 0 for the goalie's body and head directions relative to the
        // observer, who faces 0 too.
        m.Player('r', 1).body = 0;
        // Far from player 1, so that the tackle below does not move the ball.
        m.Ball().pos = {0, 30};
        h.Say(one, "(pointto 10 20)");
        // Three cycles bring at least one new see in both timings, so the message returned shows
        // the state after the last command.
        auto see = [&] {
            h.Cycles(3);
            return h.LastWith(three, "(see ");
        };
        std::string s = see();
        EXPECT_NE(s.find(c.mate), std::string::npos) << c.version << "\n" << s;
        EXPECT_NE(s.find(c.goalie), std::string::npos) << c.version << "\n" << s;
        h.Say(one, "(tackle 0)");
        s = see();
        EXPECT_NE(s.find(c.mateTackling), std::string::npos) << c.version << "\n" << s;
        // After the tackle and the pointing: kick the ball in play.
        h.Cycles(25);
        // The kick needs the match in progress and the ball within reach: it is put 0.5 m in front
        // of player 1.
        m.KickOff('l');
        m.Ball().pos = {0, 0};
        h.Say(one, "(kick 10 0)");
        // The kick flag must be read right after the kick, so just one cycle may pass. With a see
        // every second cycle, a change by one in the cycles run before this would move the see
        // away from the kick.
        h.Cycles(1);
        s = h.LastWith(three, "(see ");
        // Below version 18 the see is not tied to the cycle, so a single cycle need not bring one
        // and the check is left out.
        if (c.version >= 18) {
            EXPECT_NE(s.find(c.mateKicked), std::string::npos) << c.version << "\n" << s;
        }
    }
}

TEST(SimServerVersions, TeamsAreMadeOutFarAwayFromVersion18)
{
    for (const double version : {13.0, 18.0}) {
        Versions h;
        const int me = h.Join(1, "Probe", version);
        h.Join(2, "Other", version);
        h.Say(me, "(move -50 0)");
        h.match().Player('r', 1).pos = {49, 0}; // 99 m ahead
        h.Cycles(6);
        const std::string s = h.LastWith(me, "(see ");
        // At this distance version 13 is told just that there is a player, while version 18 also
        // gets the team, though still no number. The leading space and the bare 99 fix the
        // object's start and its distance.
        const char* far = version < 18 ? " ((p) 99" : " ((p \"Other\") 99";
        EXPECT_NE(s.find(far), std::string::npos) << s;
    }
}

TEST(SimServerVersions, SynchronousSeeEveryOneTwoThreeCyclesAndNoLowQuality)
{
    Versions h;
    const int me = h.Join(1, "Probe", 18);
    std::size_t mark = h.Sent(me).size();
    // Runs the cycles and counts the see messages in them. The mark is captured by reference and
    // moves on with each read, so no message is counted twice, not even across calls.
    auto seesIn = [&](int cycles) {
        int n = 0;
        for (int i = 0; i < cycles; ++i) {
            h.Cycles(1);
            for (const auto& m : h.Since(me, mark))
                n += m.rfind("(see ", 0) == 0 ? 1 : 0;
        }
        return n;
    };
    // Six is a multiple of one, two and three, so the expected counts are exact wherever in its
    // rhythm the see happens to be.
    EXPECT_EQ(seesIn(6), 3); // normal: every 2nd cycle
    h.Say(me, "(change_view narrow high)");
    EXPECT_EQ(seesIn(6), 6);
    h.Say(me, "(change_view wide)");
    EXPECT_EQ(seesIn(6), 2);
    // If the width had been taken over despite the refused quality, the next six cycles would
    // bring 6 sees instead of 2.
    h.Say(me, "(change_view narrow low)"); // refused, width unchanged
    EXPECT_EQ(seesIn(6), 2);
    EXPECT_NE(h.LastWith(me, "(sense_body").find("(view_mode high wide)"), std::string::npos);
    // Versions 8 to 17 keep the asynchronous see until they ask.
    const int v13 = h.Join(2, "Other", 13);
    // The mark still belongs to the first player's channel and must be set for this one before it
    // is used.
    mark = h.Sent(v13).size();
    h.Cycles(3);
    int n = 0;
    for (const auto& m : h.Since(v13, mark))
        n += m.rfind("(see ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(n, 2); // 150 ms
    h.Say(v13, "(synch_see)");
    EXPECT_EQ(h.Last(v13), "(ok synch_see)");
}

// ---- hear ----------------------------------------------------------------

TEST(SimServerVersions, HearFormsAndTheirDelayPerBand)
{
    Versions h;
    const int v7 = h.Join(1, "Probe", 7);
    const int v18 = h.Join(2, "Probe", 18);
    const int opp = h.Join(3, "Other", 18);
    sim::Match& m = h.match();
    // The three stand on one line, so the directions below are either 0 or 180 degrees.
    m.Player('l', 1).pos = {-10, 0};
    m.Player('l', 2).pos = {0, 0};
    m.Player('r', 1).pos = {10, 0};
    m.Player('r', 1).body = 0;
    h.Say(v7, "(say \"keeper\")");
    // Version 7 hears at once, quoted; version 8 and later at the next cycle.
    EXPECT_EQ(h.Last(v7), "(hear 0 self \"keeper\")");
    EXPECT_EQ(h.transport.With(v18, "(hear").size(), 0u);
    std::size_t mark = h.Sent(v18).size();
    h.Cycles(1);
    const auto next = h.Since(v18, mark);
    // Two messages must be there before they are indexed. Their order matters too: the sense_body
    // of the cycle comes before what was heard.
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(next[0].rfind("(sense_body", 0), 0u);
    // The speaker at (-10, 0) is behind player 2, who faces along the x axis, hence 180. A
    // teammate is named by number, while the opponent below learns the side alone.
    EXPECT_EQ(next[1], "(hear 0 180 our 1 \"keeper\")");
    EXPECT_EQ(h.LastWith(opp, "(hear"), "(hear 0 180 opp \"keeper\")");
    h.Say(v18, "(say hi_there)");
    h.Cycles(1);
    EXPECT_EQ(h.LastWith(v18, "(hear"), "(hear 0 self \"hi_there\")");
    // Version 7 gets the direction without side or number. The text is quoted although it was said
    // without quotes.
    EXPECT_EQ(h.LastWith(v7, "(hear"), "(hear 0 0 \"hi_there\")");
}

TEST(SimServerVersions, OneFullMessagePerTeamTheAttentionTargetsAndPartialOnes)
{
    Versions h;
    const int me = h.Join(1, "Probe", 18);
    const int a = h.Join(2, "Probe", 18);
    const int b = h.Join(3, "Probe", 18);
    h.Join(4, "Other", 18);
    // The listener is at the origin, so player 2 is heard from 180 degrees and player 3 from 90,
    // which tells the speakers apart in the expected texts.
    h.match().Player('l', 1).pos = {0, 0};
    h.match().Player('l', 2).pos = {-10, 0};
    h.match().Player('l', 3).pos = {0, 10};
    h.Say(a, "(say \"from2\")");
    h.Say(b, "(say \"from3\")");
    std::size_t mark = h.Sent(me).size();
    h.Cycles(1);
    // Collects what the listener heard since the last call and drops the other messages. Each call
    // moves the mark, so it must follow the cycle it is meant for.
    auto hears = [&] {
        std::vector<std::string> out;
        for (const auto& m : h.Since(me, mark))
            if (m.rfind("(hear", 0) == 0)
                out.push_back(m);
        return out;
    };
    EXPECT_EQ(hears(), (std::vector<std::string>{"(hear 0 180 our 2 \"from2\")"})); // the first one
    // Two commands in one datagram. Attention makes player 3's message the full one although
    // player 2 speaks first, and partial hearing turns the other message into a note that player 2
    // spoke, without its text.
    h.Say(me, "(attentionto our 3)(ear (on our partial))");
    h.Say(a, "(say \"again2\")");
    h.Say(b, "(say \"again3\")");
    h.Cycles(1);
    EXPECT_EQ(hears(), (std::vector<std::string>{"(hear 0 90 our 3 \"again3\")", "(hear 0 our 2)"}));
    // A second message of the same player in the cycle is not kept.
    for (int i = 0; i < 50; ++i)
        h.Say(a, "(say \"flood\")");
    h.Say(b, "(say \"more3\")");
    h.Say(b, "(say \"more3b\")");
    h.Cycles(1);
    // The first message of a player in the cycle wins: "more3" is heard and "more3b" is not, and
    // the fifty calls of player 2 leave a single partial note.
    EXPECT_EQ(hears(), (std::vector<std::string>{"(hear 0 90 our 3 \"more3\")", "(hear 0 our 2)"}));
    h.Say(me, "(ear (off our complete))");
    h.Say(a, "(say \"third\")");
    h.Cycles(1);
    // With complete messages of the own team off, the partial form still arrives, as it is
    // switched separately.
    EXPECT_EQ(hears(), (std::vector<std::string>{"(hear 0 our 2)"}));
    // The team can be named instead of written as "our". Without a kind the command also ends the
    // partial messages that were still on.
    h.Say(me, "(ear (off Probe))");
    h.Say(a, "(say \"fourth\")");
    h.Cycles(1);
    EXPECT_TRUE(hears().empty());
    h.Say(me, "(ear (on NoSuchTeam))");
    EXPECT_EQ(h.Last(me), "(error no team with name NoSuchTeam)");
}

// ---- commands --------------------------------------------------------------

TEST(SimServerVersions, CommandRepliesAndErrorsOfTheModernBands)
{
    Versions h;
    const int me = h.Join(1, "Probe", 18);
    h.Join(2, "Other", 18);
    const int coach = h.Coach(3, "(init Probe (version 18))");
    struct Case {
        const char* sent;
        std::vector<std::string> replies;
    };
    // The replies are the complete list of what the player is sent, so an empty list means that
    // the command passes without an answer. That holds for a message that is too long to say and
    // for attention to a player who is not there. A dash with two legs needs one left and one
    // right; the left one twice is an error. No cycle runs between the cases, so no sense_body or
    // see gets in between.
    const Case cases[] = {
        {"(clang (ver 7 14))", {"(ok clang (ver 7 14))"}},
        {"(gaussian_see)", {"(ok gaussian_see)"}},
        {"(synch_see)", {"(ok synch_see)"}},
        {"(score)", {"(score 0 0 0)"}},
        {"(dash)", {"(error illegal_command_form)"}},
        {"(foo 1)", {"(error illegal_command_form)"}},
        {"(turn abc)", {"(error illegal_command_form)"}},
        {"dash 10", {"(error illegal_command_form)"}},
        {"(turn 30", {"(error illegal_command_form)"}},
        {"(change_view superwide high)", {"(error illegal_command_form)"}},
        {"(say \"bad,char\")", {"(error illegal_command_form)"}},
        {"(say \"thismessageistoolong\")", {}},
        {"(done)", {}},
        {"(long_kick 50 0)", {}},
        {"(tackle 30 on)(turn_neck -77)(attentionto our 4)", {}},
        {"(tackle 30 sometimes)", {"(error illegal_command_form)"}},
        {"(dash (l 50 0) (r 60 0))", {}},
        {"(dash (l 50 0) (l 60 0))", {"(error illegal_command_form)"}},
        {"(move 5 0)", {"(warning moving_to_opponent_field)"}},
    };
    for (const Case& c : cases) {
        std::size_t mark = h.Sent(me).size();
        // The terminator is sent along, since without it a warning would come before each reply.
        h.Say(me, std::string(c.sent) + '\0');
        EXPECT_EQ(h.Since(me, mark), c.replies) << c.sent;
    }
    // The player's clang range is passed on to its coach, with the player's team and number put in
    // front of it.
    EXPECT_EQ(h.Last(coach), "(clang (ver (p \"Probe\" 1) 7 14))");
    // A coach connecting later learns the clang range too.
    // Without the NUL: a warning first, then the command runs.
    std::size_t mark = h.Sent(me).size();
    h.Say(me, "(score)");
    EXPECT_EQ(h.Since(me, mark), (std::vector<std::string>{"(warning message_not_null_terminated)", "(score 0 0 0)"}));
    // Commands before a parse error run: sense_body, then the error, no score.
    h.Say(me, std::string("(sense_body)(foo)(score)") + '\0');
    // The mark was moved on by the check above, so this list holds just the answers to the last
    // datagram.
    const auto out = h.Since(me, mark);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].rfind("(sense_body 0 ", 0), 0u);
    EXPECT_EQ(out[1], "(error illegal_command_form)");
}

TEST(SimServerVersions, CommandsOnTheInitPortFromVersion8AreRefused)
{
    Versions h;
    h.Join(1, "Probe", 18);
    h.Join(2, "Probe", 7);
    // Peer 1 is the address of the version 18 player, so the server knows who is sending and
    // refuses because of the port.
    h.server.OnInitDatagram(sim::InitPort::Player, ServerHarness::Peer(1), "(turn 10)");
    EXPECT_EQ(h.transport.LastInitReply(), "(error only_init_allowed_on_init_port)");
    // The refused command must have no effect either, which the turn count shows.
    EXPECT_EQ(h.match().Player('l', 1).counts.turn, 0);
    // Emptied so that the check below cannot meet the reply to the version 18 player.
    h.transport.initReplies.clear();
    // Version 7 may still send commands to the init port: the turn is carried out and nothing is
    // answered there.
    h.server.OnInitDatagram(sim::InitPort::Player, ServerHarness::Peer(2), "(turn 10)");
    EXPECT_TRUE(h.transport.initReplies.empty());
    EXPECT_EQ(h.match().Player('l', 2).counts.turn, 1);
    // No client has joined from this address, so the reply is the one for an unknown command.
    h.server.OnInitDatagram(sim::InitPort::Player, ServerHarness::Peer(9), "(turn 10)");
    EXPECT_EQ(h.transport.LastInitReply(), "(error unknown_command)");
}

TEST(SimServerVersions, CompressionSendsZlibStreamsFromThenOn)
{
    Versions h;
    const int me = h.Join(1, "Probe", 18);
    h.Say(me, "(compression 6)");
    // The confirmation still goes out in the old form; compression starts with the message after
    // it.
    EXPECT_EQ(h.Last(me), "(ok compression 6)");
    h.Say(me, "(score)");
    const std::string packed = h.Last(me);
    EXPECT_NE(packed, "(score 0 0 0)");
    // The packed data includes the terminating NUL, so it appears again after inflating.
    EXPECT_EQ(sim::Inflate(packed), std::string("(score 0 0 0)") + '\0');
    h.Say(me, "(compression 0)");
    // Switching off works the same way round: its confirmation is still compressed and the next
    // message is plain.
    EXPECT_EQ(sim::Inflate(h.Last(me)), std::string("(ok compression 0)") + '\0');
    h.Say(me, "(score)");
    EXPECT_EQ(h.Last(me), "(score 0 0 0)");
}

TEST(SimServerVersions, CoachFreeformReachesOnlyPlayersThatSpeakClang)
{
    Versions h;
    const int speaks = h.Join(1, "Probe", 18);
    const int silent = h.Join(2, "Probe", 18);
    h.Join(3, "Other", 18);
    const int coach = h.Coach(4, "(init Probe (version 18))");
    // This declares the range of clang versions the player understands. The other player declares
    // none, which is the one difference between the two.
    h.Say(speaks, "(clang (ver 7 8))");
    h.Say(coach, "(say (freeform \"coachhi\"))");
    EXPECT_EQ(h.Last(coach), "(ok say)");
    h.Cycles(2);
    EXPECT_EQ(h.LastWith(speaks, "(hear 0 online"), "(hear 0 online_coach_left (freeform \"coachhi\"))");
    // A player without a declared range still learns that the coach spoke, but not what was said.
    EXPECT_EQ(h.LastWith(silent, "(hear 0 online"), "(hear 0 online_coach_left (unsupported_clang))");
    // A coach connecting later learns every player's range, its opponents' too.
    const int late = h.Coach(5, "(init Other (version 18))");
    EXPECT_EQ(h.transport.With(late, "(clang"), (std::vector<std::string>{"(clang (ver (p \"Probe\" 1) 7 8))"}));
}

// ---- the online coach of such a team ---------------------------------------

TEST(SimServerVersions, ModernCoachGetsNamedParamsGlobalViewWithArmsAndTeamGraphicReplies)
{
    Versions h;
    const int one = h.Join(1, "Probe", 18);
    h.Join(2, "Probe", 18, true);
    h.Join(3, "Probe", 18);
    h.Join(4, "Other", 18, true);
    sim::Match& m = h.match();
    h.Say(one, "(move -0.5 0)");
    m.Player('l', 2).pos = {-41, 0};
    m.Player('l', 3).pos = {-10, 5};
    m.Player('r', 1).pos = {10, -5};
    m.Player('r', 1).body = 0;
    // The two coaches belong to different teams and speak different versions, so the checks below
    // show both the message form and what an opponent may know.
    const int modern = h.Coach(5, "(init Probe (version 18))");
    const int old = h.Coach(6, "(init Other (version 7))");
    EXPECT_EQ(h.Sent(modern)[0], "(init l ok)");
    EXPECT_EQ(h.Sent(modern)[1].rfind("(server_param (audio_cut_dist 50)(auto_mode 0)", 0), 0u);
    EXPECT_EQ(h.Sent(old)[1].rfind("(server_param 14.02 ", 0), 0u);
    h.Say(one, "(pointto 10 20)");
    h.Say(modern, "(look)");
    // The captured view of the version 18 coach, and version 7 without the arm.
    EXPECT_EQ(h.Last(modern),
              "(ok look 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0) ((p \"Probe\" 1) -0.5 0 0 0 0 0 20) "
              "((p \"Probe\" 2 goalie) -41 0 0 0 0 0) ((p \"Probe\" 3) -10 5 0 0 0 0) "
              "((p \"Other\" 1 goalie) 10 -5 0 0 0 0))");
    // No cycle runs before the look, so the tackle flag must show in the view as soon as the
    // command is handled.
    h.Say(one, "(tackle 0)");
    h.Say(modern, "(look)");
    EXPECT_NE(h.Last(modern).find("((p \"Probe\" 1) -0.5 0 0 0 0 0 20 t)"), std::string::npos);
    h.Say(old, "(look)");
    // The closing parenthesis right after the numbers proves that version 7 gets neither the
    // pointing direction nor the tackle flag.
    EXPECT_NE(h.Last(old).find("((p \"Probe\" 1) -0.5 0 0 0 0 0)"), std::string::npos);
    struct Case {
        const char* sent;
        const char* reply;
    };
    // Column 31 is accepted and 32 is answered with a warning about the location, while a tile
    // that cannot be read is an error of form. In the same way type 99 is an error, but a player
    // who is not on the field is a warning.
    const Case cases[] = {
        {"(team_graphic (0 0 \"8 8 1 1\" \"a c #FF0000\" \"aaaaaaaa\"))", "(ok team_graphic 0 0)"},
        {"(team_graphic (31 7 \"8 8 1 1\" \"a c None\"))", "(ok team_graphic 31 7)"},
        {"(team_graphic (32 0 \"8 8 1 1\"))", "(warning invalid_tile_location)"},
        {"(team_graphic (1 x \"8 8 1 1\"))", "(error illegal_command_form)"},
        {"(team_graphic (1 1))", "(error illegal_command_form)"},
        {"(change_player_type 3 5)", "(ok change_player_type 3 5)"},
        {"(change_player_type 3 99)", "(error out_of_range_player_type)"},
        {"(change_player_type 9 1)", "(warning no_such_player)"},
        {"(say (freeform \"coachhi\"))", "(ok say)"},
        {"(bogus)", "(error unknown_command)"},
    };
    for (const Case& c : cases) {
        h.Say(modern, c.sent);
        EXPECT_EQ(h.Last(modern), c.reply) << c.sent;
    }
    // The substitution as the coach and the players hear it.
    const auto types = h.transport.With(modern, "(change_player_type 3");
    // Keeps front() from being called on an empty list. The prefix does not match the coach's own
    // reply, which begins with "(ok".
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), "(change_player_type 3 5)");
    // This coach belongs to the other team, so it is told which player was changed but not the new
    // type.
    EXPECT_EQ(h.transport.With(old, "(change_player_type 3").front(), "(change_player_type 3)");
}

} // namespace
