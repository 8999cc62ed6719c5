/*
 * Completes COffender with Starts(), which makes the left twin a creatable class.
 */
#pragma once
// The left offender.

#include "COffender.h"

class COffenderLeft : public COffender {
public:
    COffenderLeft() = default;
    ~COffenderLeft() override;

protected:
    const OffenderStarts& Starts() const override;
};
