#pragma once
// Many short rays that lie close together (a vehicle's wheels): one broadphase query for all of
// them, then each ray against the objects it passes. Static boxes are met by an exact slab test
// of our own instead of Bullet's convex cast. Inside the physics layer only.

#include <span>
#include <vector>

#include "platform/physics/CastQuery.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionObject;

namespace bh {

class BatchedRaycast {
public:
    explicit BatchedRaycast(btBroadphaseInterface& broadphase) : broadphase_(broadphase) {}

    // `found[i]` says whether ray i hit; returns how many did.
    int cast(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found, const CastFilter& filter);
    // Seconds spent casting since the last call.
    double takeSeconds();

private:
    btBroadphaseInterface& broadphase_;
    std::vector<btCollisionObject*> candidates_;  // scratch
    double seconds_ = 0.0;
};

}  // namespace bh
