/*
 * Steering geometry on the ground plane: directions are flattened first, then measured along a
 * forward and a right axis.
 */
#include "game/autopilot/Pursuit.h"

#include <cmath>

namespace bh {

glm::vec3 flatForward(const glm::vec3& forwardAxis) {
    glm::vec3 f(forwardAxis.x, 0.0f, forwardAxis.z);
    const float len = glm::length(f);
    // An axis pointing straight up or down has no heading, so +z stands in and nothing divides by
    // zero.
    return len > 1e-6f ? f / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

float pursuitSteer(const glm::vec3& axle, const glm::vec3& forward, float wheelbase, const glm::vec3& target) {
    const glm::vec3 f = flatForward(forward);
    const glm::vec3 right(f.z, 0.0f, -f.x);
    const glm::vec3 d = target - axle;
    const float x = glm::dot(d, right);
    const float z = glm::dot(d, f);
    const float dist2 = x * x + z * z;
    if (dist2 < 1e-4f) return 0.0f;
    const float curvature = 2.0f * x / dist2;
    // A target 2 m right and 4 m ahead gives curvature 4 / 20 = 0.2; a 5 m wheelbase then steers
    // atan(1) = 45°.
    return glm::degrees(std::atan(wheelbase * curvature));
}

float headingChange(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = flatForward(from);
    const glm::vec3 b = flatForward(to);
    const glm::vec3 right(a.z, 0.0f, -a.x);
    return glm::degrees(std::atan2(glm::dot(b, right), glm::dot(b, a)));
}

}  // namespace bh
