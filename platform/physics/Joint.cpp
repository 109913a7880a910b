#include "platform/physics/Joint.h"

#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace bh {

Joint::Joint(RigidBody& a, RigidBody* b, const JointSettings& settings) : a_(&a), b_(b), settings_(settings) {
    world_ = a.world();
    btRigidBody& ra = a.bullet();
    btRigidBody& rb = b ? b->bullet() : btTypedConstraint::getFixedBody();
    // The joint frame in the world: at the anchor, along body A's object axes. Each body gets it
    // in its own centre-of-mass space from where it stands now, so nothing jumps.
    const Transform& ta = a.gameObject().transform();
    const btTransform frame = toBt(ta.transformPoint(settings.anchor), ta.rotation());
    const btTransform inA = ra.getWorldTransform().inverse() * frame;
    const btTransform inB = rb.getWorldTransform().inverse() * frame;
    // Yaw first: the middle Euler axis is the one limited to ±90°, and yaw must not be it.
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, inA, inB, RO_YXZ);

    btVector3 linLo, linHi, angLo, angHi;
    for (int i = 0; i < 3; ++i) {
        switch (settings.linear[i]) {
            case JointMotion::Locked: linLo[i] = 0.0f; linHi[i] = 0.0f; break;
            case JointMotion::Limited: linLo[i] = -settings.linearLimit; linHi[i] = settings.linearLimit; break;
            case JointMotion::Free: linLo[i] = 1.0f; linHi[i] = -1.0f; break;
        }
        const float lim = glm::radians(settings.angularLimit[i]);
        switch (settings.angular[i]) {
            case JointMotion::Locked: angLo[i] = 0.0f; angHi[i] = 0.0f; break;
            case JointMotion::Limited: angLo[i] = -lim; angHi[i] = lim; break;
            case JointMotion::Free: angLo[i] = 1.0f; angHi[i] = -1.0f; break;
        }
    }
    constraint_->setLinearLowerLimit(linLo);
    constraint_->setLinearUpperLimit(linHi);
    constraint_->setAngularLowerLimit(angLo);
    constraint_->setAngularUpperLimit(angHi);
    if (std::isfinite(settings.breakForce)) {
        // Bullet compares each row's impulse of one step with the threshold.
        constraint_->setBreakingImpulseThreshold(settings.breakForce * 0.02f);
    }
    if (world_) {
        world_->addJoint(*this);
        world_->flush();
    }
}

Joint::~Joint() {
    if (world_) world_->removeJoint(*this);
}

void Joint::bodyGone(RigidBody& body) {
    if (world_) world_->removeJoint(*this);
    inWorld_ = false;
    if (a_ == &body) a_ = nullptr;
    if (b_ == &body) b_ = nullptr;
    // Without both of its bodies it can never hold again.
    broken_ = true;
    brokenReported_ = true;
    world_ = nullptr;
}

glm::vec3 Joint::anchorWorld() const {
    if (!constraint_) return glm::vec3(0.0f);
    return toGlm(constraint_->getRigidBodyA().getWorldTransform() * constraint_->getFrameOffsetA().getOrigin());
}

float Joint::anchorError() const {
    if (!constraint_) return 0.0f;
    const btVector3 pa = constraint_->getRigidBodyA().getWorldTransform() * constraint_->getFrameOffsetA().getOrigin();
    const btVector3 pb = constraint_->getRigidBodyB().getWorldTransform() * constraint_->getFrameOffsetB().getOrigin();
    return (pa - pb).length();
}

}  // namespace bh
