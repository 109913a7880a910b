/*
 * Runs one fixed step in a set order: poses from the transforms into Bullet, Bullet's step,
 * removal of the step's constraints, then the poses of awake dynamic bodies back to their objects.
 * stepConstraints_ holds bare pointers to constraints already added to the Bullet world, so an
 * owner must keep one alive until the step is over or drop it first.
 */
#include "platform/physics/PhysicsStepper.h"

#include <algorithm>
#include <chrono>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace bh {

void PhysicsStepper::step(float dt, const std::vector<RigidBody*>& bodies, const std::vector<Collider*>& colliders) {
    syncBeforeStep(bodies, colliders);
    const auto started = std::chrono::steady_clock::now();
    // With one substep at most, as long as dt itself, Bullet runs a single step of dt and has no
    // remainder to carry over or interpolate.
    world_.stepSimulation(dt, 1, dt);
    bulletSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (btTypedConstraint* c : stepConstraints_) world_.removeConstraint(c);
    stepConstraints_.clear();
    syncAfterStep(bodies);
}

void PhysicsStepper::addStepConstraint(btTypedConstraint& constraint) {
    // Collision between the two stays on: a wheel's row must not let the frame sink into the
    // body it stands on.
    world_.addConstraint(&constraint, false);
    stepConstraints_.push_back(&constraint);
}

void PhysicsStepper::dropStepConstraint(btTypedConstraint& constraint) {
    // A constraint that a step has already taken off is no longer listed, so dropping it late does
    // nothing.
    if (std::find(stepConstraints_.begin(), stepConstraints_.end(), &constraint) == stepConstraints_.end()) return;
    world_.removeConstraint(&constraint);
    std::erase(stepConstraints_, &constraint);
}

// Must run before the body is removed, since Bullet's constraints refer to their bodies directly.
void PhysicsStepper::dropStepConstraintsOf(const btRigidBody& body) {
    std::erase_if(stepConstraints_, [&](btTypedConstraint* c) {
        if (&c->getRigidBodyA() != &body && &c->getRigidBodyB() != &body) return false;
        world_.removeConstraint(c);
        return true;
    });
}

void PhysicsStepper::syncBeforeStep(const std::vector<RigidBody*>& bodies, const std::vector<Collider*>& colliders) {
    for (RigidBody* b : bodies) {
        if (!b->inWorld_) continue;
        if (b->kinematic_) {
            b->pushPoseToBody();
            continue;
        }
        // Moved by code since the last step (a tow, a respawn): the body jumps there.
        b->followTransform();
    }
    // Only those whose objects moved: static scenery is never looked at again.
    for (Collider* c : colliders) {
        if (!c->object_) continue;
        const Transform& t = c->gameObject().transform();
        const std::uint64_t changes = t.worldChanges();
        // The counter is the cheap test; a change that ends in the same matrix is caught next and
        // costs no tree update.
        if (changes == c->lastChanges_) continue;
        c->lastChanges_ = changes;
        const glm::mat4 pose = t.localToWorld();
        if (pose == c->lastPose_) continue;
        c->lastPose_ = pose;
        const glm::vec3 pos = t.position() + t.rotation() * (c->center_ * t.lossyScale());
        c->object_->setWorldTransform(toBt(pos, t.rotation()));
        world_.updateSingleAabb(c->object_.get());
    }
}

void PhysicsStepper::syncAfterStep(const std::vector<RigidBody*>& bodies) {
    for (RigidBody* b : bodies) {
        if (!b->inWorld_ || b->kinematic_ || !b->body_->isActive()) continue;
        const btVector3 w = b->body_->getAngularVelocity();
        const float speed = w.length();
        // Scaling the vector keeps the spin axis: 14 rad/s with a limit of 7 is halved. The limit
        // acts after the step, so it shapes the next one.
        if (speed > b->maxAngularVelocity_ && speed > 0.0f) b->body_->setAngularVelocity(w * (b->maxAngularVelocity_ / speed));
        b->pullPoseFromBody();
    }
}

}  // namespace bh
