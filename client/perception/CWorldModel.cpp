/*
 * Anchors the world model's destructor in one translation unit.
 */
#include "CWorldModel.h"

// Being user-declared, it suppresses implicit moves, so moving a model copies it.
CWorldModel::~CWorldModel() = default;
