/*
 * Builds a box's Bullet shape from its size and the object's scale, as a convex box or as twelve
 * triangles.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/TriangleMeshShape.h"

namespace bh {

BoxCollider::BoxCollider() = default;
BoxCollider::BoxCollider(const glm::vec3& size) : size_(size) {}
BoxCollider::~BoxCollider() = default;

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

bool BoxCollider::boxHalfExtents(const glm::vec3& scale, glm::vec3& half) const {
    // Negative scales are made positive, and a flat side keeps 5 mm. makeShape repeats this
    // formula, so change both together.
    half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(0.005f));
    return true;
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(0.005f));
    // Boxes on a body and triggers stay convex; Bullet's triangle meshes are meant for static
    // geometry.
    if (attachedBody() || isTrigger()) {
        auto shape = std::make_unique<btBoxShape>(toBt(half));
        // Bullet's default 4 cm margin would round a thin box off; keep it small.
        shape->setMargin(std::min(0.01f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
        return shape;
    }
    vertices_.clear();
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 is (+x, -y, +z). The indices
    // below depend on this numbering.
    for (int i = 0; i < 8; ++i) {
        vertices_.push_back(i & 1 ? half.x : -half.x);
        vertices_.push_back(i & 2 ? half.y : -half.y);
        vertices_.push_back(i & 4 ? half.z : -half.z);
    }
    // Two triangles per face, wound outwards.
    indices_ = {0, 2, 1, 1, 2, 3,  4, 5, 6, 5, 7, 6,  0, 1, 4, 1, 5, 4,
                2, 6, 3, 3, 6, 7,  0, 4, 2, 2, 4, 6,  1, 3, 5, 3, 7, 5};
    return makeTriangleMeshShape(vertices_, indices_, triangles_);
}

}  // namespace bh
