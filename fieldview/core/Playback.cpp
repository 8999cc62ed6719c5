/*
 * Moves a frame position through a log as time passes. Advance collects elapsed time as fractions
 * of a frame in due_ and steps by whole frames. SetFrame and Play clear that remainder, so a jump
 * or a fresh start begins with a full frame's wait.
 */
#include "Playback.h"

#include <algorithm>
#include <cmath>

namespace fv {

void Playback::SetFrame(int frame)
{
    frame_ = std::clamp(frame, 0, LastFrame());
    due_ = 0;
}

void Playback::Play()
{
    if (log_.Empty())
        return;
    if (frame_ >= LastFrame())
        SetFrame(0); // play again from the start
    playing_ = true;
    due_ = 0;
}

void Playback::SetSpeedIndex(int index) { speedIndex_ = std::clamp(index, 0, static_cast<int>(kSpeeds.size()) - 1); }

bool Playback::JumpTo(int frame)
{
    // Takes the -1 that GameLog's lookups return for no match and stays put.
    if (frame < 0)
        return false;
    SetFrame(frame);
    return true;
}

bool Playback::Advance(double elapsedMs)
{
    if (!playing_ || elapsedMs <= 0)
        return false;
    due_ += elapsedMs / 1000.0 * kFramesPerSecond * Speed();
    const double whole = std::floor(due_);
    if (whole < 1)
        return false;
    // The fraction is kept, so short ticks add up: 0.4 + 0.75 steps one frame and leaves 0.15.
    due_ -= whole;
    const int before = frame_;
    // Compared as a double, so a very long gap ends at the last frame instead of overflowing an
    // int.
    const double target = static_cast<double>(frame_) + whole;
    frame_ = target >= LastFrame() ? LastFrame() : static_cast<int>(target);
    if (frame_ >= LastFrame())
        playing_ = false;
    return frame_ != before;
}

} // namespace fv
