#pragma once
// Puts trucks and trailers from the content's templates (their simulation parts) into a test's
// scene.

#include <glm/glm.hpp>

namespace bh {
class GameObject;
class Scene;
class TrailerVehicle;
}  // namespace bh

namespace bh::test {

class RigBuilder {
public:
    // Truck template `truck` standing at `position` (ground under its rear axle) facing `yawDegrees`.
    static GameObject& buildTruck(Scene& scene, int truck, const glm::vec3& position, float yawDegrees);
    // Trailer template `trailer` with its kingpin above `position`; `massKg` 0 keeps its empty mass.
    static GameObject& buildTrailer(Scene& scene, int trailer, const glm::vec3& position, float yawDegrees,
                                    float massKg = 0.0f);
    // A trailer placed with its kingpin on the truck's coupling point, and coupled.
    static TrailerVehicle& buildCoupledTrailer(Scene& scene, GameObject& truck, int trailer, float massKg);
};

}  // namespace bh::test
