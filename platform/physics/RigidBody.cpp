/*
 * Connects a component to its Bullet body, with the transform as the pose the rest of the scene
 * sees. Enabling registers the component with the physics world. Calls that need Bullet go through
 * bullet(), which flushes the world first and makes a detached body if there is still none, while
 * the getters read whatever body exists. Poses pass through pushPoseToBody and pullPoseFromBody,
 * which shift by the centre of mass and remember what was written, so that followTransform can
 * tell an outside move from the body's own. Settings are kept in fields and reapplied when the
 * body changes mode.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace bh {

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // A scene unloaded with this object still marked for destruction skips onDisable.
    if (world_) {
        world_->removeBody(*this);
        world_->bodyDestroyed(*this);
    }
}

void RigidBody::onEnable() {
    world_ = &PhysicsWorld::of(scene());
    world_->addBody(*this);
}

// Keeps world_, so bullet() still flushes that world and the destructor can still report the body
// as gone.
void RigidBody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void RigidBody::onDestroy() {
    if (world_) {
        world_->removeBody(*this);
        world_->bodyDestroyed(*this);
    }
    // With the pointer cleared, the destructor skips its own removal and the world is told only
    // once.
    world_ = nullptr;
}

btRigidBody& RigidBody::bullet() {
    if (world_) world_->flush();
    if (!body_) {
        // Not enabled yet: a body outside the world so callers always get one.
        btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr);
        body_ = std::make_unique<btRigidBody>(info);
        body_->setUserPointer(&handle_);
    }
    return *body_;
}

// Bullet treats zero mass as immovable, so zero, negative and NaN input all become 0.001 kg.
void RigidBody::setMass(float kg) {
    mass_ = kg > 0.0f ? kg : 0.001f;
    if (!body_) return;
    applyMassProperties();
    body_->activate(true);
}

void RigidBody::applyMassProperties() {
    if (!body_) return;
    if (kinematic_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet must not put a kinematic body to sleep, or it would stop taking up the poses
        // written to it.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (compound_ && compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass_, inertia);
        else inertia = btVector3(1, 1, 1) * (mass_ / 6.0f);  // a 1 m cube
        body_->setMassProps(mass_, inertia);
    }
    body_->updateInertiaTensor();
}

void RigidBody::applyDamping() {
    if (!body_) return;
    // Bullet keeps (1 - d)^t of the speed; drag keeps e^(-drag·t).
    const auto toBullet = [](float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag); };
    body_->setDamping(toBullet(linearDrag_), toBullet(angularDrag_));
}

glm::vec3 RigidBody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }
glm::vec3 RigidBody::angularVelocity() const {
    return body_ ? toGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setVelocity(const glm::vec3& v) {
    btRigidBody& b = bullet();
    b.setLinearVelocity(toBt(v));
    // Setting a zero velocity leaves a sleeping body asleep.
    if (glm::dot(v, v) > 0.0f) b.activate(true);
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    btRigidBody& b = bullet();
    b.setAngularVelocity(toBt(w));
    if (glm::dot(w, w) > 0.0f) b.activate(true);
}

// Linear velocity plus spin crossed with the arm from the centre of mass: a spin of (0, 0, 2) and
// an arm of (1, 0, 0) add (0, 2, 0).
glm::vec3 RigidBody::pointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return glm::vec3(0.0f);
    return toGlm(body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (!body_) return;
    const bool wasIn = inWorld_;
    // Bullet sorts bodies into static and moving when they are added, and the mass change below
    // switches that, so the body has to leave the world first and be added again afterwards.
    if (wasIn) world_->dynamics().removeRigidBody(body_.get());
    applyMassProperties();
    if (!kinematic_) {
        // Forced, because Bullet's ordinary state setter will not leave DISABLE_DEACTIVATION,
        // which kinematic mode had set.
        body_->forceActivationState(neverSleep_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body_->setGravity(toBt(world_ ? world_->gravity() : glm::vec3(0, -9.81f, 0)));
    }
    if (wasIn) world_->dynamics().addRigidBody(body_.get(), static_cast<int>(layerBit(gameObject().layer())), -1);
}

void RigidBody::setCenterOfMass(const glm::vec3& local) {
    if (centerOfMass_ == local) return;
    centerOfMass_ = local;
    if (!world_ || !body_ || !inWorld_) return;
    // The children of the compound are placed relative to the centre of mass: rebuild it now.
    parts_.clear();
    world_->topologyChanged();
    world_->flush();
    // The body's origin is its centre of mass, so its Bullet pose changes even though the object
    // has not moved.
    pushPoseToBody();
}

glm::vec3 RigidBody::worldCenterOfMass() const {
    if (body_ && inWorld_) return toGlm(body_->getCenterOfMassPosition());
    return gameObject().transform().transformPoint(centerOfMass_);
}

void RigidBody::setLinearDrag(float drag) {
    linearDrag_ = drag;
    applyDamping();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    applyDamping();
}

bool RigidBody::isSleeping() const { return body_ && inWorld_ && !body_->isActive(); }

void RigidBody::sleep() {
    if (!body_ || kinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    if (!body_) return;
    if (neverSleep_ || kinematic_) body_->forceActivationState(DISABLE_DEACTIVATION);
    else body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
}

// A kinematic body only stores the flag here; setKinematic(false) applies it later.
void RigidBody::setNeverSleep(bool never) {
    neverSleep_ = never;
    if (!body_ || kinematic_) return;
    body_->forceActivationState(never ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body_->activate(true);
}

// Does not wake the body, unlike the impulse calls.
void RigidBody::addForce(const glm::vec3& f) {
    btRigidBody& b = bullet();
    b.applyCentralForce(toBt(f));
}

void RigidBody::addForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint) {
    btRigidBody& b = bullet();
    // Bullet wants the arm from the centre of mass in world axes: 10 N along y, 2 m out along x,
    // gives a torque of 20 N·m about z.
    b.applyForce(toBt(f), toBt(worldPoint) - b.getCenterOfMassPosition());
}

void RigidBody::addTorque(const glm::vec3& t) {
    btRigidBody& b = bullet();
    b.applyTorque(toBt(t));
}

void RigidBody::addImpulse(const glm::vec3& j) {
    btRigidBody& b = bullet();
    b.applyCentralImpulse(toBt(j));
    b.activate(true);
}

void RigidBody::addImpulseAtPosition(const glm::vec3& j, const glm::vec3& worldPoint) {
    btRigidBody& b = bullet();
    b.applyImpulse(toBt(j), toBt(worldPoint) - b.getCenterOfMassPosition());
    b.activate(true);
}

void RigidBody::followTransform() {
    if (!body_ || !inWorld_ || kinematic_) return;
    const Transform& t = gameObject().transform();
    // Untouched since the pose was written: nothing can differ.
    const std::uint64_t changes = t.worldChanges();
    if (changes == writtenChanges_) return;
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    if (glm::any(glm::notEqual(p, writtenPosition_)) || glm::any(glm::notEqual(r, writtenRotation_))) {
        pushPoseToBody();
        body_->activate(true);
    } else {
        // The counter moved but the pose is identical, so only the counter is stored and the body
        // is neither moved nor woken.
        writtenChanges_ = changes;
    }
}

void RigidBody::pushPoseToBody() {
    if (!body_) return;
    const Transform& t = gameObject().transform();
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    writtenChanges_ = t.worldChanges();
    // With the object at (10, 0, 0), turned 90 degrees about z, and a centre of mass of (0, -0.5,
    // 0), the body goes to (10.5, 0, 0). pullPoseFromBody subtracts the same offset.
    const btTransform pose = toBt(writtenPosition_ + writtenRotation_ * centerOfMass_, writtenRotation_);
    body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its new pose; overwriting the former would make it push others as if it stood still.
    if (!kinematic_) body_->setInterpolationWorldTransform(pose);
}

// Needs an existing body, as there is no null check.
void RigidBody::pullPoseFromBody() {
    const btTransform& pose = body_->getWorldTransform();
    const glm::quat r = glm::normalize(toGlm(pose.getRotation()));
    const glm::vec3 p = toGlm(pose.getOrigin()) - r * centerOfMass_;
    Transform& t = gameObject().transform();
    t.setPosition(p);
    t.setRotation(r);
    // What the transform now reads back (it may round), so the next step sees no teleport.
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    writtenChanges_ = t.worldChanges();
}

// Reads the transform, so the step's result must already have been pulled into it. Leaving the
// world or turning kinematic clears both step numbers, so poses from before and after are not
// blended.
void RigidBody::recordStepPose(std::int64_t step) {
    if (!inWorld_ || kinematic_) {
        stepPoseStep_ = previousPoseStep_ = -1;
        return;
    }
    previousStepPose_ = stepPose_;
    previousPoseStep_ = stepPoseStep_;
    const Transform& t = gameObject().transform();
    stepPose_ = {t.position(), t.rotation()};
    stepPoseStep_ = step;
}

bool RigidBody::stepPoses(StepPose& previous, StepPose& current) const {
    // Poses of steps 7 and 8 pass. A first pose at step 8 has -1 before it and fails, as does a
    // gap such as 5 and 8; the outputs are then left untouched.
    if (stepPoseStep_ < 0 || previousPoseStep_ != stepPoseStep_ - 1) return false;
    previous = previousStepPose_;
    current = stepPose_;
    return true;
}

}  // namespace bh
