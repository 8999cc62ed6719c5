#pragma once
// The flag index table: the names of the flags as the server sends them
// inside a see message, by index, and the one lookup from a name to its
// index, which the see reader, FlagIndex and the compile-time constants of
// the localisation and the roles all use.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

inline constexpr int kFlagCount = 54;

// Flag names as the server sends them inside a see message, by flag index.
// Index 0 is the flag reported without its identity.
inline constexpr std::array<std::string_view, kFlagCount> kFlagNames = {
    "Flag",                                                                    // 0
    "flag c",      "flag c t",    "flag c b",                                  // 1-3
    "flag r t",    "flag r b",    "flag l t",    "flag l b",                   // 4-7
    "flag g l b",  "flag g l t",  "flag g r b",  "flag g r t",                 // 8-11
    "flag p r b",  "flag p r c",  "flag p r t",                                // 12-14
    "flag p l b",  "flag p l c",  "flag p l t",                                // 15-17
    "flag t 0",                                                                // 18
    "flag t r 10", "flag t r 20", "flag t r 30", "flag t r 40", "flag t r 50", // 19-23
    "flag t l 10", "flag t l 20", "flag t l 30", "flag t l 40", "flag t l 50", // 24-28
    "flag b 0",                                                                // 29
    "flag b r 10", "flag b r 20", "flag b r 30", "flag b r 40", "flag b r 50", // 30-34
    "flag b l 10", "flag b l 20", "flag b l 30", "flag b l 40", "flag b l 50", // 35-39
    "flag l 0",                                                                // 40
    "flag l t 10", "flag l t 20", "flag l t 30",                               // 41-43
    "flag l b 10", "flag l b 20", "flag l b 30",                               // 44-46
    "flag r 0",                                                                // 47
    "flag r t 10", "flag r t 20", "flag r t 30",                               // 48-50
    "flag r b 10", "flag r b 20", "flag r b 30",                               // 51-53
};

namespace flag_table {

// Every flag but "Flag" is "flag " and one to six characters ("c", "t r
// 50"). Those characters, taken as one word with the first in the low byte,
// are the key: a multiplicative hash, with a multiplier chosen at compile
// time so that the 53 words land in distinct slots, then one comparison of
// word and length. A see message carries dozens of flags, so the lookup is
// one load, one multiplication and one comparison.
inline constexpr std::string_view kFlagWord = "flag ";
inline constexpr std::size_t kMaxWords = 8; // the characters a key holds

struct WordTable {
    std::array<std::uint64_t, kFlagCount> word{};
    std::array<std::uint8_t, kFlagCount> length{};
    std::array<std::int8_t, 256> slot{}; // index by hash, or -1
    std::uint64_t multiplier = 0;
};

constexpr unsigned SlotOf(std::uint64_t word, std::uint64_t multiplier)
{
    return static_cast<unsigned>((word * multiplier) >> 56);
}

// The key of up to kMaxWords characters.
constexpr std::uint64_t KeyOf(std::string_view words)
{
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < words.size() && k < kMaxWords; ++k)
        key |= std::uint64_t{static_cast<unsigned char>(words[k])} << (8 * k);
    return key;
}

constexpr WordTable MakeWordTable()
{
    WordTable t;
    for (std::size_t i = 1; i < kFlagNames.size(); ++i) { // index 0, "Flag", has no words
        const std::string_view words = kFlagNames[i].substr(kFlagWord.size());
        t.word[i] = KeyOf(words);
        t.length[i] = static_cast<std::uint8_t>(words.size());
    }
    // The first odd multiplier of a fixed sequence under which no two
    // words share a slot; occupancy is kept as bits, which keeps the
    // search cheap for the compiler.
    for (std::uint64_t candidate = 0x9e3779b97f4a7c15ull;; candidate += 0x5851f42d4c957f2eull) {
        const std::uint64_t multiplier = candidate | 1;
        std::uint64_t taken[4] = {};
        bool distinct = true;
        for (std::size_t i = 1; i < kFlagNames.size() && distinct; ++i) {
            const unsigned at = SlotOf(t.word[i], multiplier);
            const std::uint64_t bit = std::uint64_t{1} << (at % 64);
            distinct = (taken[at / 64] & bit) == 0;
            taken[at / 64] |= bit;
        }
        if (!distinct)
            continue;
        t.multiplier = multiplier;
        for (auto& s : t.slot)
            s = -1;
        for (std::size_t i = 1; i < kFlagNames.size(); ++i)
            t.slot[SlotOf(t.word[i], multiplier)] = static_cast<std::int8_t>(i);
        return t;
    }
}

inline constexpr WordTable kWords = MakeWordTable();

// Index 1 to 53 of the flag whose characters after "flag " have this key
// and length, or -1.
constexpr int IndexOfKey(std::uint64_t key, std::size_t length)
{
    const int index = kWords.slot[SlotOf(key, kWords.multiplier)];
    if (index < 0 || kWords.word[static_cast<std::size_t>(index)] != key ||
        kWords.length[static_cast<std::size_t>(index)] != length)
        return -1;
    return index;
}

} // namespace flag_table

// Index of the flag with this exact name in kFlagNames, or -1.
constexpr int FlagIndexOf(std::string_view name)
{
    using namespace flag_table;
    if (name == kFlagNames[0])
        return 0;
    if (name.size() <= kFlagWord.size() || name.size() > kFlagWord.size() + kMaxWords ||
        name.substr(0, kFlagWord.size()) != kFlagWord)
        return -1;
    const std::string_view words = name.substr(kFlagWord.size());
    return IndexOfKey(KeyOf(words), words.size());
}

// For the see reader, which finds a flag's name where it stands: index 1 to
// 53 of the flag whose characters after "flag " start at p and end at the
// first ')' among the next eight, or -1. Needs eight readable characters
// from p.
inline int FlagIndexOfWordsAt(const char* p)
{
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    // The first ')': the high bit of every byte equal to it, exactly.
    const std::uint64_t t = w ^ 0x2929292929292929ull;
    const std::uint64_t low7 = 0x7f7f7f7f7f7f7f7full;
    const std::uint64_t closes = ~(((t & low7) + low7) | t | low7);
    if (closes == 0)
        return -1;
    const auto length = static_cast<unsigned>(std::countr_zero(closes)) / 8;
    w &= length == 0 ? 0 : ~0ull >> (64 - 8 * length);
    return flag_table::IndexOfKey(w, length);
}

// How many characters follow "flag " in the name of flag index (1 to 53).
constexpr std::size_t FlagWordsLength(int index) { return flag_table::kWords.length[static_cast<std::size_t>(index)]; }

static_assert([] {
    for (int i = 0; i < kFlagCount; ++i)
        if (FlagIndexOf(kFlagNames[static_cast<std::size_t>(i)]) != i)
            return false;
    return FlagIndexOf("flag x y") == -1 && FlagIndexOf("") == -1 && FlagIndexOf("flag ") == -1 &&
           FlagIndexOf("flag c ") == -1 && FlagIndexOf("flag t r 500") == -1 && FlagIndexOf("flag") == -1;
}());
