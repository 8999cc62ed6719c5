#pragma once
// The three parameter messages an online coach receives after its init,
// one serializer per protocol form: version 7 lists values only in a fixed
// order, version 8 and later name every value in a group.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HeteroType.h"
#include "PlayerParams.h"
#include "ServerParams.h"

namespace sim {

class CoachParamSerializer {
public:
    virtual ~CoachParamSerializer() = default;
    virtual std::string ServerParam(const ServerParams& sp) const = 0;
    virtual std::string PlayerParam(const PlayerParams& pp) const = 0;
    virtual std::string PlayerType(int id, const HeteroType& t) const = 0;

    // The form of a player or online coach version: values only in version
    // 7, named (NamedParamSerializer) from version 8 on.
    static std::unique_ptr<CoachParamSerializer> ForVersion(double version);

    // (name, value) in the fixed version 7 order; placeholders have an empty
    // name and the value -1; half_time is in cycles.
    static std::vector<std::pair<std::string_view, double>> ServerValuesV7(const ServerParams& sp);
    static std::vector<std::pair<std::string_view, double>> PlayerParamValues(const PlayerParams& pp);
    static std::vector<std::pair<std::string_view, double>> PlayerTypeValues(const HeteroType& t);
};

class CoachParamSerializerV7 final : public CoachParamSerializer {
public:
    std::string ServerParam(const ServerParams& sp) const override;
    std::string PlayerParam(const PlayerParams& pp) const override;
    std::string PlayerType(int id, const HeteroType& t) const override;
};

class CoachParamSerializerV8 final : public CoachParamSerializer {
public:
    std::string ServerParam(const ServerParams& sp) const override;
    std::string PlayerParam(const PlayerParams& pp) const override;
    std::string PlayerType(int id, const HeteroType& t) const override;
};

} // namespace sim
