/*
 * Turns the calls a player makes into lists of strings that a test can compare in one step. The
 * player double overrides the hooks and notes each call, while the two logs attach to a player as
 * monitors and note its commands or its messages. A log detaches itself when destroyed, so it must
 * be declared after its player and go out of scope first.
 */
#pragma once
// Test doubles: a player that records which hook was called with which side
// letter, and a monitor that records every command built.

#include "CPlayer.h"
#include "CPlayerMonitor.h"

#include <string>
#include <vector>

class CRecordingPlayer : public CPlayer {
public:
    // Holds the calls in order, such as "OnSee" or "OnGoal l", so one comparison checks number,
    // order and side together.
    std::vector<std::string> hooks;

    void OnInitReply() override { hooks.push_back("OnInitReply"); }
    void OnSee() override { hooks.push_back("OnSee"); }
    void OnBeforeKickOff() override { hooks.push_back("OnBeforeKickOff"); }
    void OnKickOff(char side) override { Record("OnKickOff", side); }
    void OnGoal(char side) override { Record("OnGoal", side); }
    void OnPlayOn() override { hooks.push_back("OnPlayOn"); }
    void OnHalfTime() override { hooks.push_back("OnHalfTime"); }
    void OnOffside(char side) override { Record("OnOffside", side); }
    void OnCornerKick(char side) override { Record("OnCornerKick", side); }
    void OnGoalKick(char side) override { Record("OnGoalKick", side); }
    void OnFreeKick(char side) override { Record("OnFreeKick", side); }
    void OnFoul(char side) override { Record("OnFoul", side); }
    void OnKickIn(char side) override { Record("OnKickIn", side); }
    void OnTimeUp() override { hooks.push_back("OnTimeUp"); }
    void OnTimeExtended() override { hooks.push_back("OnTimeExtended"); }

private:
    // The hook name becomes a std::string first, because adding a char to a plain pointer would
    // move the pointer instead of appending.
    void Record(const char* hook, char side) { hooks.push_back(std::string(hook) + ' ' + side); }
};

class CCommandLog : public CPlayerMonitor {
public:
    explicit CCommandLog(CPlayer& player) : player_(player) { player_.AddMonitor(this); }
    ~CCommandLog() override { player_.RemoveMonitor(this); }
    // The flag is ignored, so a command is logged whichever value it has.
    void OnCommand(const CPlayer&, const std::string& text, bool) override { commands.push_back(text); }

    std::vector<std::string> commands;

private:
    CPlayer& player_;
};

class CMessageLog : public CPlayerMonitor {
public:
    explicit CMessageLog(CPlayer& player) : player_(player) { player_.AddMonitor(this); }
    ~CMessageLog() override { player_.RemoveMonitor(this); }
    // Commands are dropped here so that texts holds messages only.
    void OnCommand(const CPlayer&, const std::string&, bool) override {}
    void OnMessage(const CPlayer&, const std::string& text) override { texts.push_back(text); }

    std::vector<std::string> texts;

private:
    CPlayer& player_;
};
