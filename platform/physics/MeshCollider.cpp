/*
 * Stores a triangle mesh and makes its Bullet shape on demand, choosing by whether a body is
 * attached; the world therefore sets the collider's body before it asks for the shape.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/TriangleMeshShape.h"

namespace bh {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Drops a trailing partial triangle: 8 indices become 6.
    indices_.resize(indices_.size() - indices_.size() % 3);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) const {
    bool valid = !indices_.empty();
    // One index out of range rejects the whole mesh, which then gets an empty shape.
    for (int i : indices_) valid = valid && i >= 0 && static_cast<std::size_t>(i) < vertices_.size();
    if (!valid) return std::make_unique<btEmptyShape>();
    if (attachedBody()) {
        auto hull = std::make_unique<btConvexHullShape>();
        // False puts off the bounds update, done once after the loop.
        for (const glm::vec3& v : vertices_) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        return hull;
    }
    scaledVertices_.clear();
    for (const glm::vec3& v : vertices_) {
        const glm::vec3 s = v * scale;
        scaledVertices_.insert(scaledVertices_.end(), {s.x, s.y, s.z});
    }
    return makeTriangleMeshShape(scaledVertices_, indices_, triangles_);
}

}  // namespace bh
