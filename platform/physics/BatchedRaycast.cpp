/*
 * Casts a batch of rays against one shared list of objects. One box around all the rays goes to
 * the broadphase, which fills a scratch list with the objects the filter accepts. Each ray then
 * walks that list, with boxes solved by slab intersection and other shapes by Bullet. Both ways
 * write into the same callback, so its closest fraction is the limit that the next object has to
 * beat.
 */
#include "platform/physics/BatchedRaycast.h"

#include <chrono>
#include <cmath>
#include <utility>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletHandles.h"
#include "platform/physics/PhysicsCasts.h"

namespace bh {

namespace {

// Where along from→to (0..1) the segment meets a box, and the face's normal turned against the
// segment; a start inside the box meets the face it leaves by. Both as Bullet's ray test on the
// triangle mesh of a static box has them.
bool segmentBox(const btVector3& from, const btVector3& to, const btTransform& pose, const float half[3],
                btScalar& fraction, btVector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    // Multiplying a vector by the matrix from the left applies the transpose, which for a rotation
    // is its inverse. Both vectors stay unnormalised in length, so the results are fractions of
    // the segment.
    const btVector3 o = (from - pose.getOrigin()) * basis;  // into the box's axes
    const btVector3 d = (to - from) * basis;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1, leaveAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces would divide by zero: it misses if it runs
        // outside them, otherwise this axis sets no limit.
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(o[i]) > half[i]) return false;
            continue;
        }
        btScalar a = (-half[i] - o[i]) / d[i];
        btScalar b = (half[i] - o[i]) / d[i];
        // With half 1, o 3 and d -4, a is 1 and b is 0.5; the swap makes 0.5 the entry.
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            enterAxis = i;
        }
        if (b < leave) {
            leave = b;
            leaveAxis = i;
        }
        // The segment left one slab before entering another, so it never is in all three at once.
        if (enter > leave) return false;
    }
    const bool inside = enter < 0.0f;
    const btScalar t = inside ? leave : enter;
    const int axis = inside ? leaveAxis : enterAxis;
    // Also rejects a box wholly behind the start, where leave is negative, and a segment of zero
    // length, which never sets an axis.
    if (t < 0.0f || t > 1.0f || axis < 0) return false;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    fraction = t;
    normal = basis * n;
    return true;
}

struct CollectProxies final : btBroadphaseAabbCallback {
    CollectProxies(const CastFilter& f, std::vector<btCollisionObject*>& out) : filter(f), objects(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (PhysicsCasts::accepts(*o, filter)) objects.push_back(o);
        return true;
    }
    const CastFilter& filter;
    std::vector<btCollisionObject*>& objects;
};

}  // namespace

int BatchedRaycast::cast(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found,
                         const CastFilter& filter) {
    if (rays.empty()) return 0;
    const auto started = std::chrono::steady_clock::now();
    // Starts inside out, so the first end point replaces both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    for (const Ray& r : rays) {
        const btVector3 a = toBt(r.origin);
        const btVector3 b = toBt(r.origin + r.direction * r.length);
        lo.setMin(a);
        lo.setMin(b);
        hi.setMax(a);
        hi.setMax(b);
    }
    candidates_.clear();
    CollectProxies collect(filter, candidates_);
    broadphase_.aabbTest(lo, hi, collect);

    int count = 0;
    // The shortest span sets how many rays are cast; entries past it are not written.
    for (std::size_t i = 0; i < rays.size() && i < hits.size() && i < found.size(); ++i) {
        const Ray& r = rays[i];
        const btVector3 from = toBt(r.origin);
        const btVector3 to = toBt(r.origin + r.direction * r.length);
        btVector3 rayLo = from, rayHi = from;
        rayLo.setMin(to);
        rayHi.setMax(to);
        FilteredRayCallback cb(from, to, filter);
        btTransform fromT, toT;
        fromT.setIdentity();
        fromT.setOrigin(from);
        toT.setIdentity();
        toT.setOrigin(to);
        for (btCollisionObject* o : candidates_) {
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            // The shared box can cover objects that lie between the rays, so each ray first checks
            // its own bounds.
            if (!TestAabbAgainstAabb2(rayLo, rayHi, p->m_aabbMin, p->m_aabbMax)) continue;
            if (const PhysicsHandle* h = handleOf(o); h && h->box) {
                btScalar fraction;
                btVector3 normal;
                if (segmentBox(from, to, o->getWorldTransform(), h->boxHalf, fraction, normal) &&
                    fraction < cb.m_closestHitFraction && PhysicsCasts::acceptsCollider(h->collider, filter)) {
                    // Filling in the callback by hand makes hasHit() true and lets Bullet's later
                    // tests report only nearer hits.
                    cb.m_closestHitFraction = fraction;
                    cb.m_collisionObject = o;
                    cb.m_hitNormalWorld = normal;
                    cb.m_hitPointWorld = from.lerp(to, fraction);
                    cb.collider = h->collider;
                }
                // A box is settled here even when missed.
                continue;
            }
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        }
        found[i] = cb.hasHit();
        if (!found[i]) continue;
        ++count;
        RaycastHit& hit = hits[i];
        hit.point = toGlm(cb.m_hitPointWorld);
        hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        hit.centre = hit.point;
        hit.fraction = cb.m_closestHitFraction;
        // Metres only because the direction is unit length: fraction 0.25 of a 2 m ray is 0.5 m.
        hit.distance = cb.m_closestHitFraction * r.length;
        PhysicsCasts::fillHit(hit, cb.collider, cb.m_collisionObject);
    }
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return count;
}

double BatchedRaycast::takeSeconds() {
    const double s = seconds_;
    seconds_ = 0.0;
    return s;
}

}  // namespace bh
