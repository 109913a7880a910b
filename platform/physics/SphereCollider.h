#pragma once
// A sphere collider (radius in metres, scaled by the largest axis of the object's scale).

#include "platform/physics/Collider.h"

namespace bh {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    static void describe(ComponentType<SphereCollider>& type);

private:
    float radius_ = 0.5f;
};

}  // namespace bh
