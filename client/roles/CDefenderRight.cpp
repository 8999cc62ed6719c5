/*
 * Supplies the right twin's numbers; its far half is negative y.
 */
#include "CDefenderRight.h"

CDefenderRight::~CDefenderRight() = default;

const DefenderSide& CDefenderRight::Side() const
{
    static constexpr DefenderSide kSide{10.0, -1.0, {-10.0, -5.0, 3.0, 10.0, 20.0}};
    return kSide;
}
