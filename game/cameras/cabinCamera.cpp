/*
 * Drives the view from a truck's seat. Each late update copies the target's rotation, steering,
 * acceleration and speed into a state, and follow uses it to set the hand values, turn the look
 * direction and add the shake last. _isFirstFrame, raised at start and on every enable, makes the
 * next followed frame take its look direction at once and skip the shake; follow lowers it at the
 * end, after both steps have read it.
 */
#include "game/cameras/cabinCamera.h"

#include <algorithm>
#include <cmath>

#include "game/cameras/SmoothDamp.h"
#include "game/cameras/TouchLook.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void cabinCamera::describe(ComponentType<cabinCamera>& t) {
    t.field("target", &cabinCamera::target)
        .field("followTargetPitchAndYaw", &cabinCamera::followTargetPitchAndYaw)
        .field("followTargetRoll", &cabinCamera::followTargetRoll)
        .field("rotationSmoothing", &cabinCamera::rotationSmoothing)
        .field("rotationSensitivity", &cabinCamera::rotationSensitivity)
        .field("initXRotation", &cabinCamera::initXRotation)
        .field("initYRotation", &cabinCamera::initYRotation)
        .field("shakeMaxOffset", &cabinCamera::shakeMaxOffset)
        .field("shakeIntensity", &cabinCamera::shakeIntensity)
        .field("shakeSmoothing", &cabinCamera::shakeSmoothing)
        .field("shakeAxisIntensity", &cabinCamera::shakeAxisIntensity)
        .field("HandAnim", &cabinCamera::HandAnim).required();
}

// The resting place in the parent's space, read before follow can move the camera.
void cabinCamera::onCreate() { _initialPosition = transform().localPosition(); }

void cabinCamera::onStart() {
    _rot = {initXRotation, initYRotation};
    _isFirstFrame = true;
}

void cabinCamera::onEnable() { _isFirstFrame = true; }

void cabinCamera::onLateUpdate() {
    if (!target) return;
    CabinTruckState state;
    state.rotation = target->transform().rotation();
    state.steeringAngle = target->steeringAngle();
    state.localAcceleration = target->localAcceleration();
    state.speed = target->speed();
    follow(state, runtime().time().deltaTime());
}

void cabinCamera::follow(const CabinTruckState& truck, float dt) {
    updateHands(truck.steeringAngle);
    look();

    const glm::vec3 forward = followTargetPitchAndYaw ? truck.rotation * kForward : kForward;
    const glm::vec3 right = followTargetPitchAndYaw ? truck.rotation * kRight : kRight;
    const glm::vec3 up = followTargetPitchAndYaw ? truck.rotation * kUp : kUp;
    // Pitch is applied first and yaw second, so yaw turns about the chosen up axis whatever the
    // pitch. With followTargetPitchAndYaw the axes are the truck's, and the same angles then stay
    // fixed relative to the cab.
    _newLookDir = glm::angleAxis(glm::radians(_rot.y), up) * (glm::angleAxis(glm::radians(_rot.x), right) * forward);

    _lookDir = _isFirstFrame ? _newLookDir : smoothDamp(_lookDir, _newLookDir, _lookDirVel, rotationSmoothing, dt);
    // Smoothing between two unit vectors can shorten the result, so the length is restored here.
    // If nothing usable is left it becomes zero, and the check below keeps the previous rotation,
    // since a look rotation can't be built without a direction.
    _lookDir = normalizedOrZero(_lookDir);

    Transform& self = transform();
    // Puts the camera back at rest before the shake is added; without this the offsets would pile
    // up from frame to frame.
    self.setLocalPosition(_initialPosition);
    if (_lookDir != glm::vec3(0.0f)) {
        // With followTargetRoll off, the horizon stays level while the truck leans.
        const glm::vec3 viewUp = followTargetRoll ? truck.rotation * kUp : kUp;
        self.setRotation(glm::quatLookAtLH(_lookDir, viewUp));
    }

    shake(truck, dt);
    _isFirstFrame = false;
}

void cabinCamera::updateHands(float steeringAngle) {
    // Any other value of the setting means the hands are hidden: leave them as they are.
    if (runtime().service<KeyValueStore>().getInt(profile::showHands) != 0) return;
    const float a = steeringAngle * 0.025f;  // 40 degrees of steering is a full turn of the hands
    // Exactly 0 falls to the left branch with an amount of 0. Only the active side's amount is
    // written, so the other keeps its last value and the flags tell which one counts. Steering of
    // 20 degrees gives 0.5, and nothing caps the amount above 1.
    if (a > 0.0f) {
        hands.left = false;
        hands.right = true;
        hands.steerRight = std::abs(a);
    } else {
        hands.left = true;
        hands.right = false;
        hands.steerLeft = std::abs(a);
    }
}

void cabinCamera::look() {
    if (const Input* input = runtime().services().find<Input>()) {
        if (const Touch* drag = lookDragTouch(scene(), *input)) {
            touch = *drag;
            _rot.y += drag->deltaPosition.x * rotationSensitivity.x;
            _rot.x -= drag->deltaPosition.y * rotationSensitivity.x;
        }
    }
    // Limits the angles on frames without a drag too, so the initial values set in onStart are
    // also held to the range.
    _rot.y = clampAngle(_rot.y, kMinYaw, kMaxYaw);
    _rot.x = clampAngle(_rot.x, kMinPitch, kMaxPitch);
}

void cabinCamera::shake(const CabinTruckState& truck, float dt) {
    // The shift comes before the first-frame return, so the next frame already has a real earlier
    // acceleration to smooth from.
    _prevAcceleration = _acceleration;
    _acceleration = truck.localAcceleration;
    _localAcceleration = truck.rotation * _acceleration;
    if (_isFirstFrame) return;

    // The shake is worked out in the truck's own axes (so the per-axis gains mean sideways, up
    // and ahead) and turned into the world once, at the end.
    const glm::vec3 s = smoothDamp(_prevAcceleration, _acceleration, _accelerationChangeVelocity, shakeSmoothing, dt);
    _newPositionOffset = (s / 100.0f) * shakeIntensity * shakeAxisIntensity;
    _positionOffset = smoothDamp(_positionOffset, _newPositionOffset, _offsetChangeVelocity, shakeSmoothing, dt);
    const float length = glm::length(_positionOffset);
    // Scales the whole vector, so the direction is kept: a length of 0.4 with a limit of 0.1 is
    // multiplied by 0.25.
    if (length > shakeMaxOffset) _positionOffset *= shakeMaxOffset / length;

    // At 1 m/s the factor is 0.5, and at a standstill it is 0, so the camera stays at rest.
    const float k = std::clamp(truck.speed * 0.5f, 0.0f, 1.0f);  // full shake from 2 m/s
    Transform& self = transform();
    self.setPosition(self.position() - dt * k * (truck.rotation * _positionOffset));
}

}  // namespace bh
