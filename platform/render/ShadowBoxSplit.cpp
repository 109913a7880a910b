#include "platform/render/ShadowBoxSplit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace bh {

namespace {

// The cells a span of map coordinates touches, clamped to the grid.
struct CellSpan {
    int x0, y0, x1, y1;
};
CellSpan cellsOf(float lx, float ly, float hx, float hy) {
    const auto cell = [](float v) {
        return std::clamp(static_cast<int>(std::floor(v * ShadowBox::kCells)), 0, ShadowBox::kCells - 1);
    };
    return {cell(lx), cell(ly), cell(hx), cell(hy)};
}

}  // namespace

void ShadowBox::addCaster(const Bounds& local, const glm::mat4& model) {
    if (casterCells.empty()) casterCells.assign(static_cast<std::size_t>(kCells * kCells), 0);
    // The map's span of the bounds' eight corners: what the caster can darken, seen from the sun.
    const glm::mat4 m = toMap * model;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? local.max.x : local.min.x, (k & 2) ? local.max.y : local.min.y,
                               (k & 4) ? local.max.z : local.min.z);
        const glm::vec2 p = glm::vec2(m * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo -= margin;
    hi += margin;
    if (hi.x < 0.0f || hi.y < 0.0f || lo.x > 1.0f || lo.y > 1.0f) return;
    const CellSpan s = cellsOf(lo.x, lo.y, hi.x, hi.y);
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x) casterCells[static_cast<std::size_t>(y * kCells + x)] = 1;
}

ShadowReach splitAtShadowBox(const Mesh& mesh, const Submesh& submesh, const glm::mat4& model, const ShadowBox& box,
                             std::vector<std::uint32_t>& inside, std::vector<std::uint32_t>& outside) {
    inside.clear();
    outside.clear();
    const glm::mat4 toMap = box.toMap * model;
    const glm::vec3 low = box.low - box.margin, high = box.high + box.margin;
    // A span of map coordinates takes no shadows when it lies wholly past one side of the box or
    // over no marked cell.
    const auto lit = [&](const glm::vec3& lo, const glm::vec3& hi) {
        if (hi.x < low.x || hi.y < low.y || lo.x > high.x || lo.y > high.y || lo.z > high.z) return true;
        if (box.casterCells.empty()) return false;
        const CellSpan s = cellsOf(lo.x - box.margin, lo.y - box.margin, hi.x + box.margin, hi.y + box.margin);
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x)
                if (box.casterCells[static_cast<std::size_t>(y * ShadowBox::kCells + x)]) return false;
        return true;
    };
    // The whole mesh first: most surfaces lie wholly on one side.
    const Bounds& b = mesh.bounds();
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y, (k & 4) ? b.max.z : b.min.z);
        const glm::vec3 p = glm::vec3(toMap * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (lit(lo, hi)) return ShadowReach::None;
    const std::vector<MeshVertex>& vertices = mesh.vertices();
    const std::vector<std::uint32_t>& indices = mesh.indices();
    const std::uint32_t end = submesh.firstIndex + submesh.indexCount;
    for (std::uint32_t i = submesh.firstIndex; i + 3 <= end; i += 3) {
        lo = glm::vec3(1e30f);
        hi = glm::vec3(-1e30f);
        for (std::uint32_t k = 0; k < 3; ++k) {
            // The sun's projection is orthographic: no divide.
            const glm::vec3 p = glm::vec3(toMap * glm::vec4(vertices[indices[i + k]].position, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // A triangle is its corners' span.
        std::vector<std::uint32_t>& to = lit(lo, hi) ? outside : inside;
        to.insert(to.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (outside.empty() || inside.empty()) {
        const ShadowReach all = outside.empty() ? ShadowReach::All : ShadowReach::None;
        inside.clear();
        outside.clear();
        return all;
    }
    return ShadowReach::Some;
}

}  // namespace bh
