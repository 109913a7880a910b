#include "platform/core/Euler.h"

#include <algorithm>
#include <cmath>

namespace bh {

glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, kRight);
    const glm::quat qy = glm::angleAxis(r.y, kUp);
    const glm::quat qz = glm::angleAxis(r.z, kForward);
    // Quaternion products apply right to left: z first, then x, then y.
    return qy * qx * qz;
}

float wrapDegrees360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

float wrapDegrees180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

float clampAngle(float degrees, float min, float max) {
    while (degrees < -360.0f) degrees += 360.0f;
    while (degrees > 360.0f) degrees -= 360.0f;
    return std::clamp(degrees, min, max);
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    // Rotation matrix R = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row] in GLM. R(1,2) = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
        z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
    } else {
        // Gimbal lock: pitch is ±90°, so fold all of the remaining turn into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees360(glm::degrees(x)), wrapDegrees360(glm::degrees(y)), wrapDegrees360(glm::degrees(z))};
}

}  // namespace bh
