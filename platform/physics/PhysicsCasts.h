#pragma once
// The world's single casts: one ray, or one swept sphere, against everything in the broadphase
// that the filter lets through. Inside the physics layer only; the world is the public face.

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/CastQuery.h"
#include "platform/physics/RaycastHit.h"

namespace bh {

class Collider;

class PhysicsCasts {
public:
    explicit PhysicsCasts(btCollisionWorld& world) : world_(world) {}

    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 const CastFilter& filter) const;
    bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, const CastFilter& filter) const;

    // Whether a cast may meet a Bullet object at all (triggers, ignored bodies), and whether it
    // may hit one of its colliders (the layer).
    static bool accepts(const btCollisionObject& object, const CastFilter& filter);
    static bool acceptsCollider(const Collider* c, const CastFilter& filter);
    // Copies what a cast met into the hit: the collider, its body and its object.
    static void fillHit(RaycastHit& hit, Collider* c, const btCollisionObject* object);

private:
    btCollisionWorld& world_;
};

// The closest ray hit that the filter lets through, and the collider it belongs to.
struct FilteredRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    FilteredRayCallback(const btVector3& from, const btVector3& to, const CastFilter& filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

    const CastFilter& filter;
    Collider* collider = nullptr;
};

}  // namespace bh
