#include "SeeObjectScan.h"

#include "CWorldModel.h"
#include "NumberReading.h"
#include "TokenScan.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace see_scan {
namespace {

using token_scan::IsDelimiter;

// Whether the text from p holds word (which may end in its delimiter).
bool Holds(const char* p, const char* end, std::string_view word)
{
    return static_cast<std::size_t>(end - p) >= word.size() && std::memcmp(p, word.data(), word.size()) == 0;
}

// Flags by the characters after "flag " (one to six: "c", "t r 50"), taken
// as one word, the first character in the low byte: a multiplicative hash
// with a multiplier chosen at compile time so that the 53 words land in
// distinct slots, then one comparison of word and length.
struct FlagWords {
    std::array<std::uint64_t, kFlagCount> word{};
    std::array<std::uint8_t, kFlagCount> length{};
    std::array<std::int8_t, 256> slot{};
    std::uint64_t multiplier = 0;
};

constexpr unsigned SlotOf(std::uint64_t word, std::uint64_t multiplier)
{
    return static_cast<unsigned>((word * multiplier) >> 56);
}

constexpr FlagWords MakeFlagWords()
{
    FlagWords t;
    for (std::size_t i = 1; i < kFlagNames.size(); ++i) {  // index 0, "Flag", has no words
        const std::string_view words = kFlagNames[i].substr(5);
        for (std::size_t k = 0; k < words.size(); ++k)
            t.word[i] |= std::uint64_t{static_cast<unsigned char>(words[k])} << (8 * k);
        t.length[i] = static_cast<std::uint8_t>(words.size());
    }
    for (std::uint64_t candidate = 0x9e3779b97f4a7c15ull;; candidate += 0x5851f42d4c957f2eull) {
        for (auto& s : t.slot)
            s = -1;
        bool distinct = true;
        for (std::size_t i = 1; i < kFlagNames.size() && distinct; ++i) {
            std::int8_t& s = t.slot[SlotOf(t.word[i], candidate | 1)];
            distinct = s < 0;
            s = static_cast<std::int8_t>(i);
        }
        if (distinct) {
            t.multiplier = candidate | 1;
            return t;
        }
    }
}

constexpr FlagWords kFlagWords = MakeFlagWords();

static_assert([] {
    for (std::size_t i = 1; i < kFlagNames.size(); ++i)
        if (kFlagWords.slot[SlotOf(kFlagWords.word[i], kFlagWords.multiplier)] != static_cast<int>(i))
            return false;
    return true;
}());

// Index of the flag whose words (after "flag ") start at p and end at the
// first ')', or -1; needs eight readable characters from p.
int FlagIndexAt(const char* p)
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
    const int index = kFlagWords.slot[SlotOf(w, kFlagWords.multiplier)];
    if (index < 0 || kFlagWords.word[static_cast<std::size_t>(index)] != w ||
        kFlagWords.length[static_cast<std::size_t>(index)] != length)
        return -1;
    return index;
}

// Reads the token that starts at p (a token character) as a real field
// and moves p to the delimiter after it. The plain decimals the server
// sends are read while the characters are walked, as ReadReal reads them;
// anything else goes to ReadReal once the token's end is known. False when
// the token runs to the end of the text (then it is no token at all).
bool ReadValue(const char*& p, const char* end, double& value)
{
    const char* const start = p;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    // Digits, then a point and more digits: the form ReadReal reads as an
    // exact integer divided by a power of ten.
    std::uint64_t mantissa = 0;
    const char* const whole = p;
    for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - 48u) < 10; ++p)
        mantissa = mantissa * 10 + digit;
    auto digits = static_cast<unsigned>(p - whole);
    unsigned fractionDigits = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - 48u) < 10; ++p)
            mantissa = mantissa * 10 + digit;
        fractionDigits = static_cast<unsigned>(p - fraction);
        digits += fractionDigits;
    }
    if (p != end && IsDelimiter(*p) && digits - 1 < 15) {  // 1 to 15 digits
        value = static_cast<double>(mantissa);
        if (fractionDigits != 0)
            value /= number_reading_detail::kPowersOfTen[fractionDigits];
        value = negative ? -value : value;
        return true;
    }
    while (p != end && !IsDelimiter(*p))
        ++p;
    if (p == end)
        return false;
    value = ReadReal(std::string_view(start, static_cast<std::size_t>(p - start)));
    return true;
}

// The name from q (just after the "((") through its ')'; returns the
// position after that ')', or nullptr for a name the scan does not know.
const char* ScanName(const char* q, const char* end, ScannedObject& out)
{
    out.letter = *q;
    switch (*q) {
    case 'b':
    case 'B':
        return Holds(q + 1, end, "all)") ? q + 5 : nullptr;
    case 'F':
        out.flagIndex = 0;
        return Holds(q + 1, end, "lag)") ? q + 5 : nullptr;
    case 'f': {
        // "flag " and up to six characters and ')'; a flag is followed by
        // its values, so eight characters past "flag " are there.
        if (end - q < 13 || !Holds(q + 1, end, "lag "))
            return nullptr;
        out.flagIndex = FlagIndexAt(q + 5);
        return out.flagIndex > 0 ? q + 6 + kFlagWords.length[static_cast<std::size_t>(out.flagIndex)] : nullptr;
    }
    case 'g':
    case 'l':
        // "goal X)" or "line X)" with a one-character word.
        if (end - q < 7 || !Holds(q + 1, end, *q == 'g' ? "oal " : "ine ") || IsDelimiter(q[5]) || q[6] != ')')
            return nullptr;
        out.words[0] = std::string_view(q + 5, 1);
        return q + 7;
    case 'p':
    case 'P': {
        if (!Holds(q + 1, end, "layer"))
            return nullptr;
        q += 6;
        int count = 1;
        for (;;) {
            if (q == end)
                return nullptr;
            if (*q == ')')
                break;
            if (*q != ' ')
                return nullptr;
            const char* const word = ++q;
            while (q != end && !IsDelimiter(*q))
                ++q;
            if (q == word || q == end)
                return nullptr;
            if (count <= 3)
                out.words[count - 1] = std::string_view(word, static_cast<std::size_t>(q - word));
            ++count;
        }
        out.nameTokens = count;
        return q + 1;
    }
    default:
        return nullptr;
    }
}

}  // namespace

const char* ScanObject(const char* p, const char* end, ScannedObject& out)
{
    if (end - p < 3)
        return nullptr;
    const char* q = ScanName(p + 2, end, out);
    if (!q)
        return nullptr;
    // The values, up to the object's closing parenthesis.
    int count = 0;
    for (;;) {
        if (q == end)
            return nullptr;
        const char c = *q;
        if (c == ' ') {
            ++q;
            continue;
        }
        if (c == ')') {
            ++q;
            break;
        }
        if (c == '(')
            return nullptr;
        double value = 0.0;
        if (!ReadValue(q, end, value))
            return nullptr;
        if (count < kMaxValues)
            out.values[count] = value;
        ++count;
    }
    out.valueTokens = count;
    // Up to the next object, or the end of the message, only blanks and
    // closing parentheses: no token that the chunk would add.
    while (q != end && (*q == ' ' || *q == ')'))
        ++q;
    if (q == end)
        return end;
    if (end - q >= 2 && q[0] == '(' && q[1] == '(')
        return q;
    return nullptr;
}

}  // namespace see_scan
