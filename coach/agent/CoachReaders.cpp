/*
 * Turns server messages into values held in GameState and ServerParams. Each reader consumes its
 * cursor from left to right, so the order of the reads is the layout of the message, and nested
 * groups become cursors of their own. Numbers missing inside a group read as 0, while a group that
 * is missing altogether leaves the earlier values standing. ReadTeamNames has to run before
 * ReadVisual, which assigns players to a team by comparing with the stored left name.
 */
#include "CoachReaders.h"

#include "CParamList.h"
#include "ParamTable.h"

#include <string>

namespace {

// An empty word, or one with any other first letter, counts as the right side.
int TeamIndexOfSide(std::string_view word) { return !word.empty() && word[0] == 'l' ? 0 : 1; }

// The cursor is passed by value, so blanks are skipped on a copy only. The caller's position does
// not move, and it must skip blanks itself before NextExpression.
bool StartsGroups(ExprCursor message)
{
    message.SkipBlanks();
    return message.Peek() == '(';
}

// The next value of a positional message as its text.
std::string_view NextValue(ExprCursor& message)
{
    // An empty result means the end of the message, since a word from NextWord holds at least one
    // character.
    std::string_view word;
    if (!message.NextWord(word))
        return {};
    return word;
}

void ReadPlayerObject(ExprCursor& object, ExprCursor& name, GameState& game)
{
    std::string_view quoted;
    if (!name.NextWord(quoted))
        return;
    // The name arrives in quotes: "Foo" with them is 5 characters, and substr(1, 3) leaves Foo.
    // Anything shorter than two characters becomes an empty name.
    std::string_view team = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string_view();
    int number = name.ReadInt();
    if (number < 1 || number > 11)
        return; // there are records for uniform numbers 1 to 11 only
    // Only the left name is compared, so a name that does not match it goes to team 1.
    int index = team == game.teams[0].name ? 0 : 1;
    ObjectRecord& player = game.teams[index].objects[number];
    player.x = static_cast<float>(object.ReadReal());
    player.y = static_cast<float>(object.ReadReal());
    player.vx = static_cast<float>(object.ReadReal());
    player.vy = static_cast<float>(object.ReadReal());
    player.bodyDir = object.ReadReal();
    player.neckDir = object.ReadReal();
    std::string_view word;
    if (!object.NextWord(word))
        return;
    if (word[0] == 't') {
        player.marker = true;
        return;
    }
    // NextWord has already moved past this word, so the number is read through a fresh cursor over
    // the word alone. One more word after it means the marker is set.
    ExprCursor value(word);
    player.pointDir = value.ReadReal();
    std::string_view another;
    player.marker = object.NextWord(another);
}

// Servers write booleans as 1 and 0. A group "(NAME 1)" or "(NAME 0)" of a
// switch sets it on or off; true when the group was one of those.
bool ReadServerBoolean(CParamList& list, std::string_view group)
{
    // The group runs on to the end of the whole message, so the ')' is checked by position. For
    // "NAME 1)" the blank is at 4, the digit at 5 and the ')' at 6, which needs 7 characters,
    // blank + 3.
    const std::size_t blank = group.find(' ');
    if (blank == std::string_view::npos || group.size() < blank + 3)
        return false;
    const char digit = group[blank + 1];
    if ((digit != '0' && digit != '1') || group[blank + 2] != ')')
        return false;
    const ParamEntry* entry = list.Find(group.substr(0, blank));
    if (!entry || entry->type != ParamType::Switch)
        return false;
    // A switch takes only "on" as true, so the digit has to be translated first.
    CParamList::SetValue(*entry, digit == '1' ? "on" : "off");
    return true;
}

} // namespace

void ReadServerParam(ExprCursor& message, ServerParams& params)
{
    CParamList list;
    auto table = params.Table();
    list.AddTable(table.data());
    // Servers name the ball's acceleration limit ball_accel_max; the coach
    // keeps it as baccel_max.
    list.AddEntry(ParamEntry::Real("ball_accel_max", params.baccel_max));
    if (StartsGroups(message)) {
        std::string_view rest;
        if (!message.Rest(rest))
            return;
        // Each '(' starts a candidate, and the text handed on is not cut at its ')'. The boolean
        // form is tried first, because the general parser would get the bare digit.
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] != '(')
                continue;
            const std::string_view group = rest.substr(i + 1);
            if (!ReadServerBoolean(list, group))
                list.ParseParamLine(group);
        }
        return;
    }
    for (const protocol::ParamRow* slot : protocol::ServerParamMessage().PositionalV7()) {
        // The value is taken before the slot is looked at, so a null slot or an unknown name still
        // uses up its place and later values stay aligned.
        std::string_view value = NextValue(message);
        if (value.empty())
            break;
        if (!slot)
            continue;
        const ParamEntry* entry = list.Find(slot->name);
        if (!entry)
            continue;
        // Protocol 7 writes booleans as 1 and 0.
        if (entry->type == ParamType::Switch)
            value = value == "0" ? "off" : "on";
        CParamList::SetValue(*entry, value);
    }
}

