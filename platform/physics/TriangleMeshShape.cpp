/*
 * Describes the caller's flat arrays to Bullet as one indexed mesh and builds a bounding-volume
 * tree over it. The shape refers to `storage`, which refers to the arrays, so they have to be
 * destroyed in that order.
 */
#include "platform/physics/TriangleMeshShape.h"

#include <btBulletCollisionCommon.h>

namespace bh {

std::unique_ptr<btCollisionShape> makeTriangleMeshShape(const std::vector<float>& vertices,
                                                        const std::vector<int>& indices,
                                                        std::unique_ptr<btTriangleIndexVertexArray>& storage) {
    btIndexedMesh mesh;
    // Division drops an incomplete last triangle: 8 indices give 2 triangles.
    mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    mesh.m_numVertices = static_cast<int>(vertices.size() / 3);
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    mesh.m_vertexStride = 3 * static_cast<int>(sizeof(float));
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    storage = std::make_unique<btTriangleIndexVertexArray>();
    // The descriptor is copied here, so the local `mesh` may go away.
    storage->addIndexedMesh(mesh, PHY_INTEGER);
    return std::make_unique<btBvhTriangleMeshShape>(storage.get(), true);
}

}  // namespace bh
