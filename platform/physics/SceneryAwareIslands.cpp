#include "platform/physics/SceneryAwareIslands.h"

#include "platform/physics/SceneryAwareWorld.h"

namespace bh {

void SceneryAwareIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    // Each object that merges islands gets the next index, in the order of the object array.
    int index = 0;
    for (btCollisionObject* o : world_.movable()) {
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void SceneryAwareIslands::storeIslandActivationState(btCollisionWorld*) {
    int index = 0;
    for (btCollisionObject* o : world_.movable()) {
        if (!o->isStaticOrKinematicObject()) {
            o->setIslandTag(getUnionFind().find(index));
            // Where the object stands in the world's array, for building the islands.
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
        }
    }
}

}  // namespace bh