int ReadPlayerType(ExprCursor& message, GameState& game)
{
    const bool groups = StartsGroups(message);
    int id = -1;
    if (groups) {
        ExprCursor group;
        std::string_view name;
        // NextExpression needs the '(' exactly at the position.
        message.SkipBlanks();
        if (!message.NextExpression(group) || !group.NextWord(name))
            return -1;
        id = group.ReadInt();
    } else {
        // ReadInt gives 0 when there are no digits, which is also a valid id, so the end has to be
        // detected beforehand.
        message.SkipBlanks();
        if (message.AtEnd())
            return -1;
        id = message.ReadInt();
    }
    if (id < 0 || id >= GameState::kPlayerTypes)
        return id; // no record for this id: read, never stored
    PlayerTypeRecord& record = game.playerTypes[static_cast<std::size_t>(id)];
    // Values are stored by position. In the group form the name is read only to step over it and
    // is not compared.
    for (double& value : record.values) {
        if (groups) {
            ExprCursor group;
            std::string_view name;
            if (!message.NextExpression(group) || !group.NextWord(name))
                break; // a missing group leaves the later values as they were
            value = group.ReadReal();
        } else {
            // ReadReal does not skip leading blanks: it would consume one and return 0.
            message.SkipBlanks();
            if (message.AtEnd())
                break;
            value = message.ReadReal();
        }
    }
    return id;
}

void ReadVisual(ExprCursor& message, GameState& game)
{
    game.time = message.ReadInt();
    ExprCursor object;
    // ReadInt took the space after the time, so the cursor stands on the first '('. The loop ends
    // at the first position without a complete group. In "((b) 1 2 0 0)" the inner group is the
    // name and the object cursor is left at the 1.
    while (message.NextExpression(object)) {
        ExprCursor name;
        std::string_view kind;
        if (!object.NextExpression(name) || !name.NextWord(kind))
            continue;
        switch (kind[0]) {
        case 'b':
            game.ball.x = static_cast<float>(object.ReadReal());
            game.ball.y = static_cast<float>(object.ReadReal());
            game.ball.vx = static_cast<float>(object.ReadReal());
            game.ball.vy = static_cast<float>(object.ReadReal());
            break;
        case 'g': {
            std::string_view side;
            name.NextWord(side);
            ObjectRecord& goal = game.teams[TeamIndexOfSide(side)].objects[TeamRecord::kGoal];
            goal.x = static_cast<float>(object.ReadReal());
            goal.y = static_cast<float>(object.ReadReal());
            break;
        }
        case 'p': ReadPlayerObject(object, name, game); break;
        default: break;
        }
    }
}

void ReadTeamNames(ExprCursor& message, GameState& game)
{
    ExprCursor group;
    while (message.NextExpression(group)) {
        std::string_view word, side, name;
        if (!group.NextWord(word) || !group.NextWord(side) || !group.NextWord(name))
            continue;
        // The characters are copied because the view points into the message. ReadPlayerObject
        // strips quotes before comparing, so the name has to arrive here without them.
        game.teams[TeamIndexOfSide(side)].name.assign(name);
    }
}

void ReadCheckBall(ExprCursor& message, GameState& game)
{
    game.time = message.ReadInt();
    std::string_view where;
    if (!message.NextWord(where))
        return;
    if (where == "in_field") {
        game.ballInGoal = 0;
        game.ballOut = 0;
    } else if (where == "out_of_field") {
        game.ballInGoal = 0;
        game.ballOut = 1;
    } else if (where == "goal_l" || where == "goal_r") {
        // A goal counts as out of the field too. An unknown word leaves both flags unchanged.
        game.ballInGoal = 1;
        game.ballOut = 1;
    }
}

bool ReadHear(ExprCursor& message, GameState& game, std::string_view& refereeText)
{
    // The time is taken whoever speaks, before the sender is checked.
    game.time = message.ReadInt();
    std::string_view sender;
    if (!message.NextWord(sender) || sender != "referee")
        return false;
    // The result is a view into the message and must be used while that text lives.
    return message.Rest(refereeText);
}
