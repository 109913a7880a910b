/*
 * Binds the physics components' fields to text names and adds each component type to the registry
 * under a name of its own. Collider types call describeBase() first for the fields they share,
 * then add those of their shape. The bindings are plain member pointers, so work done in a setter,
 * such as shapeChanged() in setHeights(), is not part of them.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace bh {

// Defined in a source file rather than a header, so only the describe() functions beside it can
// instantiate it; a new collider type's describe() belongs here too.
template <class C>
void Collider::describeBase(ComponentType<C>& t) {
    t.sizedByScale().field("isTrigger", &Collider::trigger_).field("center", &Collider::center_);
}

void RigidBody::describe(ComponentType<RigidBody>& t) {
    // Each range() bounds the field named just before it. The floor of 1 keeps the mass off zero,
    // which Bullet takes to mean a static body.
    t.field("mass", &RigidBody::mass_).range(1.0f, 1.0e6f)
        .field("isKinematic", &RigidBody::kinematic_)
        .field("centerOfMass", &RigidBody::centerOfMass_)
        .field("drag", &RigidBody::linearDrag_).range(0.0f, 1000.0f)
        .field("angularDrag", &RigidBody::angularDrag_).range(0.0f, 1000.0f)
        .field("maxAngularVelocity", &RigidBody::maxAngularVelocity_)
        .field("neverSleep", &RigidBody::neverSleep_);
}

void BoxCollider::describe(ComponentType<BoxCollider>& t) {
    describeBase(t);
    t.field("size", &BoxCollider::size_);
}

void SphereCollider::describe(ComponentType<SphereCollider>& t) {
    describeBase(t);
    t.field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::describe(ComponentType<CapsuleCollider>& t) {
    describeBase(t);
    t.field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

void MeshCollider::describe(ComponentType<MeshCollider>& t) {
    describeBase(t);
    t.field("vertices", &MeshCollider::vertices_).field("indices", &MeshCollider::indices_);
}

// Nothing here ties the four fields together: makeShape() needs columns × rows heights and at
// least a 2 × 2 grid, and gives an empty shape otherwise. Three columns and two rows take six
// heights.
void HeightFieldCollider::describe(ComponentType<HeightFieldCollider>& t) {
    describeBase(t);
    t.field("columns", &HeightFieldCollider::columns_)
        .field("rows", &HeightFieldCollider::rows_)
        .field("spacing", &HeightFieldCollider::spacing_)
        .field("heights", &HeightFieldCollider::heights_);
}

void ConfigurableJoint::describe(ComponentType<ConfigurableJoint>& t) {
    t.field("connectedBody", &ConfigurableJoint::connectedBody)
        .field("anchor", &ConfigurableJoint::anchor)
        .field("xMotion", &ConfigurableJoint::xMotion)
        .field("yMotion", &ConfigurableJoint::yMotion)
        .field("zMotion", &ConfigurableJoint::zMotion)
        .field("angularXMotion", &ConfigurableJoint::angularXMotion)
        .field("angularYMotion", &ConfigurableJoint::angularYMotion)
        .field("angularZMotion", &ConfigurableJoint::angularZMotion)
        .field("linearLimit", &ConfigurableJoint::linearLimit)
        .field("angularLimit", &ConfigurableJoint::angularLimit)
        .field("enableCollision", &ConfigurableJoint::enableCollision)
        .field("breakForce", &ConfigurableJoint::breakForce)
        .field("onJointBreak", &ConfigurableJoint::onJointBreak);
}

// The strings, not the C++ class names, are what the registry is given, so they must stay as they
// are when a class is renamed.
void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<RigidBody>("RigidBody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<HeightFieldCollider>("HeightFieldCollider");
    registry.add<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace bh
