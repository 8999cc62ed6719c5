#pragma once
// One named, typed value somewhere else in the program: the unit of the
// server-parameter table and of the coach's own settings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class ParamType : int {
    Integer = 0, // 32-bit signed integer, decimal
    Real = 1,    // 32-bit real, decimal
    Flag = 2,    // the key alone sets true
    Text = 3,    // one word of a fixed capacity; one trailing ')' dropped
    Switch = 4,  // "on" true, any other word false, no word true
    End = 5,     // ends a static table; never stored in a list
};

struct ParamEntry {
    std::string_view name;
    ParamType type = ParamType::End;
    void* target = nullptr;   // std::int32_t, float, bool or std::string by type
    std::size_t capacity = 0; // characters a text value keeps

    static ParamEntry Integer(std::string_view n, std::int32_t& v) { return {n, ParamType::Integer, &v, 0}; }
    static ParamEntry Real(std::string_view n, float& v) { return {n, ParamType::Real, &v, 0}; }
    static ParamEntry Flag(std::string_view n, bool& v) { return {n, ParamType::Flag, &v, 0}; }
    static ParamEntry Switch(std::string_view n, bool& v) { return {n, ParamType::Switch, &v, 0}; }
    static ParamEntry Text(std::string_view n, std::string& v, std::size_t cap)
    {
        return {n, ParamType::Text, &v, cap};
    }
    static ParamEntry EndMarker() { return {}; }

    // The value as text, for help listings ("on"/"off" for flags and switches).
    std::string ValueText() const;
};
