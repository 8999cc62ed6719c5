#pragma once
// The parameter messages of the protocol as data: every name a server sends
// in "server_param", "player_param" and "player_type", its value kind, its
// place in the positional form of protocol 7 and the first protocol version
// whose named form carries it. Each message has one table, and every form of
// the message is read off that table; the values belong to the program that
// sends or reads them.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace protocol {

enum class ValueKind : unsigned char {
    Integer,
    Real,
    Bool, // 1 or 0 on the wire
    Text, // in double quotes in the named form
};

inline constexpr int kNotPositional = -1; // absent from the protocol 7 form
inline constexpr int kNeverNamed = 1000;  // absent from every named form

struct ParamRow {
    std::string_view name;
    ValueKind kind;
    int positionV7; // place in the protocol 7 value list (from 0), or kNotPositional
    int namedSince; // first version of the named form that carries it, or kNeverNamed
};

// Protocol 7 writes values only; the named form "(name value)" starts here.
inline constexpr int kFirstNamedVersion = 8;

class ParamTable {
public:
    // Rows in the order of the named form; positionalSlots is the length of
    // the protocol 7 form (slots no row takes are placeholders).
    constexpr ParamTable(std::span<const ParamRow> rows, std::size_t positionalSlots)
        : rows_(rows), positionalSlots_(positionalSlots)
    {}

    std::span<const ParamRow> Rows() const { return rows_; }
    const ParamRow* Find(std::string_view name) const;

    // The protocol 7 form, slot by slot; a null slot is a placeholder, which
    // the server writes as -1.
    std::vector<const ParamRow*> PositionalV7() const;
    // The named form of a version (8 or later), in wire order.
    std::vector<const ParamRow*> Named(int version) const;
    // The form a version receives: positional before 8, named from 8 on.
    static bool IsNamed(int version) { return version >= kFirstNamedVersion; }

private:
    std::span<const ParamRow> rows_;
    std::size_t positionalSlots_;
};

// "server_param": named form sorted by name. The protocol 7 form has 103
// values, seven of them placeholders; half_time is in cycles there and in
// seconds in the named form.
const ParamTable& ServerParamMessage();
// "player_param": named form sorted by name; 19 values in protocol 7.
const ParamTable& PlayerParamMessage();
// The fields of "player_type" after its id, in their fixed wire order (not
// sorted); protocol 7 sends the first eleven.
const ParamTable& PlayerTypeMessage();

} // namespace protocol
