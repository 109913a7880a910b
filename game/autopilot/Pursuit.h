#pragma once
// Pure pursuit: the steering angle that puts a vehicle's rear axle on a circle through a point
// ahead on the line it follows. The same formula holds backwards, since the wheels steer the
// rear the same way whichever way it rolls.

#include <glm/glm.hpp>

namespace bh {

// Degrees, positive right, for a rear axle at `axle` heading `forward` (horizontal unit vector)
// with `wheelbase` metres to the front axle, aiming at `target`.
float pursuitSteer(const glm::vec3& axle, const glm::vec3& forward, float wheelbase, const glm::vec3& target);

// Horizontal unit vector of an object's forward (+z) axis.
glm::vec3 flatForward(const glm::vec3& forwardAxis);

// Signed angle in degrees from `from` to `to` about +y (positive: `to` lies to the right).
float headingChange(const glm::vec3& from, const glm::vec3& to);

}  // namespace bh
