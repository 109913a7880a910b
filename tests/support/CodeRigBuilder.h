#pragma once
// Rigs built in code, for two cases the content's templates cannot serve:
// - a traffic car for the benchmarks: the content has no car yet;
// - truck 0 and trailers 0 and 1 as the coupling tests were measured on them. The templates hold
//   the same figures, but as decimals one float step off what these formulas compute, and a
//   trailer parked on its legs jitters on the track's ground enough to turn that step into more
//   than those tests' bounds.

#include <glm/glm.hpp>

namespace bh {
class GameObject;
class Scene;
class TrailerVehicle;
}  // namespace bh

namespace bh::test {

class CodeRigBuilder {
public:
    // Truck 0 standing at `position` (ground under its rear axle) facing `yawDegrees`.
    static GameObject& buildTruck0(Scene& scene, const glm::vec3& position, float yawDegrees);
    // Trailer 0 (2 axles) or 1 (3 axles) with its kingpin above `position`; `massKg` 0 means empty.
    static GameObject& buildTrailer(Scene& scene, int trailer, const glm::vec3& position, float yawDegrees,
                                    float massKg = 0.0f);
    // A trailer placed with its kingpin on the truck's coupling point, and coupled.
    static TrailerVehicle& buildCoupledTrailer(Scene& scene, GameObject& truck, int trailer, float massKg);
    // A car for traffic: 1.3 t on two axles, front-wheel steered, rear driven.
    static GameObject& buildCar(Scene& scene, const glm::vec3& position, float yawDegrees);
};

}  // namespace bh::test
