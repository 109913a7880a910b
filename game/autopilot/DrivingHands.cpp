#include "game/autopilot/DrivingHands.h"

#include <algorithm>
#include <cmath>

#include "game/level/GearLever.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrivingControls.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SteerButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

namespace {
constexpr float kGain = 0.35f;        // pedal share per m/s of speed error
constexpr float kIntegral = 0.08f;    // pedal share per m of accumulated error
constexpr float kBrakeGain = 0.3f;    // brake share per m/s too fast
constexpr float kDescentBrakeGain = 0.8f;  // the same down a grade
constexpr float kDescent = -0.02f;    // rise per metre below which the road counts as downhill
constexpr float kTiltFullLock = 0.5f; // g sideways that the input reads as full lock
constexpr float kPadDeadZone = 0.19f; // the stick's dead zone on the steering axis
constexpr float kMostPerFrame = 120.0f;  // degrees a finger turns the wheel by between two events
constexpr float kGrip = 0.35f;           // where the finger holds the wheel, a share of its size

// Where a control is on the screen, in pixels; nullopt while it cannot be pressed.
std::optional<glm::vec2> screenPoint(const Selectable* control, const glm::vec2& canvasPoint) {
    if (!control || !control->isNavigable()) return std::nullopt;
    const Canvas* canvas = Canvas::of(control->gameObject());
    if (!canvas) return std::nullopt;
    return canvas->canvasToScreen(canvasPoint);
}

glm::vec2 centreOf(const Selectable* control) {
    const RectTransform* r = control ? control->rectTransform() : nullptr;
    return r ? r->canvasRect().center() : glm::vec2(0.0f);
}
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
    // Downhill gravity keeps pushing while the brakes work: brake at the first sign of too fast,
    // and harder, so the rig never runs away from its plan.
    const float grade = vehicle_->transform().forward().y * (backwards ? -1.0f : 1.0f);
    const bool descending = grade < kDescent;
    const float slack = descending ? 0.0f : 0.4f;
    const float gain = descending ? kDescentBrakeGain : kBrakeGain;
    if (error < -slack) {
        // Too fast by more than a little: brake in proportion, and forget the pull.
        integral_ = std::min(integral_, 0.0f);
        pedals(0.0f, std::clamp(-gain * (error + slack), 0.0f, 1.0f));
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
    lift(kWheelFinger, wheelDown_);
    lift(kButtonFinger, buttonDown_);
    buttonSide_ = 0;
    if (input_) input_->inject(GamepadAxisChange{GamepadAxis::LeftX, 0.0f});
}

void DrivingHands::lift(long long finger, bool& down) {
    if (!down || !input_) return;
    down = false;
    glm::vec2 at = buttonAt_;
    if (finger == kWheelFinger && wheel_)
        if (auto p = screenPoint(wheel_, centreOf(wheel_))) at = *p;
    input_->inject(PointerUp{finger, at});
}

void DrivingHands::turnWheel(float share) {
    if (!input_) return;
    const RectTransform* rect = wheel_ ? wheel_->rectTransform() : nullptr;
    const auto centre = screenPoint(wheel_, centreOf(wheel_));
    if (!rect || !centre) {
        wheelDown_ = false;  // a hidden wheel let go of the finger itself
        return;
    }
    const Rect r = rect->canvasRect();
    const float grip = kGrip * std::min(r.width(), r.height());
    auto at = [&](float degrees) {
        const float a = glm::radians(degrees);
        return *screenPoint(wheel_, r.center() + grip * glm::vec2(std::cos(a), std::sin(a)));
    };
    if (!wheelDown_ || !wheel_->isHeld()) {
        // Takes hold at the top, then turns it from the next frame on.
        if (wheelDown_) lift(kWheelFinger, wheelDown_);
        fingerDirection_ = 90.0f;
        input_->inject(PointerDown{kWheelFinger, at(fingerDirection_)});
        wheelDown_ = true;
        return;
    }
    const float gap = std::clamp(share * wheel_->maxAngle() - wheel_->angle(), -kMostPerFrame, kMostPerFrame);
    if (std::abs(gap) < 1e-3f) return;
    // Turning right is clockwise on the screen: the finger's direction goes down.
    fingerDirection_ -= gap;
    input_->inject(PointerMove{kWheelFinger, at(fingerDirection_)});
}

void DrivingHands::holdButton(int side) {
    if (!input_) return;
    SteerButton* button = side < 0 ? left_ : (side > 0 ? right_ : nullptr);
    // A button let go by its control (hidden, say) is pressed again.
    const bool stillHeld = buttonDown_ && buttonSide_ == side && side != 0 && button && button->isHeld();
    if (stillHeld) return;
    lift(kButtonFinger, buttonDown_);
    buttonSide_ = side;
    if (!button) return;
    const auto p = screenPoint(button, centreOf(button));
    if (!p) return;
    buttonAt_ = *p;
    input_->inject(PointerDown{kButtonFinger, buttonAt_});
    buttonDown_ = true;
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
        case SteeringSource::SteeringWheel: turnWheel(share); break;
        case SteeringSource::Buttons: {
            // Held buttons turn the wheels at the steering's rate: hold one until close enough.
            const float now = vehicle_->steeringAngle();
            int side = degrees > now + kButtonSlack ? 1 : (degrees < now - kButtonSlack ? -1 : 0);
            // Full lock is reached by holding, whatever the slack.
            if (share >= 1.0f) side = 1;
            if (share <= -1.0f) side = -1;
            holdButton(side);
            break;
        }
        case SteeringSource::Tilt:
            if (input_) input_->inject(AccelerometerReading{glm::vec3(share / tiltSensitivity_ * kTiltFullLock, 0.0f, -1.0f)});
            break;
        case SteeringSource::Axis:
            // No on-screen source: a pad's stick, pushed past its dead zone for the share wanted.
            if (input_)
                input_->inject(GamepadAxisChange{
                    GamepadAxis::LeftX, share == 0.0f ? 0.0f : std::copysign(kPadDeadZone + (1.0f - kPadDeadZone) * std::abs(share), share)});
            break;
    }
}

}  // namespace bh
