#pragma once
// Frame time as components read it. Game time is scaled (pausing sets the scale to 0); real
// time is not. Physics runs in whole fixed steps of 0.02 s counted as integer ticks.

#include <cstdint>

namespace bh {

class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    // A frame longer than this (a stall, a breakpoint) counts as this long for game time.
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    // Scaled seconds of this frame; inside a physics step, the fixed delta.
    float deltaTime() const { return inFixedStep_ ? kFixedDelta : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDelta; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Seconds of game time since start (halts while the time scale is 0).
    double time() const { return time_; }
    // Seconds of real time since start (runs on while paused).
    double realtimeSinceStartup() const { return realtime_; }
    // Whole physics steps taken since start, and their game time.
    std::int64_t fixedTicks() const { return fixedTicks_; }
    double fixedTime() const { return static_cast<double>(fixedTicks_) * kFixedDelta; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Frames per second the app paces itself to; 0 or less means as fast as it can.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    friend class Runtime;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    std::int64_t fixedTicks_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    int targetFrameRate_ = 60;
};

}  // namespace bh
