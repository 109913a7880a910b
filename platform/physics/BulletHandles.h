#pragma once
// From a Bullet collision object back to what it is to us, through its user pointer. Inside the
// physics layer only.

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/RigidBody.h"

namespace bh {

inline const PhysicsHandle* handleOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

inline bool isDynamic(const PhysicsHandle& h) { return h.body && !h.body->isKinematic(); }

// The collider behind a Bullet object: its own, or the body's part at `childIndex` of the compound.
inline Collider* colliderOf(const btCollisionObject& object, int childIndex) {
    const PhysicsHandle* h = handleOf(&object);
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    if (h->body && childIndex >= 0 && childIndex < static_cast<int>(h->body->parts().size()))
        return h->body->parts()[static_cast<std::size_t>(childIndex)];
    return nullptr;
}

}  // namespace bh
