/*
 * Works out a car's wheel spin, front-wheel steering and brake lights from how its rigid body
 * moves, not from any driver's input. onEnable finds the body and resets the lights, then onUpdate
 * poses the wheels and passes the braking state to showBrakes. Without a body in the world the car
 * counts as standing still.
 */
#include "game/world/TrafficCarLights.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace bh {
namespace {

const Color kBrakeOn{1.0f, 0.16f, 0.1f, 1.0f};
const Color kBrakeOff{0.35f, 0.05f, 0.05f, 1.0f};
constexpr float kMaxSteer = 0.6f;  // radians

}  // namespace

void TrafficCarLights::describe(ComponentType<TrafficCarLights>& t) {
    t.field("frontWheels", &TrafficCarLights::frontWheels)
        .field("rearWheels", &TrafficCarLights::rearWheels)
        .field("brakeLights", &TrafficCarLights::brakeLights)
        .field("wheelRadius", &TrafficCarLights::wheelRadius)
        .field("wheelbase", &TrafficCarLights::wheelbase);
}

void TrafficCarLights::onEnable() {
    body_ = gameObject().getComponent<RigidBody>();
    lastSpeed_ = 0.0f;
    braking_ = false;
    // Claims the opposite of what showBrakes is about to set, or its early return would skip this
    // first write.
    shown_ = true;
    showBrakes(false);
}

void TrafficCarLights::onUpdate() {
    const float dt = runtime().time().deltaTime();
    // Stopped time holds wheels and lights as they are, and dt is a divisor below.
    if (dt <= 0.0f) return;
    const glm::vec3 v = body_ && body_->inWorld() ? body_->velocity() : glm::vec3(0.0f);
    const float speed = glm::dot(v, transform().forward());
    const float yawRate = body_ && body_->inWorld() ? body_->angularVelocity().y : 0.0f;
    // Kept within one turn so the angle does not lose precision as it grows.
    spin_ = std::fmod(spin_ + speed / std::max(0.05f, wheelRadius) * dt, 6.2831853f);
    // The angle at which a car of this wheelbase turns so fast: 2.6 m and 0.5 rad/s at 5 m/s give
    // atan(0.26), about 0.25 rad. The floor of 1 m/s avoids dividing by almost nothing.
    const float steer =
        std::clamp(std::atan(wheelbase * yawRate / std::max(1.0f, std::abs(speed))), -kMaxSteer, kMaxSteer);
    const glm::quat roll = glm::angleAxis(spin_, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat turn = glm::angleAxis(steer, glm::vec3(0.0f, 1.0f, 0.0f));
    // Roll acts before turn, so the axle steers with the wheel.
    for (GameObject* w : frontWheels)
        if (w) w->transform().setLocalRotation(turn * roll);
    for (GameObject* w : rearWheels)
        if (w) w->transform().setLocalRotation(roll);
    // Magnitudes are compared so that slowing in reverse counts too: 10 to 9.9 m/s within 0.02 s
    // is a deceleration of 5 m/s².
    braking_ = std::abs(speed) < kStanding || (std::abs(lastSpeed_) - std::abs(speed)) / dt > kBrakingDecel;
    lastSpeed_ = speed;
    showBrakes(braking_);
}

void TrafficCarLights::showBrakes(bool on) {
    if (on == shown_) return;
    shown_ = on;
    for (MeshRenderer* r : brakeLights)
        if (r)
            if (auto m = r->instanceMaterial(0)) m->setColor(on ? kBrakeOn : kBrakeOff);
}

}  // namespace bh
