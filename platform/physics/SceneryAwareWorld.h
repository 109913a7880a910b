#pragma once
// Bullet's discrete dynamics world, less the walks over every collision object that its step
// makes: bounding boxes, kinematic states and island tags are only ever touched for objects that
// can move, and a level's static scenery (thousands of sleeping static colliders) is never
// looked at. What Bullet does with the objects it still visits, and in which order, is the same,
// so a step gives the same result as the stock world's.
//
// A static object added asleep (ISLAND_SLEEPING) must stay so: nothing in Bullet wakes a static
// object unless asked to by force, and the game never asks.

#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace bh {

class SceneryAwareWorld final : public btDiscreteDynamicsWorld {
public:
    SceneryAwareWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* configuration);
    ~SceneryAwareWorld() override;

    // Every object that may move or be awake, in the order of Bullet's collision object array.
    const std::vector<btCollisionObject*>& movable();

    // The defaults are the base world's.
    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    void forget(btCollisionObject* object);

    std::vector<btCollisionObject*> movable_;
    bool sorted_ = true;
};

}  // namespace bh
