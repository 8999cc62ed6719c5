#include "ParamTable.h"

namespace protocol {

const ParamSpec* ParamTable::Find(std::string_view name) const
{
    for (const ParamSpec& row : rows_)
        if (row.name == name)
            return &row;
    return nullptr;
}

std::vector<const ParamSpec*> ParamTable::PositionalV7() const
{
    std::vector<const ParamSpec*> slots(positionalSlots_, nullptr);
    for (const ParamSpec& row : rows_)
        if (row.positionV7 != kNotPositional)
            slots[static_cast<std::size_t>(row.positionV7)] = &row;
    return slots;
}

std::vector<const ParamSpec*> ParamTable::Named(int version) const
{
    std::vector<const ParamSpec*> named;
    named.reserve(rows_.size());
    for (const ParamSpec& row : rows_)
        if (row.namedSince <= version)
            named.push_back(&row);
    return named;
}

} // namespace protocol
