/*
 * Hands one wheel's grip to the world's stepper as a constraint for the coming step. The
 * constraint object is kept between calls while chassis and ground stay the same, and each call
 * refreshes its values and queues it again.
 */
#include "platform/physics/WheelContact.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsStepper.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelContactConstraint.h"

namespace bh {

WheelContact::WheelContact() = default;

WheelContact::~WheelContact() {
    // Gone before the step it was meant for: the world must not solve it.
    if (world_ && constraint_) world_->stepper().dropStepConstraint(*constraint_);
}

void WheelContact::applyForNextStep(PhysicsWorld& world, RigidBody& chassis, RigidBody* ground, const WheelGrip& grip,
                                    float dt) {
    // A Bullet constraint keeps the two bodies it was built with, so a change of either needs a
    // new one. The old one must leave the stepper it was queued in, that of the previous world_,
    // before the assignment frees it.
    if (!constraint_ || ground_ != ground || chassis_ != &chassis) {
        if (world_ && constraint_) world_->stepper().dropStepConstraint(*constraint_);
        btRigidBody& under = ground ? ground->bullet() : btTypedConstraint::getFixedBody();
        constraint_ = std::make_unique<WheelContactConstraint>(chassis.bullet(), under);
        chassis_ = &chassis;
        ground_ = ground;
    }
    world_ = &world;
    constraint_->set(toBt(grip.point), toBt(grip.side), toBt(grip.forward), grip.sideLimit, grip.rollLimit, dt,
                     grip.sideDrift, grip.rollDrift);
    world.stepper().addStepConstraint(*constraint_);
}

}  // namespace bh
