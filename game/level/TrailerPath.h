#pragma once
// Where a trailer's end goes while the truck backs at a fixed steering angle: the truck as a
// bicycle (rear axle, steered axle), the trailer dragged by the hitch as a tractrix. Positions
// are on the ground plane, (x, z) of the world.

#include <vector>

#include <glm/glm.hpp>

namespace bh {

struct RigShape;

struct TrailerPose {
    glm::vec2 truckRear{0.0f};            // the truck's rear axle
    glm::vec2 truckHeading{0.0f, 1.0f};   // unit, the truck's forward
    glm::vec2 trailerAxle{0.0f, -8.0f};   // the trailer's axles
};

struct TrailerPathSample {
    glm::vec2 end{0.0f};              // the middle of the trailer's rear end
    glm::vec2 heading{0.0f, 1.0f};    // unit, the trailer's forward there
};

// Samples from where the end is now to where it is after backing `length` m (at least two),
// every `step` m of the truck's travel, with the front wheels at `steerDegrees` (positive right).
std::vector<TrailerPathSample> predictTrailerReverse(const RigShape& rig, const TrailerPose& pose, float steerDegrees,
                                                     float length, float step = 0.25f);

}  // namespace bh
