/*
 * Turns driver input into a wheel angle: targetFor picks the target in degrees and update moves
 * the stored angle towards it at a limited rate.
 */
#include "platform/vehicle/Steering.h"

#include <algorithm>
#include <cmath>

namespace bh {

SteeringSource steeringSourceForLayout(int layout, SteeringSource configured) {
    switch (layout) {
        case 0: return SteeringSource::SteeringWheel;
        case 1: return SteeringSource::Buttons;
        case 2: return SteeringSource::Tilt;
        default: return configured;
    }
}

float turnRateFactorForLayout(int layout, float sensitivity) { return layout == 0 ? 0.85f : sensitivity; }

float Steering::targetFor(const VehicleInput& input, SteeringSource source) const {
    float share = 0.0f;
    switch (source) {
        case SteeringSource::SteeringWheel: share = input.wheelAngle; break;
        // Both buttons held cancel out to 0.
        case SteeringSource::Buttons: share = (input.steerRight ? 1.0f : 0.0f) - (input.steerLeft ? 1.0f : 0.0f); break;
        case SteeringSource::Tilt: share = input.tilt; break;
        case SteeringSource::Axis: share = input.steer; break;
    }
    // The keys and a pad steer beside the on-screen control: whichever is turned further wins.
    if (source != SteeringSource::Axis && std::abs(input.steer) > std::abs(share)) share = input.steer;
    return std::clamp(share, -1.0f, 1.0f) * maxAngle;
}

float Steering::update(float targetDegrees, float dt) {
    // A negative factor would swap the clamp bounds below, so it counts as 0 and the wheels hold
    // still.
    const float factor = turnRateFactor ? std::max(0.0f, turnRateFactor()) : 1.0f;
    const float step = turnRate * factor * dt;
    const float target = std::clamp(targetDegrees, -maxAngle, maxAngle);
    // With rate 60, factor 0.85 and dt 0.02 the step is 1.02 degrees, so 0 towards 35 gives 1.02.
    angle_ = std::clamp(target, angle_ - step, angle_ + step);
    return angle_;
}

}  // namespace bh
