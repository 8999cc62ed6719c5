/*
 * Declares the concrete message writers as one inheritance chain, 5 to 6, 7, 8, 12, 13, 14 and 18,
 * so that a band overrides what it spells differently and inherits the rest. Callers use the
 * public functions of the base class; the protected Append hooks add their fragments to the end of
 * the caller's string. The later AppendCounts and AppendState overrides call their predecessor
 * first, so older groups keep their place and new ones follow. The classes hold no data and their
 * functions are const, so one object can serve any number of players.
 */
#pragma once
// The player protocol version bands (see PlayerSerializer.h for what each adds).

#include "PlayerSerializer.h"

namespace sim {

class PlayerSerializerV5 : public PlayerSerializer {
public:
    // No later band overrides this; they vary a seen object through AppendName and
    // AppendPlayerTail, so a change here reaches every version.
    void AppendSeen(std::string& out, const SeenObject& o) const override;
    std::string HearSelf(int time, std::string_view message) const override;
    std::string HearPlayer(int time, int dir, bool teammate, int unum, std::string_view message) const override;

protected:
    void AppendStamina(std::string& out, const PlayerBody& p) const override;
    void AppendSpeed(std::string& out, const PlayerBody& p) const override;
    void AppendCounts(std::string& out, const PlayerBody& p) const override;
    // The object's name with its parentheses: "(flag c t)", "(player Reds 3)".
    virtual void AppendName(std::string& out, const SeenObject& o) const;
    // What follows a player's numbers: pointing direction, flags.
    virtual void AppendPlayerTail(std::string&, const SeenObject&) const {}
};

class PlayerSerializerV6 : public PlayerSerializerV5 {
protected:
    void AppendSpeed(std::string& out, const PlayerBody& p) const override;
    void AppendName(std::string& out, const SeenObject& o) const override;
};

class PlayerSerializerV7 : public PlayerSerializerV6 {
public:
    bool SendsParams() const override { return true; }
    bool HearsTypeChanges() const override { return true; }
    // Belongs with Direction below: both change to rounding, and altering one alone would mix two
    // conventions in one band.
    void AdjustSee(SeeOptions& options) const override;
    int Direction(double deg) const override;
    std::string HearSelf(int time, std::string_view message) const override;
    std::string HearPlayer(int time, int dir, bool teammate, int unum, std::string_view message) const override;

protected:
    void AppendCounts(std::string& out, const PlayerBody& p) const override;
};

class PlayerSerializerV8 : public PlayerSerializerV7 {
public:
    bool DelaysHear() const override { return true; }
    bool DedicatedPort() const override { return true; }
    bool WarnsMissingNul() const override { return true; }
    std::string HearPlayer(int time, int dir, bool teammate, int unum, std::string_view message) const override;
    std::string HearPartial(int time, bool teammate, int unum) const override;

protected:
    void AppendState(std::string& out, long step, const PlayerBody& p) const override;
    void AppendPlayerTail(std::string& out, const SeenObject& o) const override;
};

class PlayerSerializerV12 : public PlayerSerializerV8 {
public:
    bool TackleTakesDirection() const override { return true; }

protected:
    void AppendState(std::string& out, long step, const PlayerBody& p) const override;
};

class PlayerSerializerV13 : public PlayerSerializerV12 {
protected:
    void AppendStamina(std::string& out, const PlayerBody& p) const override;
    // Replaces the version 8 tail instead of extending it, because the kick flag is an alternative
    // to the tackle flag.
    void AppendPlayerTail(std::string& out, const SeenObject& o) const override;
};

class PlayerSerializerV14 : public PlayerSerializerV13 {
protected:
    void AppendState(std::string& out, long step, const PlayerBody& p) const override;
};

class PlayerSerializerV18 : public PlayerSerializerV14 {
public:
    bool SynchSeeFromStart() const override { return true; }
    // Builds on the inherited adjustment, so the rounding set for version 7 stays in force.
    void AdjustSee(SeeOptions& options) const override;

protected:
    void AppendCounts(std::string& out, const PlayerBody& p) const override;
    void AppendState(std::string& out, long step, const PlayerBody& p) const override;
};

} // namespace sim
