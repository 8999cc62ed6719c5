/*
 * Builds each command as one bracketed text and passes it to SendCommand, the single place that
 * echoes it with the game time and decides whether it is sent. OnConnected opens the exchange with
 * the init, and SayBye ends it.
 */
#include "CCoachCommands.h"

#include <cstdio>

void CCoachCommands::SendCommand(const std::string& text)
{
    std::string line = "t";
    line += std::to_string(game_.time);
    line += "\tSend:";
    line += text;
    Show(line);
    if (!off_coach)
        SendText(text);
}

void CCoachCommands::SendInit(const std::string& teamName, float version, bool goalie)
{
    std::string text = "(init " + teamName;
    // A version of zero or less leaves the clause out. Team Coach with version 7 and no goalie
    // gives (init Coach(version 7.00)).
    if (version > 0) {
        char clause[64];
        std::snprintf(clause, sizeof clause, "(version %.2f)", static_cast<double>(version));
        text += clause;
    }
    if (goalie)
        text += "(goalie)";
    text += ")";
    SendCommand(text);
}

void CCoachCommands::SayBye()
{
    // Has to come before Disconnect, which ends the connection that carries it.
    SendCommand("(bye)");
    Disconnect();
    Show("disconnected");
}

void CCoachCommands::SendLook() { SendCommand("(look)"); }

void CCoachCommands::SendEye(bool on) { SendCommand(on ? "(eye on)" : "(eye off)"); }

void CCoachCommands::SendSay(const std::string& text) { SendCommand("(say " + text + ")"); }

void CCoachCommands::SendChangePlayerType(int uniformNumber, int type)
{
    SendCommand("(change_player_type " + std::to_string(uniformNumber) + " " + std::to_string(type) + ")");
}

void CCoachCommands::SendChangePlayerType(const std::string& teamName, int uniformNumber, int type)
{
    SendCommand("(change_player_type " + teamName + " " + std::to_string(uniformNumber) + " " + std::to_string(type) +
                ")");
}

void CCoachCommands::SendTeamNames() { SendCommand("(team_names)"); }

void CCoachCommands::OnConnected()
{
    Show("connect ok");
    SendInit(team_name, CoachVersion, false);
}
