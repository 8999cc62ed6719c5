#pragma once
// Character scanning under the message parser: the tokenizer (one pass,
// into any list of views or texts), the search for the "((" that start the
// object chunks of a see message, and the masks of delimiter and ')'
// positions that let short texts be tokenized sixteen characters at a time.
// Internal to client_perception.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace token_scan {

// The tokenizer's delimiters, looked up rather than compared: the loops
// over a message run once per character.
struct DelimiterTable {
    bool delimiter[256] = {};
};

constexpr DelimiterTable MakeDelimiterTable()
{
    DelimiterTable t;
    t.delimiter[static_cast<unsigned char>('(')] = true;
    t.delimiter[static_cast<unsigned char>(' ')] = true;
    t.delimiter[static_cast<unsigned char>(')')] = true;
    return t;
}

inline constexpr DelimiterTable kDelimiters = MakeDelimiterTable();

constexpr bool IsDelimiter(char c) { return kDelimiters.delimiter[static_cast<unsigned char>(c)]; }

// The tokenizer, for any list that takes views of the text: the public
// list of texts, and the parser's own list of views into the message.
//
// A token starts where a token character follows a delimiter (or the start
// of the text) and ends at the delimiter after it; a run that reaches the
// end of the text without a delimiter after it is not a token.
template <typename List>
int AppendTokensScalar(List& list, std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    int count = 0;
    for (;;) {
        while (p != end && IsDelimiter(*p))
            ++p;
        const char* const start = p;
        while (p != end && !IsDelimiter(*p))
            ++p;
        if (p == end)
            return count;
        list.emplace_back(start, static_cast<std::size_t>(p - start));
        ++count;
    }
}

// The part of memory around a text that may be read: the whole message a
// chunk was cut from, or just the text itself.
struct Readable {
    const char* begin;
    const char* end;
};

constexpr std::uint64_t LowBits(std::size_t count)
{
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Where the characters of a text of at most 64 characters are delimiters,
// and where they are ')': bit i for character i. Bits beyond the text are
// garbage; callers mask them off.
struct CharMasks {
    std::uint64_t delimiters = 0;
    std::uint64_t closes = 0;
};

#if defined(__SSE2__)
inline void AddBlock(CharMasks& masks, __m128i v, int shift, std::size_t offset)
{
    const __m128i close = _mm_cmpeq_epi8(v, _mm_set1_epi8(')'));
    const __m128i delimiter =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('(')), _mm_cmpeq_epi8(v, _mm_set1_epi8(' '))), close);
    const auto bits = [&](__m128i m) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)) >> shift) << offset;
    };
    masks.delimiters |= bits(delimiter);
    masks.closes |= bits(close);
}

// Sixteen characters at a time. Loads stay inside the readable region: a
// block that would run past its end is loaded so that it ends exactly there
// and its bits shifted down; only a region shorter than one block is copied.
inline CharMasks ScanMasks(const char* data, std::size_t size, Readable readable)
{
    CharMasks masks;
    for (std::size_t offset = 0; offset < size; offset += 16) {
        const char* const at = data + offset;
        const std::size_t available = static_cast<std::size_t>(readable.end - at);
        if (available >= 16) {
            AddBlock(masks, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), 0, offset);
        } else if (readable.end - readable.begin >= 16) {
            AddBlock(masks, _mm_loadu_si128(reinterpret_cast<const __m128i*>(readable.end - 16)),
                     static_cast<int>(16 - available), offset);
        } else {
            alignas(16) char block[16] = {};
            std::memcpy(block, at, available);
            AddBlock(masks, _mm_load_si128(reinterpret_cast<const __m128i*>(block)), 0, offset);
        }
    }
    return masks;
}
inline constexpr bool kMasks = true;
#else
inline CharMasks ScanMasks(const char*, std::size_t, Readable) { return {}; }
inline constexpr bool kMasks = false;
#endif

// Appends the tokens of the first size characters of data, given where its
// delimiters are: one step per token instead of one per character.
template <typename List>
int TokensFromMask(List& list, const char* data, std::uint64_t delimiters, std::size_t size)
{
    const std::uint64_t inText = LowBits(size);
    delimiters &= inText;
    const std::uint64_t tokenChars = ~delimiters & inText;
    std::uint64_t starts = tokenChars & ~(tokenChars << 1);
    std::uint64_t ends = delimiters & (tokenChars << 1); // the delimiter after each token
    int count = 0;
    while (ends != 0) {
        const int start = std::countr_zero(starts);
        const int end = std::countr_zero(ends);
        list.emplace_back(data + start, static_cast<std::size_t>(end - start));
        starts &= starts - 1;
        ends &= ends - 1;
        ++count;
    }
    return count;
}

// Texts of up to 64 characters (every object chunk of a see message) are
// tokenized from their masks, longer ones character by character.
template <typename List>
int AppendTokens(List& list, std::string_view text, Readable readable)
{
    if (kMasks && text.size() <= 64)
        return TokensFromMask(list, text.data(), ScanMasks(text.data(), text.size(), readable).delimiters, text.size());
    return AppendTokensScalar(list, text);
}

// Calls visit with the position of every "((" in text, in order.
template <typename Visit>
void ForEachDoubleOpen(std::string_view text, Visit&& visit)
{
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen positions at a time: bit k is set when characters k and k+1
    // of the block are both '('; the second load starts one further on, so
    // a pair across two blocks is found too.
    const __m128i open = _mm_set1_epi8('(');
    for (; i + 17 <= size; i += 16) {
        const __m128i here = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), open);
        const __m128i next = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1)), open);
        auto pairs = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(here, next)));
        while (pairs != 0) {
            visit(i + static_cast<std::size_t>(std::countr_zero(pairs)));
            pairs &= pairs - 1;
        }
    }
#endif
    for (; i + 1 < size; ++i)
        if (data[i] == '(' && data[i + 1] == '(')
            visit(i);
}

// The readable region of a text: the whole message when the text lies in
// it (a chunk cut from the see message being read), else the text itself.
inline Readable ReadableAround(std::string_view text, std::string_view message)
{
    Readable readable{text.data(), text.data() + text.size()};
    const char* const messageBegin = message.data();
    const char* const messageEnd = messageBegin + message.size();
    if (!message.empty() && readable.begin >= messageBegin && readable.end <= messageEnd)
        readable = Readable{messageBegin, messageEnd};
    return readable;
}

} // namespace token_scan
