/*
 * Finds the closest thing that one ray or one swept sphere meets and fills a RaycastHit from it.
 * Filtering has two stages: needsCollision() puts the whole Bullet object to accepts() before its
 * shape is tested, then addSingleResult() works out the collider and puts its layer to
 * acceptsCollider(). The callbacks hold the filter by reference, so it must outlive them. A miss
 * or an unusable argument returns false and leaves the hit as it was.
 */
#include "platform/physics/PhysicsCasts.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletHandles.h"
#include "platform/physics/Collider.h"

namespace bh {

namespace {

struct FilteredSweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    FilteredSweepCallback(const btVector3& from, const btVector3& to, const CastFilter& f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsCasts::accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    // A refused part returns the old closest fraction, so the search reaches as far as before and
    // the part hides nothing behind it. For a compound, Bullet passes the child's index in
    // m_triangleIndex; -1 stands for no shape info.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(*r.m_hitCollisionObject, child);
        if (!PhysicsCasts::acceptsCollider(c, filter)) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const CastFilter& filter;
    Collider* collider = nullptr;
};

}  // namespace

FilteredRayCallback::FilteredRayCallback(const btVector3& from, const btVector3& to, const CastFilter& f)
    : ClosestRayResultCallback(from, to), filter(f) {
    // The default sub-simplex cast is off by decimetres on a large box (a ground slab).
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

// Bullet's own group and mask test is not called, so the groups given when objects were added have
// no say in casts.
bool FilteredRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return PhysicsCasts::accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
}

btScalar FilteredRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = colliderOf(*r.m_collisionObject, child);
    if (!PhysicsCasts::acceptsCollider(c, filter)) return m_closestHitFraction;
    // Bullet reports no hit farther than the closest so far, so the collider and the base class's
    // hit data belong to the same result.
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
}

bool PhysicsCasts::accepts(const btCollisionObject& object, const CastFilter& filter) {
    const PhysicsHandle* h = handleOf(&object);
    if (!h) return false;
    if (h->trigger && !filter.hitTriggers) return false;
    // The ignore list covers a body's solid parts only: with hitTriggers on, a trigger riding on
    // an ignored body still passes.
    if (!h->trigger && h->body)
        for (RigidBody* ignored : filter.ignore)
            if (ignored == h->body) return false;
    return true;
}

bool PhysicsCasts::acceptsCollider(const Collider* c, const CastFilter& filter) {
    if (!c) return false;
    const int layer = c->gameObject().layer();
    // Refused even when the mask is kAllLayers, whose bit 2 is set.
    if (layer == kIgnoreCastsLayer) return false;
    return (filter.layers & layerBit(layer)) != 0;
}

void PhysicsCasts::fillHit(RaycastHit& hit, Collider* c, const btCollisionObject* object) {
    hit.collider = c;
    const PhysicsHandle* h = handleOf(object);
    hit.body = h ? h->body : nullptr;
    if (h && h->trigger) hit.body = nullptr;
    hit.object = c ? &c->gameObject() : (hit.body ? &hit.body->gameObject() : nullptr);
}

bool PhysicsCasts::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           const CastFilter& filter) const {
    const float len = glm::length(direction);
    if (len <= 0.0f || maxDistance <= 0.0f) return false;
    // The direction may have any length: (0, 0, 2) with maxDistance 10 ends the ray 10 m along z,
    // and a fraction of 0.25 then gives a distance of 2.5.
    const glm::vec3 dir = direction / len;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * maxDistance);
    FilteredRayCallback cb(from, to, filter);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.centre = hit.point;
    hit.fraction = cb.m_closestHitFraction;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    fillHit(hit, cb.collider, cb.m_collisionObject);
    return true;
}

bool PhysicsCasts::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, const CastFilter& filter) const {
    const float len = glm::length(direction);
    if (len <= 0.0f || maxDistance <= 0.0f || radius <= 0.0f) return false;
    const glm::vec3 dir = direction / len;
    const glm::vec3 end = origin + dir * maxDistance;
    btSphereShape sphere(radius);
    btTransform from;
    from.setIdentity();
    from.setOrigin(toBt(origin));
    btTransform to;
    to.setIdentity();
    to.setOrigin(toBt(end));
    FilteredSweepCallback cb(from.getOrigin(), to.getOrigin(), filter);
    world_.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    // The contact point is on the surface; where the sphere stood is along the path.
    hit.centre = glm::mix(origin, end, cb.m_closestHitFraction);
    hit.fraction = cb.m_closestHitFraction;
    // The distance is how far the centre travelled. A sphere of radius 1 sent down 10 m from y = 5
    // onto a floor at y = 0 stops with its centre at y = 1: fraction 0.4, distance 4, point at y =
    // 0.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    fillHit(hit, cb.collider, cb.m_hitCollisionObject);
    return true;
}

}  // namespace bh
