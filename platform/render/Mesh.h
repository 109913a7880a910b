#pragma once
// Triangles on the CPU side: interleaved vertices, 32-bit indices, and submeshes (index ranges)
// that a renderer's material slots map onto one by one. The GPU copy is made by the backend on
// first use and refreshed when the revision changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bh {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct Submesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh;

// A coarser stand-in for a mesh, drawn while the mesh's bounding sphere covers fewer than
// `belowPixels` pixels of radius on screen. It has the mesh's submeshes, in the same order, or
// none at all: then nothing is drawn from that size down.
struct MeshLod {
    std::shared_ptr<const Mesh> mesh;
    float belowPixels = 0.0f;
};

class Mesh {
public:
    explicit Mesh(std::string name = {});
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    // Unique for the life of the program: backends key their GPU copies by it.
    std::uint64_t id() const { return id_; }
    // Bumped by every change, so the backend knows to upload again.
    std::uint64_t revision() const { return revision_; }

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Submesh>& submeshes() const { return submeshes_; }
    const Bounds& bounds() const { return bounds_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    // Appends a submesh made of `vertices` and `indices` (indices relative to these vertices).
    void addSubmesh(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);
    // Appends `other`'s vertices moved by `transform`, each of its submeshes merged into the
    // submesh of the same number here (static batching of parts that share materials).
    void append(const Mesh& other, const glm::mat4& transform);
    void clear();
    // Smooth normals from the triangles (for meshes built from positions only, like terrain).
    void recalculateNormals();

    // Stand-ins for far away, finest first (each with a smaller belowPixels). A change to the
    // mesh drops them.
    void setLods(std::vector<MeshLod> lods) { lods_ = std::move(lods); }
    const std::vector<MeshLod>& lods() const { return lods_; }
    // What to draw when the bounding sphere covers `pixels` of radius: this mesh or a stand-in.
    const Mesh& forPixels(float pixels) const;

private:
    void recomputeBounds();

    std::string name_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Submesh> submeshes_;
    Bounds bounds_;
    std::vector<MeshLod> lods_;
};

}  // namespace bh
