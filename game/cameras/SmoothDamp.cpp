/*
 * Eases a vector toward a target like a damped spring whose only memory is the velocity the caller
 * keeps, so each eased value needs a velocity variable of its own.
 */
#include "game/cameras/SmoothDamp.h"

#include <algorithm>

namespace bh {

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    // The floor keeps the division below finite when smoothTime is zero or negative.
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float x = omega * dt;
    // Approximates exp(-x): at x = 1 it gives 1 / 2.715, about 0.368.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    glm::vec3 result = target + (change + temp) * e;
    // Overshooting would make the smoothing swing back; stop on the target instead.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

glm::vec3 normalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

}  // namespace bh
