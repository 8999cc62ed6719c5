#pragma once
// The field's landmarks by the names a see message gives them: 53 flags and
// the two goals, with their places in the server's field frame (metres; x
// toward the right goal, y toward the bottom touch line), in the order the
// server lists them in a see message.

#include <array>
#include <string_view>

namespace protocol {

struct Landmark {
    std::string_view name; // "flag c", "flag r t 10", "goal l", ...
    double x;
    double y;

    constexpr bool IsGoal() const { return name.starts_with("goal"); }
};

inline constexpr std::array<Landmark, 55> kLandmarks = {{
    Landmark{"flag c", 0.0, 0.0},          Landmark{"flag c t", 0.0, -34.0},      Landmark{"flag c b", 0.0, 34.0},
    Landmark{"flag r t", 52.5, -34.0},     Landmark{"flag r b", 52.5, 34.0},      Landmark{"flag l t", -52.5, -34.0},
    Landmark{"flag l b", -52.5, 34.0},     Landmark{"flag g r b", 52.5, 7.01},    Landmark{"goal r", 52.5, 0.0},
    Landmark{"flag g r t", 52.5, -7.01},   Landmark{"flag g l b", -52.5, 7.01},   Landmark{"goal l", -52.5, 0.0},
    Landmark{"flag g l t", -52.5, -7.01},  Landmark{"flag p r b", 36.0, 20.16},   Landmark{"flag p r c", 36.0, 0.0},
    Landmark{"flag p r t", 36.0, -20.16},  Landmark{"flag p l b", -36.0, 20.16},  Landmark{"flag p l c", -36.0, 0.0},
    Landmark{"flag p l t", -36.0, -20.16}, Landmark{"flag t 0", 0.0, -39.0},      Landmark{"flag t r 10", 10.0, -39.0},
    Landmark{"flag t r 20", 20.0, -39.0},  Landmark{"flag t r 30", 30.0, -39.0},  Landmark{"flag t r 40", 40.0, -39.0},
    Landmark{"flag t r 50", 50.0, -39.0},  Landmark{"flag t l 10", -10.0, -39.0}, Landmark{"flag t l 20", -20.0, -39.0},
    Landmark{"flag t l 30", -30.0, -39.0}, Landmark{"flag t l 40", -40.0, -39.0}, Landmark{"flag t l 50", -50.0, -39.0},
    Landmark{"flag b 0", 0.0, 39.0},       Landmark{"flag b r 10", 10.0, 39.0},   Landmark{"flag b r 20", 20.0, 39.0},
    Landmark{"flag b r 30", 30.0, 39.0},   Landmark{"flag b r 40", 40.0, 39.0},   Landmark{"flag b r 50", 50.0, 39.0},
    Landmark{"flag b l 10", -10.0, 39.0},  Landmark{"flag b l 20", -20.0, 39.0},  Landmark{"flag b l 30", -30.0, 39.0},
    Landmark{"flag b l 40", -40.0, 39.0},  Landmark{"flag b l 50", -50.0, 39.0},  Landmark{"flag r 0", 57.5, 0.0},
    Landmark{"flag r t 10", 57.5, -10.0},  Landmark{"flag r t 20", 57.5, -20.0},  Landmark{"flag r t 30", 57.5, -30.0},
    Landmark{"flag r b 10", 57.5, 10.0},   Landmark{"flag r b 20", 57.5, 20.0},   Landmark{"flag r b 30", 57.5, 30.0},
    Landmark{"flag l 0", -57.5, 0.0},      Landmark{"flag l t 10", -57.5, -10.0}, Landmark{"flag l t 20", -57.5, -20.0},
    Landmark{"flag l t 30", -57.5, -30.0}, Landmark{"flag l b 10", -57.5, 10.0},  Landmark{"flag l b 20", -57.5, 20.0},
    Landmark{"flag l b 30", -57.5, 30.0},
}};

// The landmark of a name, or null.
constexpr const Landmark* FindLandmark(std::string_view name)
{
    for (const Landmark& landmark : kLandmarks)
        if (landmark.name == name)
            return &landmark;
    return nullptr;
}

} // namespace protocol
