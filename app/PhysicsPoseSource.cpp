#include "app/PhysicsPoseSource.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/RayWheel.h"
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace bh::app {

namespace {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

Pose operator*(const Pose& a, const Pose& b) { return {a.position + a.rotation * b.position, a.rotation * b.rotation}; }
Pose inverse(const Pose& p) {
    const glm::quat r = glm::inverse(p.rotation);
    return {r * -p.position, r};
}

// The visual wheels of `vehicle`, each between the poses it had in the last two steps: its
// spin, steer and suspension travel under the body's poses of those steps.
void wheelPoses(const WheeledVehicle& vehicle, std::int64_t step, std::vector<SteppedPose>& out) {
    const RigidBody* body = vehicle.body();
    if (!body) return;
    const Transform& t = vehicle.transform();
    const Pose now{t.position(), t.rotation()};
    RigidBody::StepPose previous, current;
    Pose before = now;
    // A body moved by code since the step is drawn where it is: its wheels then only turn.
    if (body->stepPoses(previous, current) && current.position == now.position && current.rotation == now.rotation)
        before = {previous.position, previous.rotation};
    for (const VehicleAxle* axle : vehicle.axles())
        for (const RayWheel& w : axle->wheels()) {
            WheelPose p0, p1;
            if (!w.visual || !w.stepPoses(step, p0, p1)) continue;
            const Transform& vt = w.visual->transform();
            const Pose drawn{vt.position(), vt.rotation()};
            const Pose then = before * Pose{p0.localPosition, p0.localRotation()};
            const Pose last = now * Pose{p1.localPosition, p1.localRotation()};
            // Where the visual stands now, carried back by the wheel's own motion over the step.
            const Pose back = then * inverse(last) * drawn;
            out.push_back({&vt, back.position, back.rotation, drawn.position, drawn.rotation});
        }
}

}  // namespace

void PhysicsPoseSource::steppedPoses(Scene& scene, std::vector<SteppedPose>& out) {
    const PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
    if (!world) return;
    for (const RigidBody* body : world->bodies()) {
        RigidBody::StepPose previous, current;
        if (!body->stepPoses(previous, current)) continue;
        out.push_back({&body->gameObject().transform(), previous.position, previous.rotation, current.position,
                       current.rotation});
    }
    for (const Component* c : WheeledVehicle::listed(scene))
        if (c->isActiveAndEnabled()) wheelPoses(static_cast<const WheeledVehicle&>(*c), world->steps(), out);
}

}  // namespace bh::app
