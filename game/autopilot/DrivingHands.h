#pragma once
// The computer player's hands and feet on the on-screen controls: it turns "this steering
// angle, this speed" into what a player's fingers would do. The pedals are pressed or not (the
// on-screen pedals know nothing in between), so a part throttle is pressed in short beats; the
// steering goes through the channel of the truck's steering source (the wheel's travel, the
// steer buttons held, the device tilted, or the desktop axis); gears through the HUD's lever.

#include <glm/glm.hpp>

namespace bh {

struct DrivingControls;
class GearLever;
class Input;
class VehicleController;

class DrivingHands {
public:
    static constexpr float kStanding = 0.3f;     // m/s: slow enough to change direction
    static constexpr float kButtonSlack = 0.6f;  // degrees the held buttons may miss by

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

    // The lever's gear for a direction: true once the truck is in it.
    bool inGearFor(float speed) const;

private:
    void steer(float degrees);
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
};

}  // namespace bh
