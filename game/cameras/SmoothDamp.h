#pragma once
// Critically damped smoothing of a vector toward a target, with no speed limit. Every camera
// that eases its look direction or its shake goes through this one function.
#include <glm/glm.hpp>

namespace bh {

// Moves `current` toward `target` over roughly `smoothTime` seconds; `velocity` carries the
// motion from call to call. A step that would pass the target lands on it and stops there.
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

// The unit vector along `v`, or zero when `v` is too short to have a direction.
glm::vec3 normalizedOrZero(const glm::vec3& v);

}  // namespace bh
