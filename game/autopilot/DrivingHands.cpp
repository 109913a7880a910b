#include "game/autopilot/DrivingHands.h"

#include <algorithm>
#include <cmath>

#include "game/level/GearLever.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/DrivingControls.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

namespace {
constexpr float kGain = 0.35f;        // pedal share per m/s of speed error
constexpr float kIntegral = 0.08f;    // pedal share per m of accumulated error
constexpr float kBrakeGain = 0.3f;    // brake share per m/s too fast
constexpr float kTiltFullLock = 0.5f; // g sideways that the input reads as full lock
}  // namespace

bool DrivingHands::beat(float amount, float& accumulator) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount >= 0.999f) {
        accumulator = 0.0f;
        return true;
    }
    accumulator += amount;
    if (accumulator >= 1.0f) {
        accumulator -= 1.0f;
        return true;
    }
    return false;
}

bool DrivingHands::inGearFor(float speed) const {
    if (!vehicle_) return false;
    const int gear = vehicle_->currentGear();
    return speed < 0.0f ? gear < 0 : gear > 0;
}

void DrivingHands::drive(float steerDegrees, float speed, float dt) {
    if (!controls_ || !vehicle_) return;
    steer(steerDegrees);
    const float v = vehicle_->forwardSpeed();
    const bool backwards = speed < 0.0f;
    if (std::abs(speed) < 0.05f) {
        hold();
        return;
    }
    // Moving the other way than wanted: stop first, then choose the direction on the lever.
    const bool wrongWay = backwards ? v > kStanding : v < -kStanding;
    if (wrongWay) {
        integral_ = 0.0f;
        pedals(0.0f, 1.0f);
        return;
    }
    if (!inGearFor(speed)) {
        integral_ = 0.0f;
        pedals(0.0f, 1.0f);
        if (std::abs(v) < kStanding && lever_) lever_->MoveTo(backwards ? GearLever::kReverse : GearLever::kDrive);
        return;
    }
    const float wanted = std::abs(speed);
    const float moving = backwards ? -v : v;
    const float error = wanted - moving;
    integral_ = std::clamp(integral_ + error * dt, -3.0f, 6.0f);
    const float demand = kGain * error + kIntegral * integral_;
    if (error < -0.4f) {
        // Too fast by more than a little: brake in proportion, and forget the pull.
        integral_ = std::min(integral_, 0.0f);
        pedals(0.0f, std::clamp(-kBrakeGain * (error + 0.4f), 0.0f, 1.0f));
    } else {
        pedals(std::clamp(demand, 0.0f, 1.0f), 0.0f);
    }
}

void DrivingHands::hold() {
    integral_ = 0.0f;
    pedals(0.0f, 1.0f);
    if (vehicle_) steer(vehicle_->steeringAngle());
}

void DrivingHands::release() {
    pedals(0.0f, 0.0f);
    if (controls_) {
        controls_->wheel = 0.0f;
        controls_->steerLeft = controls_->steerRight = false;
    }
    if (input_) input_->setAxisOverride("Horizontal", std::nullopt);
}

void DrivingHands::pedals(float throttle, float brake) {
    if (!controls_) return;
    controls_->throttle = beat(throttle, throttleBeat_) ? 1.0f : 0.0f;
    controls_->brake = beat(brake, brakeBeat_) ? 1.0f : 0.0f;
}

void DrivingHands::steer(float degrees) {
    if (!controls_ || !vehicle_) return;
    const float maxAngle = std::max(vehicle_->maxSteerAngle, 1.0f);
    const float share = std::clamp(degrees / maxAngle, -1.0f, 1.0f);
    switch (vehicle_->activeSteeringSource()) {
        case SteeringSource::SteeringWheel: controls_->wheel = share; break;
        case SteeringSource::Buttons: {
            // Held buttons turn the wheels at the steering's rate: hold one until close enough.
            const float now = vehicle_->steeringAngle();
            controls_->steerRight = degrees > now + kButtonSlack;
            controls_->steerLeft = degrees < now - kButtonSlack;
            // Full lock is reached by holding, whatever the slack.
            if (share >= 1.0f) controls_->steerRight = true;
            if (share <= -1.0f) controls_->steerLeft = true;
            break;
        }
        case SteeringSource::Tilt:
            if (input_) input_->inject(AccelerometerReading{glm::vec3(share / tiltSensitivity_ * kTiltFullLock, 0.0f, -1.0f)});
            break;
        case SteeringSource::Axis:
            if (input_) input_->setAxisOverride("Horizontal", share);
            break;
    }
}

}  // namespace bh
