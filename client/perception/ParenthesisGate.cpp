#include "ParenthesisGate.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct DepthTable {
    signed char step[256] = {};
};

constexpr DepthTable MakeDepthTable()
{
    DepthTable t;
    t.step[static_cast<unsigned char>('(')] = 1;
    t.step[static_cast<unsigned char>(')')] = -1;
    return t;
}

constexpr DepthTable kDepth = MakeDepthTable();

// Continues the scalar scan from depth; false as soon as it drops below 0.
bool ScanScalar(const char* p, const char* end, std::int64_t& depth)
{
    // Without a branch per character: parentheses are frequent and
    // irregular, so branches on them would mispredict.
    bool belowZero = false;
    for (; p != end; ++p) {
        depth += kDepth.step[static_cast<unsigned char>(*p)];
        belowZero |= depth < 0;
    }
    return !belowZero;
}

} // namespace

bool ParenthesesBalanceScalar(std::string_view text)
{
    std::int64_t depth = 0;
    return ScanScalar(text.data(), text.data() + text.size(), depth) && depth == 0;
}

bool ParenthesesBalance(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    std::int64_t depth = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time: each becomes +1, -1 or 0, a prefix sum
    // in four shifted additions gives the depth after every character of
    // the block relative to its start (within -16..16, so bytes hold it),
    // and the block fails when any of those drops below -depth.
    const __m128i open = _mm_set1_epi8('(');
    const __m128i close = _mm_set1_epi8(')');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // cmpeq gives -1 for a match: close - open is -1 at ')', +1 at '('.
        __m128i sum = _mm_sub_epi8(_mm_cmpeq_epi8(v, close), _mm_cmpeq_epi8(v, open));
        sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 1));
        sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 2));
        sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 4));
        sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 8));
        if (depth < 16) {
            const __m128i floor = _mm_set1_epi8(static_cast<char>(-depth));
            if (_mm_movemask_epi8(_mm_cmplt_epi8(sum, floor)) != 0)
                return false;
        }
        const int last = _mm_extract_epi16(sum, 7) >> 8; // the byte of character 15
        depth += static_cast<signed char>(static_cast<unsigned char>(last));
    }
#endif
    return ScanScalar(p, end, depth) && depth == 0;
}
