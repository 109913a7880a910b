#pragma once
// What the on-screen driving controls say right now, one channel per steering source, for the
// game to hand to the truck each frame. The controls write it through the runtime's services
// (UiInput provides one); nothing here knows about vehicles.

namespace bh {

struct DrivingControls {
    float wheel = 0.0f;       // -1..1: the steering wheel's share of its travel, right positive
    bool steerLeft = false;   // the steer buttons, held
    bool steerRight = false;
    float tilt = 0.0f;        // -1..1: the device's tilt, scaled to full lock
    float throttle = 0.0f;    // 0..1
    float brake = 0.0f;       // 0..1
    // Written back by the driver's input: the keys' or pad's steering, -1..1, so the on-screen
    // wheel and buttons show what they do.
    float shownSteer = 0.0f;

    // The buttons as one number: -1, 0 or 1 (both held cancel out).
    float buttonSteer() const { return (steerRight ? 1.0f : 0.0f) - (steerLeft ? 1.0f : 0.0f); }
};

}  // namespace bh
