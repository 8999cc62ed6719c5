#pragma once
// The coach's five commands (the window's menu bar, or lines typed on a
// terminal), each acting on the session's agent.

#include "CCoachSession.h"

#include <string_view>

struct CoachCommand {
    std::string_view name; // as typed and as the menu shows it
    int id;                // the window's command id
    void (*run)(CCoachSession& session);
};

// connect, statics, disconnect, eye on, look, in menu order.
const CoachCommand* CoachCommands(std::size_t& count);
// The command of that name (blanks around and between words do not
// matter), or null.
const CoachCommand* FindCoachCommand(std::string_view typed);
