#pragma once
// The dispatch of every received message by its first words, the readers it
// calls, and the play mode that the referee's texts set.

#include "CCoachCommands.h"
#include "ExprCursor.h"
#include "ServerParams.h"

#include <string_view>

class CCoachParser : public CCoachCommands {
public:
    using CCoachCommands::CCoachCommands;

    void HandleMessage(std::string_view text) override;

    virtual void OnCycle() {}
    virtual void OnPlayerTypesComplete() {}
    virtual void OnPlayModeChanged() {}

    void ParseServerParam(ExprCursor& message);
    void ParsePlayerParam(ExprCursor& message);
    void ParsePlayerType(ExprCursor& message);
    void ParseVisual(ExprCursor& message);
    void ParseTeamNames(ExprCursor& message);
    void ParseHearMessage(ExprCursor& message);
    void ParseCheckBall(ExprCursor& message);
    void ParseInitReply(ExprCursor& message);
    void ParseThink(ExprCursor& message);
    void ApplyRefereeMessage(std::string_view text);
    void SetPlayMode(int mode);

    char ourSide = '\0';
    char theirSide = '\0';
    ServerParams serverParams;

private:
    using Handler = void (CCoachParser::*)(ExprCursor&);
    struct Route {
        std::string_view word;
        Handler handler; // null: accepted and ignored
    };
    // false when the word names no route (an unresolved message).
    bool Follow(std::string_view word, ExprCursor& message, const Route* routes, std::size_t count);
    void Unresolved(const ExprCursor& expression);
};
