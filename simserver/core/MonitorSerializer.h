#pragma once
// How a show is spelt, one serializer per monitor protocol version: the
// `show` message a monitor receives every cycle and the show line of the
// game log (the same text without the play mode and team parts).
//
//   v3: ((S U) TYPE STATE X Y VX VY BODY NECK (v Q W) (s STAMINA EFFORT RECOVERY) (c 11 counters))
//   v4: as v3 with the stamina capacity in (s ...)
//   v5: as v4 with the focus point (fp DIST DIR) and a 12th counter

#include <memory>
#include <string>

#include "ShowFrame.h"

namespace sim {

class MonitorSerializer {
public:
    virtual ~MonitorSerializer() = default;
    virtual int Version() const = 0;
    // (show T (pm P) (tm L R SL SR) ((b) X Y VX VY) PLAYER x 22)
    std::string Show(const ShowFrame& f) const;
    // (show T ((b) X Y VX VY) PLAYER x 22)
    std::string LogShow(const ShowFrame& f) const;

    // The serializer of a monitor version (3, 4 or 5), or null.
    static std::unique_ptr<MonitorSerializer> ForVersion(int version);

protected:
    virtual void AppendPlayer(std::string& out, const ShowPlayer& p) const = 0;
    // The parts every version shares, up to and including the view mode.
    static void AppendHead(std::string& out, const ShowPlayer& p);
    static void AppendStamina(std::string& out, const ShowPlayer& p, bool withCapacity);
    static void AppendCounts(std::string& out, const ShowPlayer& p, int how_many);

private:
    std::string Compose(const ShowFrame& f, bool withModeAndTeams) const;
};

class MonitorSerializerV3 final : public MonitorSerializer {
public:
    int Version() const override { return 3; }

protected:
    void AppendPlayer(std::string& out, const ShowPlayer& p) const override;
};

class MonitorSerializerV4 final : public MonitorSerializer {
public:
    int Version() const override { return 4; }

protected:
    void AppendPlayer(std::string& out, const ShowPlayer& p) const override;
};

class MonitorSerializerV5 final : public MonitorSerializer {
public:
    int Version() const override { return 5; }

protected:
    void AppendPlayer(std::string& out, const ShowPlayer& p) const override;
};

} // namespace sim
