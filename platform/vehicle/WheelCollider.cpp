/*
 * Casts one ray per physics step and turns the hit into wheel forces. The spring's load comes
 * first, because it sets the grip that limits the drive, brake and sideways forces. All act on the
 * body found at start, at the hit point.
 */
#include "platform/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace bh {

void WheelCollider::onStart() {
    // Starts at this object itself and stops at the first body; the result is kept for later
    // steps.
    for (GameObject* o = &gameObject(); o && !body_;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        body_ = o->getComponent<RigidBody>();
}

void WheelCollider::onFixedUpdate() {
    // Cleared first, so each early return below reports an airborne wheel without drive.
    grounded_ = false;
    driveForce_ = 0.0f;
    if (!body_ || !body_->inWorld() || body_->isKinematic()) return;
    if (motorTorque != 0.0f && body_->isSleeping()) body_->wakeUp();  // a resting car pulls away
    PhysicsWorld& world = PhysicsWorld::of(scene());
    const Transform& t = transform();
    const glm::vec3 down = -(body_->transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 top = t.position();
    RigidBody* const self[] = {body_};
    CastFilter filter;
    filter.ignore = self;
    RaycastHit hit;
    const float reach = suspensionDistance + radius;
    if (!world.raycast(top, down, reach, hit, filter)) return;
    grounded_ = true;
    const float dt = 0.02f;
    const glm::vec3 n = hit.normal;
    const glm::vec3 v = body_->pointVelocity(hit.point);
    // Spring and damper along the suspension, never pulling the wheel down.
    const float compression = reach - hit.distance;
    // With the defaults, a hit at 0.55 m of the 0.65 m reach gives 3500 N; sinking at 0.5 m/s adds
    // 2250 N.
    const float load = std::max(0.0f, spring * compression - damper * glm::dot(v, -down));
    body_->addForceAtPosition(n * load, hit.point);
    // The wheel's own axes on the ground: forward turned by the steering.
    const glm::quat steer = glm::angleAxis(glm::radians(-steerAngle), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 fwd = body_->transform().rotation() * (steer * glm::vec3(0.0f, 0.0f, 1.0f));
    fwd = glm::normalize(fwd - n * glm::dot(fwd, n));
    const glm::vec3 side = glm::normalize(glm::cross(n, fwd));
    const float grip = friction * load;
    float along = motorTorque / std::max(0.05f, radius) * forwardStiffness;
    if (brakeTorque > 0.0f) {
        const float vf = glm::dot(v, fwd);
        // Capped by the force that stops the body's mass in one step, so braking fades out with
        // the rolling speed.
        along -= std::copysign(std::min(brakeTorque / std::max(0.05f, radius), std::abs(vf) * body_->mass() / dt), vf);
    }
    along = std::clamp(along, -grip, grip);
    // Net of the brake and already limited by grip.
    driveForce_ = along;
    // Sideways: cancel this wheel's share of the slide, within the grip.
    const float wheels = 4.0f;
    // For 1200 kg sliding at 0.1 m/s this asks for 1500 N.
    const float across = std::clamp(-glm::dot(v, side) * body_->mass() / wheels / dt * sidewaysStiffness, -grip, grip);
    body_->addForceAtPosition(fwd * along + side * across, hit.point);
}

}  // namespace bh
