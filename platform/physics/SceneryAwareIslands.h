#pragma once
// Bullet's simulation island manager for a SceneryAwareWorld: the island tags of the objects
// that can move are handed out as Bullet's own manager does, without walking the sleeping
// static scenery, which keeps the tags Bullet leaves on static objects.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace bh {

class SceneryAwareWorld;

class SceneryAwareIslands final : public btSimulationIslandManager {
public:
    explicit SceneryAwareIslands(SceneryAwareWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    SceneryAwareWorld& world_;
};

}  // namespace bh
