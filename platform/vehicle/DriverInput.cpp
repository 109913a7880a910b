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

void DriverInput::onStart() {
    if (!vehicle) vehicle = gameObject().getComponent<VehicleController>();
}

void DriverInput::onUpdate() {
    const auto* touch = runtime().services().find<DrivingControls>();
    const auto* input = runtime().services().find<Input>();
    // Without any player controls in this run (a test driving the truck itself) hands off.
    if (!vehicle || (!touch && !input)) return;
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
        applyKeys(*input, in);
        if (keys_.held(*input, DriveAction::Handbrake)) in.handbrake = 1.0f;
        in.steer = std::clamp(input->axis("Horizontal"), -1.0f, 1.0f);
        // The same switch as the HUD's camera button: chase view, cabin view, round again.
        if (keys_.pressed(*input, DriveAction::Camera))
            if (auto* cameras = gameObject().getComponent<VehicleCameras>()) cameras->NextCamera();
        if (keys_.pressed(*input, DriveAction::Lights))
            if (auto* lights = gameObject().getComponent<VehicleLights>()) lights->ToggleHeadLights();
    }
    vehicle->setInput(in);
}

void DriverInput::applyKeys(const Input& input, VehicleInput& in) {
    const bool forwardKey = keys_.held(input, DriveAction::Throttle);
    const bool backKey = keys_.held(input, DriveAction::Brake);
    // Like an automatic car on a desktop: the key for the way the truck is not going brakes it,
    // and once it stands, selects that way.
    const bool standing = std::abs(vehicle->forwardSpeed()) < kStandingSpeed;
    const int gear = vehicle->currentGear();
    if (standing && forwardKey && !backKey && gear <= 0) vehicle->shiftTo(1);
    if (standing && backKey && !forwardKey && gear > 0) vehicle->shiftTo(-1);
    const bool reversing = vehicle->currentGear() < 0;
    const bool go = reversing ? backKey : forwardKey;
    const bool stop = reversing ? forwardKey : backKey;
    if (go) in.throttle = 1.0f;
    if (stop) in.brake = 1.0f;
}

}  // namespace bh
