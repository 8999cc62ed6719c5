/*
 * Completes CDefender with Side(), which makes the right twin a creatable class.
 */
#pragma once
// The right defender.

#include "CDefender.h"

class CDefenderRight : public CDefender {
public:
    CDefenderRight() = default;
    ~CDefenderRight() override;

protected:
    const DefenderSide& Side() const override;
};
