/*
 * Turns a view-projection matrix into six inward-facing planes, then rejects a sphere or box at
 * the first plane that has it wholly behind.
 */
#include "platform/render/Frustum.h"

namespace bh {

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip test -w <= x becomes dot(row3 + row0, p) >= 0, and x <= w gives row3 - row0.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Unit normals make the plane value a true distance, which the sphere test compares with the
    // radius.
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::intersectsSphere(const glm::vec3& c, float r) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

bool Frustum::intersectsBox(const glm::vec3& min, const glm::vec3& max) const {
    for (const glm::vec4& p : planes_) {
        // The corner farthest along the plane's normal.
        const glm::vec3 far(p.x >= 0.0f ? max.x : min.x, p.y >= 0.0f ? max.y : min.y, p.z >= 0.0f ? max.z : min.z);
        if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    // May also be true for a box just outside a corner, as no single plane excludes it.
    return true;
}

}  // namespace bh
