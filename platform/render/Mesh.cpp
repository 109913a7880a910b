#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace bh {

namespace {
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextMeshId.fetch_add(1)) {}

void Mesh::addSubmesh(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    // Read before the insert: with 4 vertices already here, incoming indices 0, 1, 2 become 4, 5,
    // 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    Submesh s;
    s.firstIndex = static_cast<std::uint32_t>(indices_.size());
    s.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i : indices) indices_.push_back(base + i);
    submeshes_.push_back(s);
    recomputeBounds();
    ++revision_;
    lods_.clear();
}

void Mesh::append(const Mesh& other, const glm::mat4& transform) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling. It
    // needs a transform that can be inverted, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const MeshVertex& v : other.vertices_) {
        MeshVertex w = v;
        w.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        w.normal = glm::normalize(normalMatrix * v.normal);
        vertices_.push_back(w);
    }
    // Rebuild the index list submesh by submesh so that merged ranges stay contiguous.
    std::vector<std::uint32_t> merged;
    std::vector<Submesh> subs;
    // The longer list sets the count, so a submesh that only one mesh has is carried over. With 6
    // and 3 indices here and one submesh of 3 there, the result is 9 indices from 0 and 3 from 9.
    const std::size_t count = std::max(submeshes_.size(), other.submeshes_.size());
    for (std::size_t s = 0; s < count; ++s) {
        Submesh out;
        out.firstIndex = static_cast<std::uint32_t>(merged.size());
        if (s < submeshes_.size()) {
            const Submesh& mine = submeshes_[s];
            merged.insert(merged.end(), indices_.begin() + mine.firstIndex,
                          indices_.begin() + mine.firstIndex + mine.indexCount);
        }
        if (s < other.submeshes_.size()) {
            const Submesh& theirs = other.submeshes_[s];
            for (std::uint32_t k = 0; k < theirs.indexCount; ++k)
                merged.push_back(base + other.indices_[theirs.firstIndex + k]);
        }
        out.indexCount = static_cast<std::uint32_t>(merged.size()) - out.firstIndex;
        subs.push_back(out);
    }
    indices_ = std::move(merged);
    submeshes_ = std::move(subs);
    recomputeBounds();
    ++revision_;
    lods_.clear();
}

const Mesh& Mesh::forPixels(float pixels) const {
    const Mesh* chosen = this;
    for (const MeshLod& l : lods_) {
        if (pixels >= l.belowPixels) break;
        chosen = l.mesh.get();
    }
    return *chosen;
}

void Mesh::clear() {
    vertices_.clear();
    indices_.clear();
    submeshes_.clear();
    bounds_ = {};
    ++revision_;
    lods_.clear();
}

// Triangles that share a vertex index are smoothed together, while vertices repeated at the same
// place keep separate normals. Positions don't move, so the bounds stay valid.
void Mesh::recalculateNormals() {
    std::vector<glm::vec3> sum(vertices_.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const glm::vec3& a = vertices_[indices_[i]].position;
        const glm::vec3& b = vertices_[indices_[i + 1]].position;
        const glm::vec3& c = vertices_[indices_[i + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);  // area-weighted
        for (int k = 0; k < 3; ++k) sum[indices_[i + k]] += n;
    }
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const float len = glm::length(sum[i]);
        // A vertex with no triangles, or whose triangles cancel out, has no direction to normalise
        // and points up.
        vertices_[i].normal = len > 0.0f ? sum[i] / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++revision_;
    lods_.clear();
}

void Mesh::recomputeBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, not from zero, or a mesh away from the origin would have the
    // origin in its bounds.
    bounds_.min = bounds_.max = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

}  // namespace bh
