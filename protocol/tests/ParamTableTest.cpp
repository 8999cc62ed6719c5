// The parameter tables against what a real server sent to players of each
// version (fixtures/params-vNN.txt: its server_param, player_param and first
// player_type message).

#include "ParamTable.h"
#include "LandmarkTable.h"
#include "PlayModeNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using protocol::ParamRow;
using protocol::ParamTable;

std::vector<std::string> FixtureLines(int version)
{
    char name[32];
    // Pads to two digits: version 7 opens "/params-v07.txt", version 12 "/params-v12.txt". A file
    // that cannot be opened gives no lines rather than an error, so callers check the count before
    // they index.
    std::snprintf(name, sizeof name, "/params-v%02d.txt", version);
    std::ifstream in(std::string(PROTOCOL_FIXTURES) + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The names of a named message, in order: every "(word " after the head
// ("(id N)" of player_type included).
std::vector<std::string> GroupNames(const std::string& message)
{
    std::vector<std::string> names;
    // Starting at 1 passes over the parenthesis that opens the message itself. "(server_param (a
    // 1)(b 2))" gives "a" and "b".
    for (std::size_t at = message.find('(', 1); at != std::string::npos; at = message.find('(', at + 1)) {
        const std::size_t end = message.find(' ', at);
        names.push_back(message.substr(at + 1, end - at - 1));
    }
    return names;
}

// Counts words split at white space, so a closing parenthesis attached to the last value adds
// none: "(player_type 0 1 2)" has four words and gives 3. The message must hold at least one word,
// since the count is unsigned and the head is taken off it.
std::size_t ValueCount(const std::string& message)
{
    std::istringstream words(message);
    std::string word;
    std::size_t count = 0;
    while (words >> word)
        ++count;
    return count - 1; // the head
}

// Dereferences each pointer, so it suits the rows of a named form; a positional form can hold null
// places.
std::vector<std::string> Names(const std::vector<const ParamRow*>& rows)
{
    std::vector<std::string> names;
    for (const ParamRow* row : rows)
        names.emplace_back(row->name);
    return names;
}

struct Message {
    const char* label;
    // A function rather than a reference: the table is fetched when a test runs, not while this
    // array is initialised.
    const ParamTable& (*table)();
    // Index of the message in the vector from FixtureLines; the tests require three lines before
    // using it.
    std::size_t line;
};

const Message kMessages[] = {
    {"server_param", protocol::ServerParamMessage, 0},
    {"player_param", protocol::PlayerParamMessage, 1},
    {"player_type", protocol::PlayerTypeMessage, 2},
};

TEST(ParamTable, NamedFormsCarryTheNamesOfEachCapturedVersionInWireOrder)
{
    for (int version : {8, 12, 13, 14, 18, 19}) {
        const std::vector<std::string> lines = FixtureLines(version);
        ASSERT_EQ(lines.size(), 3u) << "version " << version;
        for (const Message& m : kMessages) {
            std::vector<std::string> expected = GroupNames(lines[m.line]);
            // The id belongs to the one player type sent, not to the table, so it has no row to
            // compare with.
            if (m.line == 2)
                expected.erase(expected.begin()); // "(id N)"
            // Comparing whole vectors makes a wrong order fail as well as a missing or extra name.
            EXPECT_EQ(Names(m.table().Named(version)), expected) << m.label << " version " << version;
        }
    }
}

TEST(ParamTable, PositionalFormHasTheCapturedLengthAndTheKnownPlaces)
{
    const std::vector<std::string> lines = FixtureLines(7);
    ASSERT_EQ(lines.size(), 3u);
    for (const Message& m : kMessages) {
        std::size_t values = ValueCount(lines[m.line]);
        if (m.line == 2)
            --values; // the id
        EXPECT_EQ(m.table().PositionalV7().size(), values) << m.label;
    }
    const auto server = protocol::ServerParamMessage().PositionalV7();
    // Stops the test here on a wrong length, because the places below are indexed up to 102
    // without a further check.
    ASSERT_EQ(server.size(), 103u);
    EXPECT_EQ(server[0]->name, "goal_width");
    EXPECT_EQ(server[36]->name, "control_radius_width");
    EXPECT_EQ(server[51]->name, "kickable_area");
    EXPECT_EQ(server[69]->name, "half_time");
    // These seven places hold a value in the message but have no row. They stay in the form as
    // null, so the places after them keep their index.
    for (std::size_t place = 87; place <= 93; ++place)
        EXPECT_EQ(server[place], nullptr) << place;
    EXPECT_EQ(server[102]->name, "drop_ball_time");
    EXPECT_EQ(protocol::PlayerParamMessage().PositionalV7()[2]->name, "pt_max");
    // Derived values and lcm_step exist in the positional form only.
    for (const char* name : {"control_radius_width", "kickable_area", "lcm_step"})
        EXPECT_EQ(protocol::ServerParamMessage().Find(name)->namedSince, protocol::kNeverNamed) << name;
}

TEST(ParamTable, TextValuesAreTheQuotedOnes)
{
    const std::string message = FixtureLines(19).at(0);
    for (const ParamRow& row : protocol::ServerParamMessage().Rows()) {
        // The parenthesis and the space enclose the name, so a name that is only the beginning or
        // end of a longer one does not match it.
        std::string group = "(";
        group += row.name;
        group += ' ';
        const std::size_t at = message.find(group);
        if (at == std::string::npos)
            continue;
        // Skips the parenthesis, the name and the space. For half_time that is 1 + 9 + 1, so
        // offset 11 is the first character of the value.
        const bool quoted = message[at + row.name.size() + 2] == '"';
        EXPECT_EQ(quoted, row.kind == protocol::ValueKind::Text) << row.name;
    }
}

TEST(ProtocolFacts, PlayModesAndLandmarks)
{
    // The codes monitors receive (a real server's show messages).
    EXPECT_EQ(protocol::PlayModeCode("before_kick_off"), 1);
    EXPECT_EQ(protocol::PlayModeCode("play_on"), 3);
    EXPECT_EQ(protocol::PlayModeCode("offside_r"), 18);
    EXPECT_EQ(protocol::PlayModeCode("free_kick_fault_r"), 35);
    EXPECT_EQ(protocol::PlayModeCode("illegal_defense_r"), 51);
    EXPECT_EQ(protocol::PlayModeCode(""), -1);
    EXPECT_EQ(protocol::PlayModeCode("no_such_mode"), -1);

    int flags = 0, goals = 0;
    for (const protocol::Landmark& landmark : protocol::kLandmarks)
        (landmark.IsGoal() ? goals : flags) += 1;
    EXPECT_EQ(flags, 53);
    EXPECT_EQ(goals, 2);
    ASSERT_NE(protocol::FindLandmark("flag r b 30"), nullptr);
    EXPECT_EQ(protocol::FindLandmark("flag r b 30")->x, 57.5);
    EXPECT_EQ(protocol::FindLandmark("flag r b 30")->y, 30.0);
    // A name that is not in the table gives null, which is why the lookup above is asserted before
    // its result is dereferenced.
    EXPECT_EQ(protocol::FindLandmark("flag x"), nullptr);
}

} // namespace
