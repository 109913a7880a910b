/*
 * Instantiates trucks and trailers from the shared vehicle templates at a given position and yaw,
 * and couples a trailer by first placing it so that its kingpin meets the truck's hitch.
 */
#include "tests/support/RigBuilder.h"

#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "tests/support/VehicleTemplates.h"

namespace bh::test {

GameObject& RigBuilder::buildTruck(Scene& scene, int truck, const glm::vec3& position, float yawDegrees) {
    return scene.instantiate(VehicleTemplates::shared().truckTemplate(truck), position,
                             quatFromEuler({0.0f, yawDegrees, 0.0f}));
}

GameObject& RigBuilder::buildTrailer(Scene& scene, int trailer, const glm::vec3& position, float yawDegrees,
                                     float massKg) {
    GameObject& o = scene.instantiate(VehicleTemplates::shared().trailerTemplate(trailer), position,
                                      quatFromEuler({0.0f, yawDegrees, 0.0f}));
    // Zero or a negative mass keeps the template's value; a positive one replaces the mass and
    // sets nothing else here.
    if (massKg > 0.0f) o.getComponent<RigidBody>()->setMass(massKg);
    return o;
}

TrailerVehicle& RigBuilder::buildCoupledTrailer(Scene& scene, GameObject& truck, int trailer, float massKg) {
    // The truck must carry a hitch, since its coupling point is read straight away.
    auto* hitch = truck.getComponent<TrailerHitch>();
    const glm::vec3 kingpinAt = truck.transform().transformPoint(hitch->couplingPoint);
    const float yaw = truck.transform().eulerAngles().y;
    // The trailer's origin is taken to be 1.25 m below its kingpin, so a template with another
    // kingpin height would miss the coupling point.
    const glm::vec3 pos = kingpinAt - truck.transform().up() * 1.25f;
    GameObject& o = buildTrailer(scene, trailer, pos, yaw, massKg);
    o.transform().setRotation(truck.transform().rotation());  // on a slope too
    auto& vehicle = *o.getComponent<TrailerVehicle>();
    hitch->couple();
    return vehicle;
}

}  // namespace bh::test
