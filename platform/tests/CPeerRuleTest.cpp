// The sender rule on its own: which senders count before and after the
// handshake reply, for a server on this machine and on another one.

#include "CPeerRule.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

std::uint32_t Address(const char* dotted)
{
    in_addr address{};
    inet_pton(AF_INET, dotted, &address);
    return address.s_addr;
}

sockaddr_in From(const char* dotted, std::uint16_t port)
{
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = Address(dotted);
    from.sin_port = htons(port);
    return from;
}

using Verdict = CPeerRule::Verdict;

struct Case {
    const char* from;
    std::uint16_t port;
    const char* text;
    Verdict verdict;
};

void JudgeAll(CPeerRule& rule, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ":" + std::to_string(c.port) + " " + c.text);
        EXPECT_EQ(rule.Judge(From(c.from, c.port), c.text), c.verdict);
    }
}

TEST(PeerRule, AServerOnThisMachineMayAnswerFromAnyLocalAddressThenOnlyFromThatReply)
{
    // Given 127.0.1.1 (the host's own name on Debian); this machine also has 192.168.1.5.
    CPeerRule rule;
    rule.Begin({Address("127.0.1.1")}, {Address("127.0.0.1"), Address("192.168.1.5")}, {"(init ", "(reconnect "});
    EXPECT_TRUE(rule.ThisMachine());
    JudgeAll(rule, {
                       {"10.0.0.9", 6000, "(init l 1 before_kick_off)", Verdict::Drop}, // another machine
                       {"127.0.0.1", 6000, "(see 0 ((ball) 1 0))", Verdict::Drop},      // not a reply
                       {"127.0.0.1", 6000, "(error no_more_team)", Verdict::Take},      // a refusal, unlocked
                       {"192.168.1.5", 6000, "(error illegal_command_form)", Verdict::Take},
                       {"127.0.0.1", 40001, "(init l 3 before_kick_off)", Verdict::TakeAndLock},
                       {"127.0.0.1", 40001, "(see 1 ((ball) 1 0))", Verdict::Take},
                       {"127.0.0.1", 40002, "(init r 9 play_on)", Verdict::Drop},   // forger, same address
                       {"127.0.1.1", 40001, "(see 1 ((ball) 1 0))", Verdict::Drop}, // same port, other address
                       {"127.0.0.1", 6000, "(error unknown_command)", Verdict::Drop},
                   });
    EXPECT_TRUE(rule.Locked());
    EXPECT_EQ(ntohs(rule.Peer().sin_port), 40001);
    EXPECT_FALSE(rule.MaySpeak(From("127.0.0.1", 6000)));

    // A reconnect starts the rule again; its reply locks as the init reply does.
    rule.Begin({Address("127.0.1.1")}, {Address("127.0.0.1")}, {"(init ", "(reconnect "});
    JudgeAll(rule, {
                       {"127.0.0.1", 40001, "(see 2 ((ball) 1 0))", Verdict::Drop},
                       {"127.0.0.1", 40005, "(reconnect l before_kick_off)", Verdict::TakeAndLock},
                       {"127.0.0.1", 40005, "(sense_body 2)", Verdict::Take},
                   });
}

TEST(PeerRule, AServerElsewhereMayAnswerFromAnyAddressOfItsNameOnly)
{
    CPeerRule rule;
    rule.Begin({Address("10.0.0.7"), Address("10.0.1.7")}, {Address("192.168.1.5")}, {"(init "});
    EXPECT_FALSE(rule.ThisMachine());
    JudgeAll(rule, {
                       {"127.0.0.1", 6002, "(init l ok)", Verdict::Drop}, // a local process is not that machine
                       {"10.0.0.8", 6002, "(init l ok)", Verdict::Drop},
                       {"10.0.1.7", 6002, "(error no_such_team)", Verdict::Take},
                       {"10.0.1.7", 35000, "(init r ok)", Verdict::TakeAndLock},
                       {"10.0.0.7", 35000, "(see_global 1)", Verdict::Drop},
                       {"10.0.1.7", 35000, "(see_global 1)", Verdict::Take},
                   });
}

TEST(PeerRule, UnspecifiedAndLoopbackHostsNameThisMachine)
{
    for (const char* host : {"0.0.0.0", "127.0.0.1", "127.3.4.5"}) {
        CPeerRule rule;
        rule.Begin({Address(host)}, {}, {"(init "});
        EXPECT_TRUE(rule.ThisMachine()) << host;
        EXPECT_EQ(rule.Judge(From("127.0.0.1", 5000), "(init l ok)"), Verdict::TakeAndLock) << host;
    }
    // A host that names nothing has no machine at all.
    CPeerRule none;
    none.Begin({}, {Address("127.0.0.1")}, {"(init "});
    EXPECT_EQ(none.Judge(From("127.0.0.1", 6000), "(init l ok)"), Verdict::Drop);
}

TEST(PeerRule, TheSystemResolvesDottedTextItselfAndListsLoopback)
{
    EXPECT_EQ(ResolveAllAddresses("127.0.1.1"), std::vector<std::uint32_t>{Address("127.0.1.1")});
    EXPECT_TRUE(ResolveAllAddresses("").empty());
    EXPECT_TRUE(ResolveAllAddresses("no.such.host.invalid").empty());
    std::vector<std::uint32_t> local = LocalInterfaceAddresses();
    EXPECT_NE(std::find(local.begin(), local.end(), Address("127.0.0.1")), local.end());
}

} // namespace
