#pragma once
// The player who took the last set piece (kick-off, kick-in, free kick,
// corner, goal kick). It may kick the ball several times in a row without
// moving (a compound kick); touching the ball again after a dash, before any
// other player touched it, is a free kick fault.

namespace sim {

class SetPieceTaker {
public:
    // A kick of the set piece by this player.
    void Took(char side, int unum);
    void Dashed(char side, int unum);
    // A touch of the ball (kick or collision). True when it is a fault; a
    // touch by anybody else ends the watch.
    bool Touch(char side, int unum);
    void Clear() { side_ = 0; }
    bool Watching() const { return side_ != 0; }

private:
    bool Is(char side, int unum) const { return side_ == side && unum_ == unum; }

    char side_ = 0;
    int unum_ = 0;
    bool dashed_ = false;
};

} // namespace sim
