/*
 * Joins a truck to the nearest free trailer and keeps the pair working as one. couple() finds the
 * trailer, creates the joint and links both sides as partners; uncouple() undoes this, also when
 * the component is disabled. trailer_ is the coupled state the other methods test, and while it is
 * set each physics step passes the truck's braking to the trailer.
 */
#include "platform/vehicle/TrailerHitch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

TrailerHitch::TrailerHitch() = default;
TrailerHitch::~TrailerHitch() = default;

VehicleController* TrailerHitch::truck() const { return gameObject().getComponent<VehicleController>(); }

glm::vec3 TrailerHitch::couplingPointWorld() const { return transform().transformPoint(couplingPoint); }

TrailerVehicle* TrailerHitch::trailerInReach() const {
    const glm::vec3 here = couplingPointWorld();
    TrailerVehicle* best = nullptr;
    // Starts at the reach limit, so one comparison both rejects far trailers and keeps the
    // nearest. On a tie the later object wins.
    float bestDistance = attachDistance;
    for (const auto& object : scene().objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        auto* t = object->getComponent<TrailerVehicle>();
        if (!t || !t->isActiveAndEnabled() || t->coupled() || !t->body()) continue;
        const float d = glm::distance(t->kingpinWorld(), here);
        if (d <= bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

bool TrailerHitch::couple() {
    if (trailer_) return true;
    VehicleController* own = truck();
    if (!own || !own->body()) return false;
    TrailerVehicle* t = trailerInReach();
    if (!t) return false;

    JointSettings s;
    // The trailer is the joint's first body, and the anchor is its own kingpin. Yaw stays free so
    // the rig can bend in turns, while pitch and roll are limited.
    s.anchor = t->kingpin;
    s.angular[0] = JointMotion::Limited;
    s.angular[1] = JointMotion::Free;
    s.angular[2] = JointMotion::Limited;
    s.angularLimit = glm::vec3(pitchLimit, 0.0f, rollLimit);
    s.enableCollision = false;
    joint_ = std::make_unique<Joint>(*t->body(), own->body(), s);
    trailer_ = t;
    own->setPartner(t);
    t->setPartner(own);
    own->wakeUp();
    t->attachTo(*this);
    onCoupled.invoke();
    onCoupledTrailer.invoke(t->index);
    return true;
}

void TrailerHitch::uncouple() {
    if (!trailer_) return;
    joint_.reset();
    TrailerVehicle* t = trailer_;
    // Cleared before detach() and the event, so a listener that calls uncouple() again finds
    // nothing coupled.
    trailer_ = nullptr;
    if (VehicleController* own = truck()) own->setPartner(nullptr);
    t->setPartner(nullptr);
    t->detach();
    onUncoupled.invoke();
}

void TrailerHitch::ToggleCoupling() {
    if (trailer_) uncouple();
    else couple();
}

float TrailerHitch::articulation() const {
    if (!trailer_) return 0.0f;
    const glm::vec3 a = transform().forward();
    const glm::vec3 b = trailer_->transform().forward();
    const glm::vec3 up = transform().up();
    const float sin = glm::dot(glm::cross(a, b), up);
    // With the cosine as well, atan2 tells a fold past 90 degrees from one short of it.
    const float cos = glm::dot(a, b);
    // Positive when the trailer's nose points right of the truck's (its yaw is larger).
    return glm::degrees(std::atan2(-sin, cos));
}

void TrailerHitch::onFixedUpdate() {
    if (!trailer_) return;
    VehicleController* own = truck();
    if (!own) return;
    // The trailer's brakes follow the pedal, and the parking brake holds them too.
    trailer_->setBrakeInput(std::max(own->brakeInput(), own->handbrakeInput()));
}

void TrailerHitch::onDisable() { uncouple(); }

}  // namespace bh
