#pragma once
// The six planes of a view volume, for culling bounding spheres.

#include <array>

#include <glm/glm.hpp>

namespace bh {

class Frustum {
public:
    // From a view-projection matrix with clip depth -w … w.
    explicit Frustum(const glm::mat4& viewProjection);
    bool intersectsSphere(const glm::vec3& center, float radius) const;
    // False only when the box lies wholly outside one of the planes.
    bool intersectsBox(const glm::vec3& min, const glm::vec3& max) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace bh
