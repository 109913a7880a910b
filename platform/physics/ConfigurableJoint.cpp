/*
 * Turns a component's plain fields into a live Joint. build runs from onStart, and from onEnable
 * once started, so the first enabling makes nothing. Disabling destroys the joint, and a break is
 * remembered in broken_.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"

namespace bh {

namespace {
// Field values are plain ints, so they are clamped before the cast: 7 becomes 2 (free), -1 becomes
// 0 (locked).
JointMotion motion(int m) { return static_cast<JointMotion>(std::clamp(m, 0, 2)); }
}  // namespace

ConfigurableJoint::ConfigurableJoint() = default;
ConfigurableJoint::~ConfigurableJoint() = default;

JointSettings ConfigurableJoint::settings() const {
    JointSettings s;
    s.anchor = anchor;
    s.linear[0] = motion(xMotion);
    s.linear[1] = motion(yMotion);
    s.linear[2] = motion(zMotion);
    s.angular[0] = motion(angularXMotion);
    s.angular[1] = motion(angularYMotion);
    s.angular[2] = motion(angularZMotion);
    s.linearLimit = linearLimit;
    s.angularLimit = angularLimit;
    s.enableCollision = enableCollision;
    s.breakForce = breakForce;
    return s;
}

void ConfigurableJoint::onStart() {
    started_ = true;
    build();
}

void ConfigurableJoint::onEnable() {
    if (started_) build();
}

void ConfigurableJoint::onDisable() { joint_.reset(); }

void ConfigurableJoint::build() {
    // The old joint goes first, so two never hold the same bodies.
    joint_.reset();
    if (broken_) return;  // a broken joint stays broken
    RigidBody* body = gameObject().getComponent<RigidBody>();
    if (!body || !body->isActiveAndEnabled()) {
        runtime().log().write("ConfigurableJoint on " + gameObject().path() + ": the object has no active RigidBody");
        return;
    }
    joint_ = std::make_unique<Joint>(*body, connectedBody, settings());
    // Captures this; the component owns the joint, so the callback cannot outlive it.
    joint_->onBreak = [this] {
        broken_ = true;
        onJointBreak.invoke();
    };
}

}  // namespace bh
