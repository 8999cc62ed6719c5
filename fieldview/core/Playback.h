#pragma once
// The log player's position and controls: play and pause, single steps,
// jumps (start, end, goals, play-mode changes) and the speed. Time passes
// only through Advance, so the window's timer and the tests drive it alike.

#include <array>

#include "GameLog.h"

namespace fv {

class Playback {
public:
    // The speeds offered, as multiples of the match's own pace (10 frames a second).
    static constexpr std::array<double, 7> kSpeeds = {0.25, 0.5, 1, 2, 4, 8, 16};
    static constexpr int kNormalSpeed = 2;
    static constexpr double kFramesPerSecond = 10;

    explicit Playback(const GameLog& log) : log_(log) {}

    int Frame() const { return frame_; }
    int LastFrame() const { return log_.FrameCount() > 0 ? log_.FrameCount() - 1 : 0; }
    bool Playing() const { return playing_; }
    double Speed() const { return kSpeeds[static_cast<std::size_t>(speedIndex_)]; }
    int SpeedIndex() const { return speedIndex_; }

    void SetFrame(int frame);
    void Play();
    void Pause() { playing_ = false; }
    void TogglePlay() { playing_ ? Pause() : Play(); }
    void StepForward()
    {
        Pause();
        SetFrame(frame_ + 1);
    }
    void StepBack()
    {
        Pause();
        SetFrame(frame_ - 1);
    }
    void ToStart() { SetFrame(0); }
    void ToEnd()
    {
        Pause();
        SetFrame(LastFrame());
    }
    // Each returns false (and stays) when there is no such moment.
    bool NextGoal() { return JumpTo(GameLog::NextOf(log_.goalFrames, frame_)); }
    bool PreviousGoal() { return JumpTo(GameLog::PreviousOf(log_.goalFrames, frame_)); }
    bool NextModeChange() { return JumpTo(GameLog::NextOf(log_.modeChangeFrames, frame_)); }
    bool PreviousModeChange() { return JumpTo(GameLog::PreviousOf(log_.modeChangeFrames, frame_)); }

    void SetSpeedIndex(int index);
    void Faster() { SetSpeedIndex(speedIndex_ + 1); }
    void Slower() { SetSpeedIndex(speedIndex_ - 1); }

    // Moves on by the frames due after `elapsedMs` of real time while
    // playing; pauses at the last frame. True when the frame changed.
    bool Advance(double elapsedMs);

private:
    bool JumpTo(int frame);

    const GameLog& log_;
    int frame_ = 0;
    bool playing_ = false;
    int speedIndex_ = kNormalSpeed;
    double due_ = 0; // fraction of a frame carried to the next Advance
};

} // namespace fv
