#pragma once
// A box collider: full size along the object's x, y and z (metres).

#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace bh {

// Static solid boxes become twelve triangles: Bullet's convex ray casts and contacts lose
// decimetres on a box the size of a ground slab, its triangle tests do not.
class BoxCollider final : public Collider {
public:
    BoxCollider();
    explicit BoxCollider(const glm::vec3& size);
    ~BoxCollider() override;
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    bool boxHalfExtents(const glm::vec3& scale, glm::vec3& half) const override;
    static void describe(ComponentType<BoxCollider>& type);

private:
    glm::vec3 size_{1.0f};
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    mutable std::vector<float> vertices_;
    mutable std::vector<int> indices_;
};

}  // namespace bh
