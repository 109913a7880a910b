#pragma once
// Renderers that stay put, kept in square cells across the ground (x and z) so that a view
// skips whole cells: those outside its frustum (the far plane pulled in to the draw distance),
// and those whose every renderer is too small on screen to draw. Each entry keeps the world
// matrix and bounding sphere it had when it came in; it leaves when it moves (the render world
// takes it out), so nothing here is looked at in frames it is not seen.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace bh {

class Frustum;
class MeshRenderer;

class StaticRenderGrid {
public:
    struct Entry {
        MeshRenderer* renderer = nullptr;
        glm::mat4 model{1.0f};
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };

    // What a view skips besides what lies outside its frustum: entries whose bounding sphere
    // covers less than `share` of the view's height (radius / (depth · tanHalfFov) < share) at
    // their depth along `forward`. A share of 0 skips nothing more.
    struct SmallCull {
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        float tanHalfFov = 1.0f;
        float share = 0.0f;
    };

    explicit StaticRenderGrid(float cellSize = 32.0f) : cellSize_(cellSize) {}

    void insert(MeshRenderer& renderer, const glm::mat4& model, const glm::vec3& center, float radius);
    // Takes `renderer` out; false when it was not in.
    bool remove(MeshRenderer& renderer);
    bool contains(const MeshRenderer& renderer) const;
    std::size_t size() const { return size_; }
    std::size_t cellCount() const { return cells_.size(); }

    // Calls `visit(entry)` for every entry whose sphere meets `frustum`, skipping the cells that
    // `small` rules out; returns how many entries it left out.
    template <class Visit>
    std::size_t query(const Frustum& frustum, const SmallCull& small, Visit&& visit) const;

private:
    struct Cell {
        glm::ivec2 key{0};
        glm::vec3 min{0.0f}, max{0.0f};  // around every entry's sphere
        float maxRadius = 0.0f;
        std::vector<Entry> entries;
    };
    bool cellVisible(const Cell& cell, const Frustum& frustum, const SmallCull& small) const;
    static bool sphereVisible(const Entry& e, const Frustum& frustum);

    float cellSize_;
    std::vector<Cell> cells_;
    std::unordered_map<std::uint64_t, std::uint32_t> cellOf_;
    std::size_t size_ = 0;
};

template <class Visit>
std::size_t StaticRenderGrid::query(const Frustum& frustum, const SmallCull& small, Visit&& visit) const {
    std::size_t skipped = 0;
    for (const Cell& cell : cells_) {
        if (cell.entries.empty()) continue;
        if (!cellVisible(cell, frustum, small)) {
            skipped += cell.entries.size();
            continue;
        }
        for (const Entry& e : cell.entries) {
            if (sphereVisible(e, frustum)) visit(e);
            else ++skipped;
        }
    }
    return skipped;
}

}  // namespace bh
