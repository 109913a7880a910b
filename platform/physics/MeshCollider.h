#pragma once
// A triangle mesh collider for roads and terrain. As static geometry it is an exact triangle
// mesh; on a moving body it becomes the convex hull of its vertices (Bullet cannot move a
// concave mesh).

#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace bh {

class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    // Vertices in the object's space (metres); three indices per triangle.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    static void describe(ComponentType<MeshCollider>& type);

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    // The triangle arrays a static mesh shape points into; rebuilt with the shape.
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    mutable std::vector<float> scaledVertices_;
};

}  // namespace bh
