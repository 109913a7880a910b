#pragma once
// A static triangle mesh for Bullet over arrays the caller keeps alive: Bullet reads the vertices
// and indices in place, so both arrays and the returned `storage` must outlive the shape.

#include <memory>
#include <vector>

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace bh {

// `vertices` holds x, y, z per vertex; `indices` three per triangle.
std::unique_ptr<btCollisionShape> makeTriangleMeshShape(const std::vector<float>& vertices,
                                                        const std::vector<int>& indices,
                                                        std::unique_ptr<btTriangleIndexVertexArray>& storage);

}  // namespace bh
