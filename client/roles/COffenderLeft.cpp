/*
 * Supplies the left twin's start positions, both at negative y.
 */
#include "COffenderLeft.h"

COffenderLeft::~COffenderLeft() = default;

const OffenderStarts& COffenderLeft::Starts() const
{
    static constexpr OffenderStarts kStarts{-1.0, -11.0, -10.0, -2.0};
    return kStarts;
}
