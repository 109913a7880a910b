/*
 * Files renderers under the ground cell that holds their centre, with a box and largest radius per
 * cell for skipping it whole. The cell index and slot are written into the renderer's own static
 * state, so remove and contains need no search; that state and the entries must change together.
 */
#include "platform/render/StaticRenderGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"

namespace bh {

namespace {
// The cast to 32 bits keeps a negative y from spreading over x: (1, -1) packs to
// 0x00000001FFFFFFFF.
std::uint64_t packKey(const glm::ivec2& k) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.x)) << 32) | static_cast<std::uint32_t>(k.y);
}
}  // namespace

void StaticRenderGrid::insert(MeshRenderer& renderer, const glm::mat4& model, const glm::vec3& center, float radius) {
    remove(renderer);
    // Floor, not truncation: with cells of 32, -5 belongs to cell -1, not to cell 0 beside +5.
    const glm::ivec2 key(static_cast<int>(std::floor(center.x / cellSize_)), static_cast<int>(std::floor(center.z / cellSize_)));
    auto [it, fresh] = cellOf_.try_emplace(packKey(key), static_cast<std::uint32_t>(cells_.size()));
    if (fresh) cells_.push_back({key, {}, {}, 0.0f, {}});
    Cell& cell = cells_[it->second];
    const glm::vec3 lo = center - glm::vec3(radius), hi = center + glm::vec3(radius);
    // Removals never shrink the bounds, so a cell that was emptied starts them afresh here.
    if (cell.entries.empty()) {
        cell.min = lo;
        cell.max = hi;
        cell.maxRadius = radius;
    } else {
        cell.min = glm::min(cell.min, lo);
        cell.max = glm::max(cell.max, hi);
        cell.maxRadius = std::max(cell.maxRadius, radius);
    }
    MeshRenderer::StaticState& s = renderer.staticState();
    s.cell = static_cast<int>(it->second);
    s.slot = static_cast<std::uint32_t>(cell.entries.size());
    cell.entries.push_back({&renderer, model, center, radius});
    ++size_;
}

bool StaticRenderGrid::remove(MeshRenderer& renderer) {
    MeshRenderer::StaticState& s = renderer.staticState();
    if (s.cell < 0) return false;
    std::vector<Entry>& entries = cells_[static_cast<std::size_t>(s.cell)].entries;
    // The last entry fills the gap and its renderer learns the new slot: taking slot 1 of 4 moves
    // slot 3 there.
    if (s.slot + 1 < entries.size()) {
        entries[s.slot] = entries.back();
        entries[s.slot].renderer->staticState().slot = s.slot;
    }
    entries.pop_back();
    s.cell = -1;
    --size_;
    return true;
}

bool StaticRenderGrid::contains(const MeshRenderer& renderer) const { return renderer.staticState().cell >= 0; }

bool StaticRenderGrid::cellVisible(const Cell& cell, const Frustum& frustum, const SmallCull& small) const {
    if (!frustum.intersectsBox(cell.min, cell.max)) return false;
    if (small.share <= 0.0f) return true;
    // The nearest any entry's centre can be along the view: the box's nearest corner.
    const glm::vec3 nearCorner(small.forward.x >= 0.0f ? cell.min.x : cell.max.x,
                               small.forward.y >= 0.0f ? cell.min.y : cell.max.y,
                               small.forward.z >= 0.0f ? cell.min.z : cell.max.z);
    const float depth = glm::dot(nearCorner - small.eye, small.forward);
    // Largest radius at the nearest depth overstates every entry, so no cell is skipped wrongly:
    // radius 1 at depth 100 with tanHalfFov 0.5 gives 0.02, skipped at a share of 0.03. The first
    // test also keeps the divisor above zero.
    return !(depth > cell.maxRadius && cell.maxRadius / (depth * small.tanHalfFov) < small.share);
}

bool StaticRenderGrid::sphereVisible(const Entry& e, const Frustum& frustum) {
    return frustum.intersectsSphere(e.center, e.radius);
}

}  // namespace bh
