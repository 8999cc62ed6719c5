#pragma once
// The commands a player may send, parsed from one datagram.

#include <string>
#include <string_view>
#include <vector>

#include "Bodies.h"

namespace sim {

struct PlayerCommand {
    enum class Kind {
        Dash,
        Turn,
        Kick,
        Catch,
        Move,
        Tackle,
        TurnNeck,
        ChangeView,
        Say,
        SenseBody,
        Score,
        Bye,
        Done,
        Clang,
        SynchSee,
        Ear,
        Compression,
        AttentionTo,
        PointTo,
        ChangeFocus,
        LongKick,
        GaussianSee,
    };
    enum class EarMode { Both, Complete, Partial };
    Kind kind = Kind::Done;
    double a = 0.0;
    double b = 0.0;
    bool hasB = false;
    std::string text;  // say: the message; ear, attentionto: the team word
    int unum = 0;      // attentionto
    bool off = false;  // attentionto off, pointto off
    bool foul = false; // tackle with its foul flag on
    EarMode earMode = EarMode::Both;
    ViewWidth width = ViewWidth::Normal;
    bool hasQuality = false;
    bool high = true;
    int clangMin = 0;
    int clangMax = 0;
    bool earOn = true;
};

struct PlayerCommandList {
    std::vector<PlayerCommand> commands; // those parsed before any failure
    bool ok = true;                      // false: answer (error illegal_command_form)
};

class PlayerCommandParser {
public:
    static PlayerCommandList Parse(std::string_view datagram);
};

} // namespace sim
