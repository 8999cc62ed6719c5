/*
 * Completes CDefender with Side(), which makes the left twin a creatable class.
 */
#pragma once
// The left defender.

#include "CDefender.h"

class CDefenderLeft : public CDefender {
public:
    CDefenderLeft() = default;
    ~CDefenderLeft() override;

protected:
    const DefenderSide& Side() const override;
};
