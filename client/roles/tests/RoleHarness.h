#pragma once
// Drives one role object with real message texts and records the commands
// it sends for each message.

#include "RecordingPlayer.h"
#include "RoleFactory.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// One see message for a player of the left team facing +x (body and neck
// 0): its own position comes from "flag r 0", the body direction from the
// right line, the ball from distance and direction; `extra` holds further
// objects in their server form.
struct Scene {
    int time = 1;
    double x = -30.0;
    double y = 0.0;
    double lineDirection = 90.0; // body direction 90 - this
    bool ball = true;
    double ballDistance = 10.0;
    double ballDirection = 0.0;
    double ballDirectionChange = 0.0;
    std::string extra;
};

inline std::string SeeText(const Scene& s)
{
    const double pi = 3.14159;
    double dx = 57.5 - s.x;
    double flagDistance = std::sqrt(dx * dx + s.y * s.y);
    double flagDirection = std::atan2(-s.y, dx) * 180.0 / pi;
    char text[512];
    std::snprintf(text, sizeof text, "(see %d ((flag r 0) %.4f %.4f)", s.time, flagDistance, flagDirection);
    std::string see = text;
    if (!s.extra.empty())
        see += " " + s.extra;
    if (s.ball) {
        std::snprintf(text, sizeof text, " ((ball) %g %g 0 %g)", s.ballDistance, s.ballDirection,
                      s.ballDirectionChange);
        see += text;
    }
    std::snprintf(text, sizeof text, " ((line r) 50 %g))", s.lineDirection);
    return see + text;
}

class RoleHarness {
public:
    explicit RoleHarness(int roleIndex, char side = 'l', int stamina = 8000)
        : player(CreateRolePlayer(roleIndex)), log(*player)
    {
        player->world.game.teamName = "teamName";
        Send(std::string("(init ") + side + " 3 before_kick_off)");
        Stamina(stamina);
        log.commands.clear();
    }

    void Stamina(int stamina)
    {
        Send("(sense_body 0 (view_mode high normal) (stamina " + std::to_string(stamina) +
             " 1) (speed 0) (head_angle 0) (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0))");
    }

    // The commands sent while handling one message.
    std::vector<std::string> Send(const std::string& text)
    {
        std::size_t before = log.commands.size();
        player->ProcessMessage(text);
        return std::vector<std::string>(log.commands.begin() + static_cast<std::ptrdiff_t>(before), log.commands.end());
    }
    std::vector<std::string> Referee(const std::string& text) { return Send("(hear 0 referee " + text + ")"); }
    std::vector<std::string> See(const Scene& scene) { return Send(SeeText(scene)); }

    std::unique_ptr<CPlayer> player;
    CCommandLog log;
};

using Commands = std::vector<std::string>;
