#pragma once
// How a player's messages are spelled, one class per protocol version band.
// A band class names what its band adds or changes; everything else comes
// from the band before it. What is sent, and when, stays with the server.
//
//   5      long object names, (speed MAG), five command counts
//   6      short object names, quoted team names, goalie marker, speed direction
//   7      parameter messages, catch/move/change_view counts, quoted hear text
//   8-11   arm, focus and tackle state; hear with our/opp; pointing and tackle in see;
//          delayed hear; dedicated port; warning for datagrams without NUL
//   12     collisions
//   13-17  stamina capacity; kick flag in see
//   14-17  fouls and cards
//   18-19  change_focus count and focus point; synchronous see from the start;
//          a player's team is made out at any distance

#include <string>
#include <string_view>

#include "Bodies.h"
#include "PlayMode.h"
#include "SeenObject.h"
#include "VisualSensor.h"

namespace sim {

class FullStateSerializer;

class PlayerSerializer {
public:
    virtual ~PlayerSerializer() = default;

    // The band that serves a client version, or nullptr for a version not served.
    static const PlayerSerializer* Find(double version);
    // Find() for a version known to be served; the version 5 band otherwise.
    static const PlayerSerializer& ForVersion(double version);
    // The fullstate form of a client version (FullStateSerializer.h); the
    // oldest form for a version not served.
    static const FullStateSerializer& FullStateForm(double version);

    // ---- what the band gets --------------------------------------------
    virtual bool SendsParams() const { return false; }
    virtual bool DelaysHear() const { return false; }
    // Commands from a connected player on the init port are refused.
    virtual bool DedicatedPort() const { return false; }
    virtual bool WarnsMissingNul() const { return false; }
    virtual bool SynchSeeFromStart() const { return false; }
    virtual bool HearsTypeChanges() const { return false; }
    virtual bool TackleTakesDirection() const { return false; }
    virtual void AdjustSee(SeeOptions&) const {}
    // A direction in whole degrees: truncated toward zero, later rounded.
    virtual int Direction(double deg) const;

    // ---- how it is spelled ---------------------------------------------
    std::string InitReply(char side, int unum, PlayMode mode) const;
    std::string ReconnectReply(char side, PlayMode mode) const;
    std::string SenseBody(int time, long step, const PlayerBody& p) const;
    virtual void AppendSeen(std::string& out, const SeenObject& o) const = 0;
    std::string HearReferee(int time, std::string_view text) const;
    virtual std::string HearSelf(int time, std::string_view message) const = 0;
    // Another player's message; dir is relative to the listener's body.
    virtual std::string HearPlayer(int time, int dir, bool teammate, int unum, std::string_view message) const = 0;
    // The short form of a message not heard in full.
    virtual std::string HearPartial(int time, bool teammate, int unum) const;
    std::string HearCoachFreeform(int time, char coachSide, std::string_view text) const;
    std::string HearCoachUnsupported(int time, char coachSide) const;
    std::string Score(int time, int ours, int theirs) const;
    static std::string TypeChanged(int unum, int type); // a teammate's new type
    static std::string TypeChanged(int unum);           // an opponent was substituted

protected:
    virtual void AppendStamina(std::string& out, const PlayerBody& p) const = 0;
    virtual void AppendSpeed(std::string& out, const PlayerBody& p) const = 0;
    virtual void AppendCounts(std::string& out, const PlayerBody& p) const = 0;
    // The state groups after the counts (arm, focus, tackle, ...).
    virtual void AppendState(std::string& out, long step, const PlayerBody& p) const;
};

} // namespace sim
