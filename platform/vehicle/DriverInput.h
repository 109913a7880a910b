#pragma once
// Hands the player's controls to the truck every frame: the on-screen wheel, buttons, tilt and
// pedals, and on a desktop the keys and the gamepad. The truck's steering source decides which
// on-screen channel it follows; the keys and the pad's stick steer beside it (the one turned
// further wins). A held key or trigger wins over an untouched pedal.
//
// The steering keys ramp the wheels in and back to the middle rather than snapping, slower the
// faster the truck goes. The brake key stops the truck and, once it has stood a moment (or at
// once when pressed at a standstill), selects reverse from neutral or drive; the throttle key
// does the same for drive. The first press of the throttle (key, trigger or pedal) starts a
// stopped engine. The handbrake key sets the parking brake and releases it on the next press.

#include "platform/core/Component.h"
#include "platform/input/DrivingKeyMap.h"

namespace bh {

template <class C>
class ComponentType;
class VehicleController;
class Input;
struct VehicleInput;

class DriverInput : public Component {
public:
    static void describe(ComponentType<DriverInput>& t);

    static constexpr float kStandingSpeed = 0.3f;   // m/s
    static constexpr float kStandBeforeShift = 0.4f;  // s a held key waits at rest to change direction
    static constexpr float kTriggerPressed = 0.1f;  // a trigger past this counts as pressed
    // Seconds the keys take from the middle to full lock: this at rest, plus the second term per
    // m/s of speed. Back to the middle takes half as long.
    static constexpr float kRampAtRest = 1.0f;
    static constexpr float kRampPerMps = 0.08f;

    VehicleController* vehicle = nullptr;  // left empty: the controller on this object

    // Seconds from the middle to full lock by the keys at a speed (m/s).
    static float keyRampSeconds(float speed);
    // The keys' steering now, -1..1.
    float keySteer() const { return keySteer_; }

    void onStart() override;
    void onUpdate() override;

private:
    void applyPedals(const Input& input, VehicleInput& in, float dt);
    void rampKeys(const Input& input, float dt);

    DrivingKeyMap keys_;
    float keySteer_ = 0.0f;
    float standingFor_ = 0.0f;  // s the truck has stood with a direction key held
    bool askedGas_ = false;     // the throttle was asked for last frame
    bool wasForward_ = false;   // the throttle key or trigger was down last frame
    bool wasBack_ = false;      // the brake key or trigger
};

}  // namespace bh
