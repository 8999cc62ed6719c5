/*
 * Watches one player at a time: Took starts the watch, Dashed arms it, and Touch reports the fault
 * or drops the watch for another player.
 */
#include "SetPieceTaker.h"

namespace sim {

void SetPieceTaker::Took(char side, int unum)
{
    if (Is(side, unum))
        return; // a compound kick keeps what came before
    side_ = side;
    unum_ = unum;
    dashed_ = false;
}

void SetPieceTaker::Dashed(char side, int unum)
{
    if (Is(side, unum))
        dashed_ = true;
}

bool SetPieceTaker::Touch(char side, int unum)
{
    if (side_ == 0)
        return false;
    if (!Is(side, unum)) {
        Clear();
        return false;
    }
    return dashed_;
}

} // namespace sim
