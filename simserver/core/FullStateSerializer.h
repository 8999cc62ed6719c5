#pragma once
// How the fullstate message is spelled, one class per form and version band.
// The server sends it every cycle after sense_body to the players of a side
// with server::fullstate_l / server::fullstate_r on; PlayerSerializer finds
// the band of a client version.
//
//   5-7    (ball ...) and (l_1 ...) entries, values rounded; no counts, no arm
//   8-12   the receiver's counts and arm; ((b) ...), ((p l 1 TYPE) ...) with
//          the goalie as (p l 2 g), a pointing arm's distance and direction
//   13     stamina capacity; the flags t (tackling) and k (kicked)
//   14-17  the goalie's type (p l 2 g TYPE); the flag f (fouled), y/r (cards)
//   18-19  the change_focus count; each player's (focus_point D A)

#include <string>

#include "FullState.h"

namespace sim {

class FullStateSerializer {
public:
    virtual ~FullStateSerializer() = default;
    virtual std::string Text(const FullState& f) const = 0;
};

class FullStateSerializerV7 : public FullStateSerializer {
public:
    std::string Text(const FullState& f) const override;
};

class FullStateSerializerV8 : public FullStateSerializer {
public:
    std::string Text(const FullState& f) const override;

protected:
    // Each appends its numbers with a blank before each.
    // (count ...): kick dash turn catch move turn_neck change_view say.
    virtual void AppendCounts(std::string& out, const CommandCounts& c) const;
    // "(p l 2 g)", "(p l 3 5)"; no blank before it.
    virtual void AppendName(std::string& out, const FullStatePlayer& p) const;
    virtual void AppendFocusPoint(std::string&, const FullStatePlayer&) const {}
    // (stamina ...): stamina effort recovery.
    virtual void AppendStamina(std::string& out, const FullStatePlayer& p) const;
    virtual void AppendFlags(std::string&, const FullStatePlayer&) const {}
};

class FullStateSerializerV13 : public FullStateSerializerV8 {
protected:
    void AppendStamina(std::string& out, const FullStatePlayer& p) const override;
    void AppendFlags(std::string& out, const FullStatePlayer& p) const override;
};

class FullStateSerializerV14 : public FullStateSerializerV13 {
protected:
    void AppendName(std::string& out, const FullStatePlayer& p) const override;
    void AppendFlags(std::string& out, const FullStatePlayer& p) const override;
};

class FullStateSerializerV18 : public FullStateSerializerV14 {
protected:
    void AppendCounts(std::string& out, const CommandCounts& c) const override;
    void AppendFocusPoint(std::string& out, const FullStatePlayer& p) const override;
};

} // namespace sim
