#pragma once
// A capsule collider: radius and full height (metres, caps included) along one of the object's
// axes (0 = x, 1 = y, 2 = z).

#include "platform/physics/Collider.h"

namespace bh {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void setDimensions(float radius, float height, int direction);
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    static void describe(ComponentType<CapsuleCollider>& type);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace bh
