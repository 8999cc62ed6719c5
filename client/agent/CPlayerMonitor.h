#pragma once
// Watches a player's commands and see messages from outside, without taking
// part in the play: the see trace and the off-line replay use it.

#include <string>

class CPlayer;

class CPlayerMonitor {
public:
    virtual ~CPlayerMonitor() = default;

    // Every command the player built, whether or not the datagram left in
    // full (`sent`; always false while the transport is closed).
    virtual void OnCommand(const CPlayer& player, const std::string& text, bool sent) = 0;
    // Every message text as it arrives, before the player handles it.
    virtual void OnMessage(const CPlayer&, const std::string&) {}
    // A see message has been parsed and localised; the role decides next.
    virtual void OnSeeLocalised(const CPlayer&) {}
    // The role has decided on this see message and sent its commands.
    virtual void OnSeeDecided(const CPlayer&) {}
};
