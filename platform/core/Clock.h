#pragma once
// Where real time comes from: the wall clock in the app, a manual clock in tests so that a test
// steps exact frames of exact length.

#include <chrono>

namespace bh {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock was made.
    virtual double now() const = 0;
    // Waits until `seconds` on this clock (the app's frame pacing); a manual clock jumps there.
    virtual void sleepUntil(double seconds) = 0;
};

class RealClock final : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double now() const override;
    void sleepUntil(double seconds) override;

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock final : public Clock {
public:
    double now() const override { return now_; }
    void sleepUntil(double seconds) override {
        if (seconds > now_) now_ = seconds;
    }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace bh
