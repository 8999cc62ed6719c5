#include "SelfEstimate.h"

#include "CWorldModel.h"

SelfEstimate Localise(const CWorldModel&, const SelfEstimate& previous) { return previous; }
