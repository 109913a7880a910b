#pragma once
// Builds trucks and trailers from their models in code: the body, colliders, axles, hitch, fuel,
// assist modules, lights and cameras a template would hold.

#include <glm/glm.hpp>

#include "platform/vehicle/VehicleModels.h"

namespace bh {

class GameObject;
class Scene;
class TrailerVehicle;
class VehicleController;

class RigBuilder {
public:
    // A truck standing at `position` (ground under its rear axle) facing `yawDegrees`.
    static GameObject& buildTruck(Scene& scene, const TruckModel& model, const glm::vec3& position, float yawDegrees);
    // A trailer with its kingpin above `position`; `massKg` 0 means empty.
    static GameObject& buildTrailer(Scene& scene, const TrailerModel& model, const glm::vec3& position,
                                    float yawDegrees, float massKg = 0.0f);
    // A car for traffic: 1.3 t on two axles, front-wheel steered, rear driven.
    static GameObject& buildCar(Scene& scene, const glm::vec3& position, float yawDegrees);
    // A trailer placed with its kingpin on the truck's coupling point, and coupled.
    static TrailerVehicle& buildCoupledTrailer(Scene& scene, GameObject& truck, const TrailerModel& model,
                                               float massKg);

    static constexpr float kWheelRadius = 0.52f;
    static constexpr float kMountHeight = 0.77f;  // top of the suspension above the ground at design load
};

}  // namespace bh
