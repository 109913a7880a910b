#pragma once
// The computer player's hands and feet on the on-screen controls: it turns "this steering
// angle, this speed" into what a player's fingers would do. The pedals are pressed or not (the
// on-screen pedals know nothing in between), so a part throttle is pressed in short beats; the
// steering goes through the control of the truck's steering source as a player's would: a
// finger that holds the on-screen wheel and turns it, a finger on a steer button, the device
// tilted, or (no on-screen source) a pad's stick. Fingers are input events, so they reach the
// controls through the interface's event system a frame later; gears go through the HUD's lever.

#include <glm/glm.hpp>

namespace bh {

struct DrivingControls;
class GearLever;
class Input;
class SteerButton;
class SteeringWheel;
class VehicleController;

class DrivingHands {
public:
    static constexpr float kStanding = 0.3f;     // m/s: slow enough to change direction
    static constexpr float kButtonSlack = 0.6f;  // degrees the held buttons may miss by
    // The fingers' own sources on the input, apart from any real finger or the mouse.
    static constexpr long long kWheelFinger = 9001;
    static constexpr long long kButtonFinger = 9002;

    DrivingHands() = default;
    DrivingHands(DrivingControls* controls, Input* input, VehicleController* vehicle, GearLever* lever)
        : controls_(controls), input_(input), vehicle_(vehicle), lever_(lever) {}

    // One frame: steer the front wheels towards `steerDegrees` (positive right) and make the
    // truck go at `speed` m/s along its heading (negative: backwards). `dt` in seconds.
    void drive(float steerDegrees, float speed, float dt);
    // Stands on the brake and lets go of everything else.
    void hold();
    // Hands off every control (the autopilot is done with the truck).
    void release();

    // The tilt steering's own scale, so a tilt of the device gives the wanted lock.
    void setTiltSensitivity(float s) { tiltSensitivity_ = s > 0.01f ? s : 1.0f; }
    // The on-screen steering the fingers use.
    void setSteeringControls(SteeringWheel* wheel, SteerButton* left, SteerButton* right) {
        wheel_ = wheel;
        left_ = left;
        right_ = right;
    }

    // The lever's gear for a direction: true once the truck is in it.
    bool inGearFor(float speed) const;

private:
    void steer(float degrees);
    void turnWheel(float share);
    void holdButton(int side);  // -1 left, 1 right, 0 none
    void lift(long long finger, bool& down);
    void pedals(float throttle, float brake);
    // Presses a pedal in beats whose share of frames is `amount` (0..1).
    static bool beat(float amount, float& accumulator);

    DrivingControls* controls_ = nullptr;
    Input* input_ = nullptr;
    VehicleController* vehicle_ = nullptr;
    GearLever* lever_ = nullptr;
    float throttleBeat_ = 0.0f;
    float brakeBeat_ = 0.0f;
    float integral_ = 0.0f;
    float tiltSensitivity_ = 1.0f;
    SteeringWheel* wheel_ = nullptr;
    SteerButton* left_ = nullptr;
    SteerButton* right_ = nullptr;
    bool wheelDown_ = false;
    float fingerDirection_ = 90.0f;  // degrees round the wheel's centre, counter-clockwise, y up
    bool buttonDown_ = false;
    int buttonSide_ = 0;
    glm::vec2 buttonAt_{0.0f};
};

}  // namespace bh
