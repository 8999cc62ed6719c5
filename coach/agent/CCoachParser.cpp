#include "CCoachParser.h"

#include "CoachReaders.h"
#include "RefereeModes.h"

#include <array>

bool CCoachParser::Follow(std::string_view word, ExprCursor& message, const Route* routes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (routes[i].word == word) {
            if (routes[i].handler)
                (this->*routes[i].handler)(message);
            return true;
        }
    }
    return false;
}

void CCoachParser::HandleMessage(std::string_view text)
{
    // Replies to our own commands, by the word after "ok".
    static constexpr std::array<Route, 9> kReplies{{
        {"check_ball", &CCoachParser::ParseCheckBall},
        {"change_mode", nullptr},
        {"ear", nullptr},
        {"eye", nullptr},
        {"say", nullptr},
        {"change_player_type", nullptr},
        {"clang", nullptr},
        {"look", &CCoachParser::ParseVisual},
        {"team_names", &CCoachParser::ParseTeamNames},
    }};
    // Everything else, by its first word; "error" is deliberately absent.
    static constexpr std::array<Route, 9> kMessages{{
        {"hear", &CCoachParser::ParseHearMessage},
        {"see", &CCoachParser::ParseVisual},
        {"see_global", &CCoachParser::ParseVisual},
        {"init", &CCoachParser::ParseInitReply},
        {"server_param", &CCoachParser::ParseServerParam},
        {"player_param", &CCoachParser::ParsePlayerParam},
        {"player_type", &CCoachParser::ParsePlayerType},
        {"clang", nullptr},
        {"think", &CCoachParser::ParseThink},
    }};

    ExprCursor outer(text);
    ExprCursor expression;
    if (!outer.NextExpression(expression))
        return; // not an expression: no traffic either
    ExprCursor message = expression;
    std::string_view word;
    message.NextWord(word);
    bool resolved = false;
    if (word == "ok") {
        std::string_view second;
        message.NextWord(second);
        resolved = Follow(second, message, kReplies.data(), kReplies.size());
    } else {
        resolved = Follow(word, message, kMessages.data(), kMessages.size());
    }
    if (!resolved || (word == "think" && !synch))
        Unresolved(expression);
    if (document_)
        document_->NoteTraffic();
}

void CCoachParser::Unresolved(const ExprCursor& expression)
{
    Show("Unresolved command:" + std::string(expression.Text()));
}

void CCoachParser::ParseInitReply(ExprCursor& message)
{
    std::string_view inside = message.Text();
    if (inside.size() <= 5)
        return; // no side letter: a malformed reply
    if (inside[5] == 'l') {
        game_.side = 0;
        ourSide = 'l';
        theirSide = 'r';
    } else {
        game_.side = 1;
        ourSide = 'r';
        theirSide = 'l';
    }
    if (!off_coach && document_)
        document_->StartWatchdog();
}

void CCoachParser::ParseThink(ExprCursor&)
{
    // The end of the server's turn in synch mode. Everything before it has
    // been handled and its commands sent. The answer is not echoed: it would
    // be one console line per cycle.
    if (synch && !off_coach)
        SendText("(done)");
}

void CCoachParser::ParseServerParam(ExprCursor& message) { ReadServerParam(message, serverParams); }

void CCoachParser::ParsePlayerParam(ExprCursor&)
{
    // Accepted; the coach uses none of the type ranges.
}

void CCoachParser::ParsePlayerType(ExprCursor& message)
{
    // The arrival of type 6 is taken as the sign that all seven are known.
    if (ReadPlayerType(message, game_) == 6)
        OnPlayerTypesComplete();
}

void CCoachParser::ParseVisual(ExprCursor& message)
{
    ReadVisual(message, game_);
    OnCycle();
}

void CCoachParser::ParseTeamNames(ExprCursor& message) { ReadTeamNames(message, game_); }

void CCoachParser::ParseHearMessage(ExprCursor& message)
{
    std::string_view refereeText;
    if (ReadHear(message, game_, refereeText))
        ApplyRefereeMessage(refereeText);
}

void CCoachParser::ParseCheckBall(ExprCursor& message) { ReadCheckBall(message, game_); }

void CCoachParser::ApplyRefereeMessage(std::string_view text)
{
    int mode = PlayModeFromReferee(text, ourSide, theirSide);
    if (mode >= 0)
        SetPlayMode(mode);
}

void CCoachParser::SetPlayMode(int mode)
{
    game_.playMode = mode;
    OnPlayModeChanged();
}
