/*
 * Builds a joint at start that couples this object to the truck's rigid body at the attachment
 * point. The settings are read once, in onStart, so changing the fields afterwards does not alter
 * the existing joint.
 */
#include "game/missions/trailerJoint.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"

namespace bh {

void trailerJoint::describe(ComponentType<trailerJoint>& t) {
    t.field("Truck", &trailerJoint::Truck)
        .field("attachmentPoint", &trailerJoint::attachmentPoint)
        .field("breakForce", &trailerJoint::breakForce)
        .field("useHingeJoint", &trailerJoint::useHingeJoint)
        .field("attached", &trailerJoint::attached);
}

void trailerJoint::onStart() {
    RigidBody* truckBody = Truck ? Truck->getComponent<RigidBody>() : nullptr;
    // Without the truck's body the joint would pin the trailer to the world instead.
    if (!truckBody || !attachmentPoint) {
        runtime().log().write("trailerJoint on " + gameObject().path() +
                              (truckBody ? ": no attachmentPoint" : ": Truck has no RigidBody"));
        return;
    }
    constexpr int kLocked = 0;
    constexpr int kFree = 2;
    ConfigurableJoint& j = gameObject().addComponent<ConfigurableJoint>();
    j.connectedBody = truckBody;
    // The anchor is expressed in this object's own space, so the attachment point's world position
    // is converted first.
    j.anchor = transform().inverseTransformPoint(attachmentPoint->transform().position());
    j.xMotion = j.yMotion = j.zMotion = kLocked;
    // Position is locked on all three axes in either mode; useHingeJoint decides just whether
    // rotation about Z is locked too.
    j.angularZMotion = useHingeJoint ? kLocked : kFree;
    j.enableCollision = true;
    j.breakForce = breakForce;
    joint = &j;
    attached = true;
}

}  // namespace bh
