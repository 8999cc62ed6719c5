/*
 * Completes COffender with Starts(), which makes the right twin a creatable class.
 */
#pragma once
// The right offender.

#include "COffender.h"

class COffenderRight : public COffender {
public:
    COffenderRight() = default;
    ~COffenderRight() override;

protected:
    const OffenderStarts& Starts() const override;
};
