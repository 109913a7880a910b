#include "platform/vehicle/DriverInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/DrivingControls.h"
#include "platform/vehicle/VehicleCameras.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"

namespace bh {

namespace {
float moveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
}  // namespace

float DriverInput::keyRampSeconds(float speed) { return kRampAtRest + kRampPerMps * std::abs(speed); }

void DriverInput::onStart() {
    if (!vehicle) vehicle = gameObject().getComponent<VehicleController>();
}

void DriverInput::onUpdate() {
    auto* touch = runtime().services().find<DrivingControls>();
    const auto* input = runtime().services().find<Input>();
    // Without any player controls in this run (a test driving the truck itself) hands off.
    if (!vehicle || (!touch && !input)) return;
    const float dt = runtime().time().deltaTime();
    VehicleInput in = vehicle->input();
    in.throttle = 0.0f;
    in.brake = 0.0f;
    in.handbrake = 0.0f;
    in.steer = 0.0f;
    if (touch) {
        in.throttle = touch->throttle;
        in.brake = touch->brake;
        in.wheelAngle = touch->wheel;
        in.steerLeft = touch->steerLeft;
        in.steerRight = touch->steerRight;
        in.tilt = touch->tilt;
    }
    if (input) {
        applyPedals(*input, in, dt);
        if (keys_.pressed(*input, DriveAction::Handbrake)) vehicle->setParkingBrake(!vehicle->parkingBrake());
        rampKeys(*input, dt);
        const float analog = std::clamp(input->axisAnalog("Horizontal"), -1.0f, 1.0f);
        in.steer = std::abs(analog) > std::abs(keySteer_) ? analog : keySteer_;
        // The same switch as the HUD's camera button: chase view, cabin view, round again.
        if (keys_.pressed(*input, DriveAction::Camera))
            if (auto* cameras = gameObject().getComponent<VehicleCameras>()) cameras->NextCamera();
        if (keys_.pressed(*input, DriveAction::Lights))
            if (auto* lights = gameObject().getComponent<VehicleLights>()) lights->ToggleHeadLights();
    }
    // Asking for gas with the engine off turns the key first (the engine button still does too).
    const bool askGas = in.throttle > 0.0f;
    if (askGas && !askedGas_ && !vehicle->engineRunning()) vehicle->startEngine();
    askedGas_ = askGas;
    if (vehicle->parkingBrake()) in.handbrake = 1.0f;
    if (touch) touch->shownSteer = in.steer;
    vehicle->setInput(in);
}

void DriverInput::rampKeys(const Input& input, float dt) {
    const float target = (keys_.held(input, DriveAction::SteerRight) ? 1.0f : 0.0f) -
                         (keys_.held(input, DriveAction::SteerLeft) ? 1.0f : 0.0f);
    const float ramp = keyRampSeconds(vehicle->forwardSpeed());
    const float in = dt / ramp;
    const float back = 2.0f * dt / ramp;
    if (target == 0.0f || keySteer_ * target < 0.0f) {
        // Let go, or turned the other way: back through the middle first.
        keySteer_ = moveTowards(keySteer_, 0.0f, back);
        if (keySteer_ == 0.0f && target != 0.0f) keySteer_ = moveTowards(0.0f, target, in);
    } else {
        keySteer_ = moveTowards(keySteer_, target, in);
    }
}

void DriverInput::applyPedals(const Input& input, VehicleInput& in, float dt) {
    const float gas = std::max(keys_.held(input, DriveAction::Throttle) ? 1.0f : 0.0f,
                               std::clamp(input.gamepadAxis(GamepadAxis::RightTrigger), 0.0f, 1.0f));
    const float back = std::max(keys_.held(input, DriveAction::Brake) ? 1.0f : 0.0f,
                                std::clamp(input.gamepadAxis(GamepadAxis::LeftTrigger), 0.0f, 1.0f));
    const bool forwardKey = gas > kTriggerPressed;
    const bool backKey = back > kTriggerPressed;
    // Like an automatic car on a desktop: the key for the way the truck is not going brakes it
    // to a stop, and once it has stood there a moment, selects that way (a press made standing
    // selects it at once, from neutral or the other way).
    const bool standing = std::abs(vehicle->forwardSpeed()) < kStandingSpeed;
    const bool oneKey = forwardKey != backKey;
    standingFor_ = standing && oneKey ? standingFor_ + dt : 0.0f;
    const bool freshPress = standing && ((forwardKey && !wasForward_) || (backKey && !wasBack_));
    wasForward_ = forwardKey;
    wasBack_ = backKey;
    const bool mayShift = oneKey && (freshPress || standingFor_ >= kStandBeforeShift);
    const int gear = vehicle->currentGear();
    if (mayShift && forwardKey && gear <= 0) vehicle->shiftTo(1);
    if (mayShift && backKey && gear >= 0) vehicle->shiftTo(-1);
    const int now = vehicle->currentGear();
    const bool reversing = now < 0;
    const float go = reversing ? back : gas;
    const float stop = reversing ? gas : back;
    if (go > 0.0f) in.throttle = std::max(in.throttle, go);
    if (stop > 0.0f) in.brake = std::max(in.brake, stop);
}

}  // namespace bh
