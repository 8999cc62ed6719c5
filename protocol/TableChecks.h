#pragma once
// Compile-time checks of a parameter table (internal to protocol/).

#include "ParamTable.h"

#include <array>
#include <cstddef>

namespace protocol::checks {

template <std::size_t N>
constexpr bool SortedByName(const std::array<ParamRow, N>& rows)
{
    for (std::size_t i = 1; i < N; ++i)
        if (!(rows[i - 1].name < rows[i].name))
            return false;
    return true;
}

// Every positional place lies inside the form and is taken at most once.
template <std::size_t N>
constexpr bool PositionsFit(const std::array<ParamRow, N>& rows, std::size_t slots)
{
    for (std::size_t i = 0; i < N; ++i) {
        const int at = rows[i].positionV7;
        if (at == kNotPositional)
            continue;
        if (at < 0 || static_cast<std::size_t>(at) >= slots)
            return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[j].positionV7 == at)
                return false;
    }
    return true;
}

} // namespace protocol::checks
