#pragma once
// The form of a server message with its figures masked: every number
// becomes '#', every quoted text "_" (so that texts count only by being
// there), and the rest (names, parentheses, flags, the number of fields)
// stays as it is. Two messages of the same form have the same skeleton
// whatever the positions, noise or times they carry.
//
//   (hear 31 7 our 3 "r30")          -> (hear # # our # "_")
//   (see 4 ((f c t) 34.1 1) ((b) 2 3)) -> (see # ((f c t) # #) ((b) # #))

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

inline bool IsNumber(std::string_view w)
{
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '-' || w[i] == '+'))
        ++i;
    bool digits = false;
    for (; i < w.size() && std::isdigit(static_cast<unsigned char>(w[i])); ++i)
        digits = true;
    if (i < w.size() && w[i] == '.')
        for (++i; i < w.size() && std::isdigit(static_cast<unsigned char>(w[i])); ++i)
            digits = true;
    if (digits && i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '-' || w[i] == '+'))
            ++i;
        bool exponent = false;
        for (; i < w.size() && std::isdigit(static_cast<unsigned char>(w[i])); ++i)
            exponent = true;
        digits = exponent;
    }
    return digits && i == w.size();
}

// `keepNumbers`: numbers that are part of a name, as in the flag (f t l 10).
inline std::string Of(std::string_view text, bool keepNumbers = false)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t close = text.find('"', i + 1);
            out += "\"_\"";
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == '(' || c == ')' || c == ' ') {
            out += c;
            ++i;
        } else {
            std::size_t end = i;
            while (end < text.size() && text[end] != '(' && text[end] != ')' && text[end] != ' ' && text[end] != '"')
                ++end;
            const std::string_view word = text.substr(i, end - i);
            out += !keepNumbers && IsNumber(word) ? std::string_view("#") : word;
            i = end;
        }
    }
    return out;
}

// The parenthesised groups at the top level inside a message, after its
// head: "(see 4 (A) (B))" -> {"(A)", "(B)"}. Quoted texts may hold
// parentheses.
inline std::vector<std::string_view> Groups(std::string_view text)
{
    std::vector<std::string_view> out;
    int depth = 0;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == '(') {
            if (++depth == 2)
                start = i;
        } else if (c == ')') {
            if (depth-- == 2)
                out.push_back(text.substr(start, i - start + 1));
        }
    }
    return out;
}

// The form of one seen object: "((f t l 10) 40 -14)" -> "((f t l 10) # #)",
// "((p "Probe" 3) 11 -28 0 0 0 0 20 t)" -> "((p "_" #) # # # # # # # t)".
// Flag, goal and line names keep their figures; a player's number does not.
inline std::string ObjectForm(std::string_view object)
{
    const std::size_t nameEnd = object.find(')');
    if (object.size() < 3 || nameEnd == std::string_view::npos)
        return Of(object);
    const std::string_view name = object.substr(0, nameEnd + 1);
    const bool player = name.size() > 2 && (name[2] == 'p' || name[2] == 'P');
    return Of(name, !player) + Of(object.substr(nameEnd + 1));
}

// The form of a seen object with flags, goals and lines by their kind
// only: "((f t l 10) 40 -14)" -> "((f) # #)". Which flags are near enough
// for their changes to be shown depends on the position, not the form.
inline std::string ObjectClassForm(std::string_view object)
{
    if (object.size() < 2 || object[1] != '(') // "(ball 1 2 3 4)", "(count 0 1)": no name of its own
        return object.starts_with("(pmode ") ? std::string("(pmode _)") : Of(object);
    if (object.size() > 3 && (object[2] == 'f' || object[2] == 'g' || object[2] == 'l') && object[3] == ' ') {
        const std::size_t nameEnd = object.find(')');
        return "((" + std::string(1, object[2]) + ")" + Of(object.substr(nameEnd + 1));
    }
    return ObjectForm(object);
}

// The set of object forms in a see or see_global message.
inline std::set<std::string> ObjectForms(std::string_view message)
{
    std::set<std::string> out;
    for (std::string_view g : Groups(message))
        out.insert(ObjectForm(g));
    return out;
}

} // namespace skeleton
