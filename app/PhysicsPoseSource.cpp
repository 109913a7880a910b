#include "app/PhysicsPoseSource.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace bh::app {

void PhysicsPoseSource::steppedPoses(Scene& scene, std::vector<SteppedPose>& out) {
    const PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
    if (!world) return;
    for (const RigidBody* body : world->bodies()) {
        RigidBody::StepPose previous, current;
        if (!body->stepPoses(previous, current)) continue;
        out.push_back({&body->gameObject().transform(), previous.position, previous.rotation, current.position,
                       current.rotation});
    }
}

}  // namespace bh::app
