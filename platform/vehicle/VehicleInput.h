#pragma once
// What the driver does, as the game or the on-screen controls feed it each frame. Each steering
// source has its own channel; the truck's steering source decides which one it reads.

namespace bh {

// The on-screen sources keep the numbers of the game's control layouts (0, 1, 2).
enum class SteeringSource { SteeringWheel = 0, Buttons = 1, Tilt = 2, Axis = 3 };

struct VehicleInput {
    float throttle = 0.0f;    // 0..1
    float brake = 0.0f;       // 0..1
    float handbrake = 0.0f;   // 0..1 (1 = fully applied)
    float steer = 0.0f;       // -1 (left) .. 1 (right): keyboard or gamepad
    float wheelAngle = 0.0f;  // -1..1: the on-screen steering wheel's share of its travel
    bool steerLeft = false;   // the steer-left and steer-right buttons
    bool steerRight = false;
    float tilt = 0.0f;        // -1..1: the device's tilt, already scaled to full lock
};

}  // namespace bh
