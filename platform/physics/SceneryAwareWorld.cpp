/*
 * Keeps its own list of collision objects beside Bullet's, without the sleeping static colliders,
 * and runs the per-step walks over that list. Adding an object either lists it or stamps it once
 * with its lasting island tags. Removal drops it and marks the order stale, and movable() sorts
 * again on the next read.
 */
#include "platform/physics/SceneryAwareWorld.h"

#include <algorithm>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/SceneryAwareIslands.h"

namespace bh {

namespace {

// Static and asleep: Bullet's step would only rewrite the same island tags on it.
bool isScenery(const btCollisionObject& o) {
    // A static btRigidBody does not count as scenery even when asleep. The test runs only as an
    // object is added, so a later change of state does not move it between the groups.
    return o.isStaticObject() && !btRigidBody::upcast(&o) && o.getActivationState() == ISLAND_SLEEPING;
}

}  // namespace

SceneryAwareWorld::SceneryAwareWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The base made its own manager and owns whichever it holds.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    // Bullet's world destructor destroys its manager by hand and releases it with btAlignedFree,
    // so the replacement must come from btAlignedAlloc and placement new.
    void* memory = btAlignedAlloc(sizeof(SceneryAwareIslands), 16);
    m_islandManager = new (memory) SceneryAwareIslands(*this);
}

SceneryAwareWorld::~SceneryAwareWorld() = default;

const std::vector<btCollisionObject*>& SceneryAwareWorld::movable() {
    if (!sorted_) {
        std::sort(movable_.begin(), movable_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        sorted_ = true;
    }
    return movable_;
}

void SceneryAwareWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (isScenery(*object)) {
        // What Bullet's island pass leaves on every static object.
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(btScalar(1.));
        return;
    }
    // Bullet has just appended the object to its array, so its index is the highest and a sorted
    // list stays sorted.
    movable_.push_back(object);
}

// Removing scenery, which is not in the list, still makes the order stale. With objects 0 to 4,
// removing 1 gives the last object index 1, ahead of 2 and 3.
void SceneryAwareWorld::forget(btCollisionObject* object) {
    const auto it = std::find(movable_.begin(), movable_.end(), object);
    if (it != movable_.end()) movable_.erase(it);
    // Bullet moves its last object into the gap.
    sorted_ = false;
}

// For a rigid body Bullet's version goes on to the virtual removeRigidBody, so forget runs twice
// and finds nothing the second time.
void SceneryAwareWorld::removeCollisionObject(btCollisionObject* object) {
    forget(object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void SceneryAwareWorld::removeRigidBody(btRigidBody* body) {
    forget(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void SceneryAwareWorld::updateAabbs() {
    // The flag asks for the boxes of sleeping objects too, scenery included, which only the base's
    // full walk reaches.
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* o : movable())
        if (o->isActive()) updateSingleAabb(o);
}

void SceneryAwareWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : movable()) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace bh
