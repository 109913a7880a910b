#pragma once
// The base of the collider shapes. Solid colliders on an object and its children form the shape
// of the nearest RigidBody above them (or are static geometry when there is none); a trigger is
// its own volume that follows its object and reports who is inside it.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsHandle.h"

class btCollisionShape;
class btCollisionObject;

namespace bh {

template <class C>
class ComponentType;
class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's own space (metres).
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);
    // The body this collider is part of (solid) or rides on (trigger); null when static.
    RigidBody* attachedBody() const { return body_; }

    // The shape in the object's space, sized by the object's world scale.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
    // A box's half extents at this scale (metres); false for every other shape.
    virtual bool boxHalfExtents(const glm::vec3& /*scale*/, glm::vec3& /*half*/) const { return false; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Size changed: the world rebuilds the shape before the next step.
    void shapeChanged();
    template <class C>
    static void describeBase(ComponentType<C>& type);

private:
    friend class ContactTracker;
    friend class PhysicsStepper;
    friend class PhysicsWorld;
    friend class RigidBody;

    bool trigger_ = false;
    glm::vec3 center_{0.0f};

    // Managed by the world.
    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    PhysicsHandle handle_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // standalone static object or trigger volume
    glm::mat4 lastPose_{0.0f};
    std::uint64_t lastChanges_ = ~std::uint64_t{0};  // the transform's worldChanges at lastPose_
};

}  // namespace bh
