/*
 * Turns radius, full height and direction into a Bullet capsule, scaled with the object.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace bh {

void CapsuleCollider::setDimensions(float radius, float height, int direction) {
    radius_ = radius;
    height_ = height;
    direction_ = direction;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    // An out-of-range direction falls back to the nearest axis.
    const int axis = std::clamp(direction_, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    const float along = s[axis];
    // The larger cross scale sets the radius, as the caps stay round. Radius 0.5, height 2 along
    // y, scale (1, 3, 2): r is 1, the cylinder 6 - 2 = 4.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(radius_ * across, 0.001f);
    // Bullet's capsule height is the cylinder between the caps.
    const float cylinder = std::max(height_ * along - 2.0f * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace bh
