/*
 * Turns the radius and the object's scale into a Bullet sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace bh {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // The floor keeps a zero radius or scale from making an empty sphere.
    return std::make_unique<btSphereShape>(std::max(radius_ * s, 0.001f));
}

}  // namespace bh
