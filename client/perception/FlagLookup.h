#pragma once
// Flag lookup by name for the message parser. Internal to client_perception.

#include "CWorldModel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace flag_lookup {

// Flag lookup by name: an open-addressing table over a hash of the name,
// built at compile time from kFlagNames; a hit is confirmed by an exact
// comparison. A see message carries dozens of flags, so a linear search
// over the 54 names would be the parser's largest cost.
inline constexpr std::size_t kFlagSlots = 256;

// A few characters that tell the flag names apart (the letters after
// "flag ", the number's digits) and the length, without a serial chain of
// multiplications. Collisions only cost a probe; the comparison decides.
constexpr std::uint32_t NameHash(std::string_view name)
{
    const std::size_t n = name.size();  // at least 1
    const auto at = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(name[i < n ? i : n - 1]));
    };
    return static_cast<std::uint32_t>(n) * 97u + at(5) * 31u + at(7) * 11u + at(n >= 2 ? n - 2 : 0) * 5u +
           at(9) * 3u;
}

inline constexpr std::size_t kLongestFlagName = [] {
    std::size_t longest = 0;
    for (const std::string_view name : kFlagNames)
        longest = name.size() > longest ? name.size() : longest;
    return longest;
}();

constexpr std::array<std::int8_t, kFlagSlots> BuildFlagSlots()
{
    std::array<std::int8_t, kFlagSlots> slots{};
    for (auto& s : slots)
        s = -1;
    for (int i = 0; i < kFlagCount; ++i) {
        std::size_t at = NameHash(kFlagNames[static_cast<std::size_t>(i)]) % kFlagSlots;
        while (slots[at] >= 0)
            at = (at + 1) % kFlagSlots;
        slots[at] = static_cast<std::int8_t>(i);
    }
    return slots;
}

inline constexpr std::array<std::int8_t, kFlagSlots> kFlagSlotTable = BuildFlagSlots();

constexpr int LookUpFlag(std::string_view name)
{
    if (name.empty() || name.size() > kLongestFlagName)
        return -1;
    for (std::size_t at = NameHash(name) % kFlagSlots;; at = (at + 1) % kFlagSlots) {
        const int index = kFlagSlotTable[at];
        if (index < 0)
            return -1;
        if (kFlagNames[static_cast<std::size_t>(index)] == name)
            return index;
    }
}

static_assert([] {
    for (int i = 0; i < kFlagCount; ++i)
        if (LookUpFlag(kFlagNames[static_cast<std::size_t>(i)]) != i)
            return false;
    return LookUpFlag("flag x y") == -1 && LookUpFlag("") == -1;
}());

}  // namespace flag_lookup
