#include "platform/vehicle/Transmission.h"

#include <algorithm>

namespace bh {

namespace {
constexpr float kShiftBreak = 0.3f;    // seconds without drive while a shift is made
constexpr float kMinShiftGap = 1.0f;   // seconds between automatic shifts (no hunting)
}  // namespace

Transmission::Transmission() : Transmission({9.0f, 6.5f, 4.7f, 3.4f, 2.5f, 1.8f, 1.3f, 1.0f}, {9.5f}, 3.9f) {}

Transmission::Transmission(std::vector<float> forward, std::vector<float> reverse, float finalDrive)
    : forward_(std::move(forward)), reverse_(std::move(reverse)), finalDrive_(finalDrive) {}

bool Transmission::shiftTo(int gear) {
    gear = std::clamp(gear, -reverseGears(), forwardGears());
    if (gear == gear_) return false;
    gear_ = gear;
    sinceShift_ = 0.0f;
    return true;
}

float Transmission::ratioOf(int gear) const {
    if (gear > 0 && gear <= forwardGears()) return forward_[static_cast<std::size_t>(gear - 1)] * finalDrive_;
    if (gear < 0 && -gear <= reverseGears()) return -reverse_[static_cast<std::size_t>(-gear - 1)] * finalDrive_;
    return 0.0f;
}

float Transmission::ratio() const { return ratioOf(gear_); }

bool Transmission::updateAutomatic(float dt, float engineRpm, float throttle, float idleRpm, float maxRpm) {
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    sinceShift_ += dt;
    if (!automatic_ || gear_ <= 0 || sinceShift_ < kMinShiftGap) return false;
    // Up near the rated speed under load, earlier when cruising; down before lugging the engine.
    const float up = idleRpm + (maxRpm - idleRpm) * (0.55f + 0.35f * throttle);
    const float down = idleRpm + (maxRpm - idleRpm) * 0.25f;
    int next = gear_;
    if (engineRpm > up && gear_ < forwardGears()) {
        // Only if the next gear does not drop the engine below the down-shift point.
        const float after = engineRpm * ratioOf(gear_ + 1) / ratioOf(gear_);
        if (after > down) next = gear_ + 1;
    } else if (engineRpm < down && gear_ > 1) {
        next = gear_ - 1;
    }
    if (next == gear_) return false;
    gear_ = next;
    sinceShift_ = 0.0f;
    shiftTimer_ = kShiftBreak;
    return true;
}

}  // namespace bh
