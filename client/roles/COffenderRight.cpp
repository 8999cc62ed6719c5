/*
 * Supplies the right twin's start positions, both at positive y.
 */
#include "COffenderRight.h"

COffenderRight::~COffenderRight() = default;

const OffenderStarts& COffenderRight::Starts() const
{
    static constexpr OffenderStarts kStarts{-1.0, 11.0, -10.0, 2.0};
    return kStarts;
}
