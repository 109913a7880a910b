#pragma once
// The front wheels' steering: a maximum wheel angle and a turning-rate limit (degrees per second)
// that a hook may scale every physics step. Positive angles steer right.

#include <functional>

#include "platform/vehicle/VehicleInput.h"

namespace bh {

// The source touch steering uses for a control layout (0 wheel, 1 buttons, 2 tilt); any other
// layout keeps the source configured on the truck.
SteeringSource steeringSourceForLayout(int layout, SteeringSource configured);
// The factor on the turning rate for a layout: the wheel turns at 0.85, buttons and tilt at the
// player's sensitivity.
float turnRateFactorForLayout(int layout, float sensitivity);

class Steering {
public:
    float maxAngle = 35.0f;   // degrees at full lock
    float turnRate = 60.0f;   // degrees per second before the factor
    // Called every step; its value multiplies the turning rate. None: 1.
    std::function<float()> turnRateFactor;

    // Where the input asks the wheels to be, in degrees, for a source. An on-screen source and
    // the keys' or pad's channel (steer) both count: the one turned further wins.
    float targetFor(const VehicleInput& input, SteeringSource source) const;
    // Moves the wheels towards the target by at most the scaled rate (seconds); returns degrees.
    float update(float targetDegrees, float dt);
    float angle() const { return angle_; }
    void reset() { angle_ = 0.0f; }

private:
    float angle_ = 0.0f;
};

}  // namespace bh
