/*
 * Looks up and selects the rows of a message table by scanning them in order, returning pointers
 * into the row storage the table views, which must outlive them.
 */
#include "ParamTable.h"

namespace protocol {

const ParamRow* ParamTable::Find(std::string_view name) const
{
    for (const ParamRow& row : rows_)
        if (row.name == name)
            return &row;
    return nullptr;
}

std::vector<const ParamRow*> ParamTable::PositionalV7() const
{
    // Slots that no row claims stay null, which marks the placeholders. A position is used as an
    // index unchecked, so it must be below positionalSlots_.
    std::vector<const ParamRow*> slots(positionalSlots_, nullptr);
    for (const ParamRow& row : rows_)
        if (row.positionV7 != kNotPositional)
            slots[static_cast<std::size_t>(row.positionV7)] = &row;
    return slots;
}

std::vector<const ParamRow*> ParamTable::Named(int version) const
{
    std::vector<const ParamRow*> named;
    named.reserve(rows_.size());
    for (const ParamRow& row : rows_)
        if (row.namedSince <= version)
            named.push_back(&row);
    return named;
}

} // namespace protocol
