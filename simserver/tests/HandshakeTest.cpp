// Init, reconnect and coach handshakes with their exact replies and errors.

#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace {

TEST(SimServerHandshake, PlayersGetSideNumberAndMode)
{
    ServerHarness h;
    const int a = h.Player(1, "(init Reds (version 5.00))");
    const int b = h.Player(2, "(init Reds (version 5) (goalie))");
    // The team name runs straight into the bracket and the text ends in a NUL. The reply r 1 shows
    // that both are accepted, and that a second team name takes the right side and starts its own
    // numbering.
    const int c = h.Player(3, std::string("(init Blues(version 5.00))") + '\0');
    ASSERT_GT(a, 0);
    EXPECT_EQ(h.Sent(a).front(), "(init l 1 before_kick_off)");
    EXPECT_EQ(h.Sent(b).front(), "(init l 2 before_kick_off)"); // a goalie gets the next number
    EXPECT_EQ(h.Sent(c).front(), "(init r 1 before_kick_off)");
    EXPECT_TRUE(h.server.GetMatch().Player('l', 2).goalie);
    // No parameter messages for version 5: the next message is sense_body.
    h.Cycles(1);
    // Entry 0 is the init reply, so entry 1 is the first message after it. rfind(prefix, 0) may
    // match at position 0 alone, which makes it a starts-with test: the rest of the message stays
    // free.
    EXPECT_EQ(h.Sent(a).at(1).rfind("(sense_body 0 (view_mode high normal) (stamina 8000 1)", 0), 0u);
}

TEST(SimServerHandshake, PlayerInitErrors)
{
    struct Case {
        const char* text;
        const char* reply;
    };
    const Case cases[] = {
        {"(init !Bad (version 5))", "(error illegal_teamname)"},
        {"(init (version 5))", "(error illegal_teamname)"},
        {"(init Bad!Name (version 5))", "(error illegal_teamname_or_too_long_teamname)"},
        {"(init ABCDEFGHIJKLMNOP (version 5))", "(error illegal_teamname_or_too_long_teamname)"},
        {"(init Reds (version x))", "(error illegal_command_form)"},
        {"(init Reds (version 5)", "(error illegal_command_form)"},
        {"(init Reds (foo))", "(error illegal_command_form)"},
        {"(init Greens (version 5))", "(error no_more_team)"},
        {"(init Reds)", "(error no_more_player_or_goalie_or_illegal_client_version)"},
        {"(init Reds (version 20))", "(error no_more_player_or_goalie_or_illegal_client_version)"},
        {"(init Reds (version 4.9))", "(error no_more_player_or_goalie_or_illegal_client_version)"},
        {"(init Reds (version 5) (goalie))", "(error no_more_player_or_goalie_or_illegal_client_version)"},
        {"hello", "(error unknown_command)"},
        {"(initReds)", "(error unknown_command)"},
    };
    ServerHarness h;
    // Both team names must be taken and Reds must have its goalie before the cases run. Otherwise
    // Greens would be let in as a new team and the goalie case would be accepted.
    ASSERT_GT(h.Player(1, "(init Reds (version 5) (goalie))"), 0);
    ASSERT_GT(h.Player(2, "(init Blues (version 5))"), 0);
    for (const Case& c : cases) {
        // Cleared for each case so that the size check below proves that this text got exactly one
        // reply, with nothing left over from the case before.
        h.transport.initReplies.clear();
        EXPECT_EQ(h.Player(9, c.text), -1) << c.text;
        EXPECT_EQ(h.transport.LastInitReply(), c.reply) << c.text;
        ASSERT_EQ(h.transport.initReplies.size(), 1u);
        EXPECT_EQ(h.transport.initReplies[0].port, sim::InitPort::Player);
    }
    // The 12th player of a team is refused; a failing socket too.
    for (int i = 0; i < 10; ++i)
        ASSERT_GT(h.Player(20 + i, "(init Reds (version 5))"), 0);
    // Reds has 11 players now, the goalie from peer 1 and the ten from peers 20 to 29, so peer 40
    // would be the twelfth.
    EXPECT_EQ(h.Player(40, "(init Reds (version 5))"), -1);
    EXPECT_EQ(h.transport.LastInitReply(), "(error no_more_player_or_goalie_or_illegal_client_version)");
    // Blues has one player and so has room: the socket that cannot be opened is the reason left
    // for a refusal.
    h.transport.failOpen = true;
    EXPECT_EQ(h.Player(41, "(init Blues (version 5))"), -1);
    EXPECT_EQ(h.transport.LastInitReply(), "(error connection_failed)");
}

