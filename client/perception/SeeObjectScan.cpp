#include "SeeObjectScan.h"

#include "FlagTable.h"
#include "NumberReading.h"
#include "TokenScan.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace see_scan {
namespace {

using token_scan::IsDelimiter;

// Whether the text from p holds word (which may end in its delimiter).
bool Holds(const char* p, const char* end, std::string_view word)
{
    return static_cast<std::size_t>(end - p) >= word.size() && std::memcmp(p, word.data(), word.size()) == 0;
}

// Reads the token that starts at p (a token character) as a real field
// and moves p to the delimiter after it. The plain decimal the server
// sends is read while the characters are walked; anything else goes to
// the general conversion once the token's end is known. False when the token runs to the
// end of the text (then it is no token at all).
bool ScanValue(const char*& p, const char* end, double& value)
{
    const char* const start = p;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    if (ReadPlainDecimal(p, end, value) && p != end && IsDelimiter(*p)) {
        value = negative ? -value : value;
        return true;
    }
    while (p != end && !IsDelimiter(*p))
        ++p;
    if (p == end)
        return false;
    // Not a plain decimal as a whole token, which is what ReadReal would
    // find too before it hands the token on.
    value = ReadRealGeneral(std::string_view(start, static_cast<std::size_t>(p - start)));
    return true;
}

// The name from q (just after the "((") through its ')'; returns the
// position after that ')', or nullptr for a name the scan does not know.
const char* ScanName(const char* q, const char* end, ScannedObject& out)
{
    switch (*q) {
    case 'b':
    case 'B': out.kind = ObjectKind::Ball; return Holds(q + 1, end, "all)") ? q + 5 : nullptr;
    case 'F':
        out.kind = ObjectKind::Flag;
        out.flagIndex = 0;
        return Holds(q + 1, end, "lag)") ? q + 5 : nullptr;
    case 'f': {
        // "flag " and up to six characters and ')'; a flag is followed by
        // its values, so eight characters past "flag " are there.
        if (end - q < 13 || !Holds(q + 1, end, "lag "))
            return nullptr;
        out.kind = ObjectKind::Flag;
        out.flagIndex = FlagIndexOfWordsAt(q + 5);
        return out.flagIndex > 0 ? q + 6 + FlagWordsLength(out.flagIndex) : nullptr;
    }
    case 'g':
    case 'l':
        // "goal X)" or "line X)" with a one-character word.
        if (end - q < 7 || !Holds(q + 1, end, *q == 'g' ? "oal " : "ine ") || IsDelimiter(q[5]) || q[6] != ')')
            return nullptr;
        out.kind = *q == 'g' ? ObjectKind::Goal : ObjectKind::Line;
        out.words[0] = std::string_view(q + 5, 1);
        return q + 7;
    case 'p':
    case 'P': {
        if (!Holds(q + 1, end, "layer"))
            return nullptr;
        out.kind = ObjectKind::Player;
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
    default: return nullptr;
    }
}

} // namespace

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
        if (!ScanValue(q, end, value))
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

} // namespace see_scan
