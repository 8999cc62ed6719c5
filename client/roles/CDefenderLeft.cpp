/*
 * Supplies the left twin's numbers; its far half is positive y.
 */
#include "CDefenderLeft.h"

CDefenderLeft::~CDefenderLeft() = default;

const DefenderSide& CDefenderLeft::Side() const
{
    static constexpr DefenderSide kSide{-10.0, 1.0, {-20.0, -15.0, -3.0, 5.0, 10.0}};
    return kSide;
}