TEST(SimServerHandshake, ReconnectRepliesAndHijacks)
{
    ServerHarness h;
    const int old = h.Player(1, "(init Reds (version 5))");
    ASSERT_GT(h.Player(2, "(init Blues (version 5))"), 0);
    const int fresh = h.Player(3, "(reconnect Reds 1)");
    ASSERT_GT(fresh, 0);
    EXPECT_EQ(h.Sent(fresh).front(), "(reconnect l before_kick_off)");
    // Counted after the reconnect, so what the old client got before it lost its place does not
    // matter. An equal count two cycles later means that both cycles passed it by.
    const std::size_t oldCount = h.Sent(old).size();
    h.Cycles(2);
    EXPECT_EQ(h.Sent(old).size(), oldCount); // the old client gets nothing more
    EXPECT_GT(h.Sent(fresh).size(), 1u);
    // A number that never connected may be taken by reconnect.
    EXPECT_GT(h.Player(4, "(reconnect Blues 7)"), 0);
    // 0 and 12 lie just outside the numbers 1 to 11, and an unknown team gets the same reply as a
    // bad number.
    for (const char* bad : {"(reconnect Nobody 1)", "(reconnect Reds 12)", "(reconnect Reds 0)"}) {
        EXPECT_EQ(h.Player(5, bad), -1);
        EXPECT_EQ(h.transport.LastInitReply(), "(error no_such_team_or_player)") << bad;
    }
    // The counts stay with the number across reconnects, however many.
    h.Say(fresh, "(turn 10)");
    // latest follows the newest channel, since each reconnect from a new peer takes the player
    // over from the one before.
    int latest = fresh;
    for (int i = 0; i < 50; ++i)
        latest = h.Player(100 + i, "(reconnect Reds 1)");
    ASSERT_GT(latest, 0);
    h.Say(latest, "(turn_neck 10)");
    // The turn sent on fresh and the turn_neck sent on latest make 2, though 50 reconnects lie
    // between them: the counter belongs to side and number, not to the channel.
    EXPECT_EQ(h.server.Stats('l', 1).received, 2);
    // The three are the latest Reds 1, Blues 1 and the Blues 7 that came in by reconnect. If
    // replaced sockets were kept, there would be more than 50.
    EXPECT_EQ(h.transport.peers.size(), 3u); // one socket per client still served
    // The text refused below is the one that worked 51 times above, so the change of mode to
    // PlayOn is what makes the difference.
    h.server.GetMatch().KickOff('l');
    h.server.GetMatch().ChangeMode(sim::PlayMode::PlayOn);
    EXPECT_EQ(h.Player(6, "(reconnect Reds 1)"), -1);
    EXPECT_EQ(h.transport.LastInitReply(), "(error cannot_reconnect_while_playon)");
}

TEST(SimServerHandshake, CoachInitRepliesAndErrors)
{
    // Left at the defaults but for the game log, because the literal parameter values below are
    // compared with them.
    sim::Settings defaults;
    defaults.server.game_logging = false;
    ServerHarness h(defaults);
    // No player has connected yet, so no team exists that a coach could join. A coach init does
    // not create one.
    EXPECT_EQ(h.Coach(1, std::string("(init Coach(version 7.00))") + '\0'), -1);
    EXPECT_EQ(h.transport.LastInitReply(), "(error no_such_team)");
    ASSERT_GT(h.Player(2, "(init Reds (version 5))"), 0);
    // Reds exists by now, so these texts fail for their form or version and not for a missing
    // team. A bare team name is refused here, while a team name with a coach name passes further
    // down.
    const char* errors[][2] = {
        {"(init Reds)", "(error illegal_command_form)"},
        {"(init (version 7))", "(error illegal_command_form)"},
        {"(init Reds(version 4))", "(error illegal_client_version)"},
        {"(eye on)", "(error illegal_command_form)"},
    };
    for (const auto& e : errors) {
        EXPECT_EQ(h.Coach(3, e[0]), -1);
        EXPECT_EQ(h.transport.LastInitReply(), e[1]) << e[0];
        EXPECT_EQ(h.transport.initReplies.back().port, sim::InitPort::Coach);
    }
    const int coach = h.Coach(4, "(init Reds(version 7.00))");
    ASSERT_GT(coach, 0);
    const auto& m = h.Sent(coach);
    // The init reply, server_param and player_param come first, then 18 player_type messages, so
    // type 0 is at index 3 and type 17 at index 20.
    ASSERT_EQ(m.size(), 3u + 18u);
    EXPECT_EQ(m[0], "(init l ok)");
    EXPECT_EQ(m[1].rfind("(server_param 14.02 5 0.3 ", 0), 0u);
    EXPECT_EQ(m[2].rfind("(player_param 18 3 1 ", 0), 0u);
    EXPECT_EQ(m[3], "(player_type 0 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)");
    EXPECT_EQ(m[20].rfind("(player_type 17 ", 0), 0u);
    EXPECT_EQ(h.Coach(5, "(init Reds(version 7.00))"), -1);
    EXPECT_EQ(h.transport.LastInitReply(), "(error already_have_coach)");
    // A coach name and no version: version 5, answered in the positional forms.
    ASSERT_GT(h.Player(6, "(init Blues (version 5))"), 0);
    const int named = h.Coach(7, "(init Blues Trainer)");
    ASSERT_GT(named, 0);
    EXPECT_EQ(h.Sent(named)[0], "(init r ok)");
    EXPECT_EQ(h.Sent(named)[1].rfind("(server_param 14.02 ", 0), 0u);
}

TEST(SimServerHandshake, Version8CoachGetsNamedGroups)
{
    ServerHarness h;
    ASSERT_GT(h.Player(1, "(init Reds (version 5))"), 0);
    const int coach = h.Coach(2, "(init Reds (version 9))");
    ASSERT_GT(coach, 0);
    // This coach gets each value in brackets behind its name, where the version 7 coach above got
    // bare values in a fixed order.
    EXPECT_EQ(h.Sent(coach)[1].rfind("(server_param (audio_cut_dist 50)(auto_mode 0)", 0), 0u);
    EXPECT_EQ(h.Sent(coach)[3].rfind("(player_type (id 0)(player_speed_max 1.05)", 0), 0u);
    // Version 8 coaches must use their own port: the init port refuses other texts.
    h.server.OnInitDatagram(sim::InitPort::Coach, ServerHarness::Peer(2), "(eye on)");
    // The text came from peer 2, whose coach is already connected: a known address makes no
    // difference on the init port.
    EXPECT_EQ(h.transport.LastInitReply(), "(error illegal_command_form)");
}

} // namespace
