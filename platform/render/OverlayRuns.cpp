/*
 * Splits a batch of 2D quads into runs that each use one program variant, and lists the screen
 * rectangles that opaque quads hide. A quad's needs are mapped to the first variant that covers
 * them, then weighed by clipped area against the run before it. Both parts rely on a quad being
 * four consecutive vertices, with its settings read from the first.
 */
#include "platform/render/OverlayRuns.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {

// What a pixel costs each variant, against the plainest, as llvmpipe shades them; and a draw call
// in pixels of the plainest (its set-up and the program switch).
float pixelCost(std::uint32_t variant) {
    switch (variant) {
        case 0u: return 1.0f;
        case kOverlayRounded: return 1.6f;
        case kOverlayTextured: return 2.6f;
        case kOverlayTextured | kOverlayRounded: return 3.2f;
        default: return 5.0f;
    }
}
constexpr float kDrawCost = 3000.0f;

struct Box {
    float x0, y0, x1, y1;
};

Box boundsOf(const UiVertex* q) {
    Box b{q[0].position.x, q[0].position.y, q[0].position.x, q[0].position.y};
    for (int i = 1; i < 4; ++i) {
        b.x0 = std::min(b.x0, q[i].position.x);
        b.y0 = std::min(b.y0, q[i].position.y);
        b.x1 = std::max(b.x1, q[i].position.x);
        b.y1 = std::max(b.y1, q[i].position.y);
    }
    return b;
}

Box clipped(const Box& b, const glm::vec4& clip) {
    return {std::max(b.x0, clip.x), std::max(b.y0, clip.y), std::min(b.x1, clip.z), std::min(b.y1, clip.w)};
}

// Clipping can turn a box inside out; without the clamps two negative sides would multiply to a
// positive area.
float area(const Box& b) { return std::max(b.x1 - b.x0, 0.0f) * std::max(b.y1 - b.y0, 0.0f); }

}  // namespace

std::uint32_t overlayVariant(std::uint32_t needs) {
    // A set without an exact match moves up to a fuller one: rounded plus clipped is held only by
    // kOverlayAll.
    for (std::uint32_t v : kOverlayVariants)
        if ((needs & ~v) == 0u) return v;
    return kOverlayAll;
}

std::uint32_t overlayNeeds(const UiVertex* q) {
    std::uint32_t needs = 0;
    // Modes: 0 a picture, 1 text, 2 plain colour.
    if (q[0].mode < 1.5f) needs |= kOverlayTextured;
    if (q[0].radius > 0.0f) needs |= kOverlayRounded;
    if (q[0].fill < 1.0f) needs |= kOverlayRadial;
    const Box b = boundsOf(q);
    const glm::vec4& c = q[0].clip;
    if (b.x0 < c.x || b.y0 < c.y || b.x1 > c.z || b.y1 > c.w) needs |= kOverlayClipped;
    return needs;
}

void overlayRuns(const DrawList2D& list, const UiBatch& batch, std::vector<OverlayRun>& runs) {
    runs.clear();
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    float runArea = 0.0f;
    for (std::uint32_t i = batch.firstIndex; i + 6 <= batch.firstIndex + batch.indexCount; i += 6) {
        const UiVertex* q = &vertices[indices[i]];
        const std::uint32_t own = overlayVariant(overlayNeeds(q));
        const float a = area(clipped(boundsOf(q), q[0].clip));
        if (!runs.empty()) {
            OverlayRun& run = runs.back();
            const std::uint32_t both = overlayVariant(run.variant | own);
            // A 1000 px plain run and a 500 px text quad cost 1500 * 2.6 = 3900 together against
            // 1000 + 1300 + 3000 = 5300 apart, so they merge. After a 100000 px panel it is 261300
            // against 104300, and the text starts a new run.
            const float together = (runArea + a) * pixelCost(both);
            const float apart = runArea * pixelCost(run.variant) + a * pixelCost(own) + kDrawCost;
            if (together <= apart) {
                run.variant = both;
                run.indexCount += 6;
                runArea += a;
                continue;
            }
        }
        runs.push_back({i, 6, own});
        runArea = a;
    }
}

void opaqueOverlayRects(const DrawList2D& list, int screenHeight, std::vector<glm::ivec4>& rects) {
    rects.clear();
    const auto& vertices = list.vertices();
    for (std::size_t v = 0; v + 4 <= vertices.size(); v += 4) {
        const UiVertex* q = &vertices[v];
        // Skips pictures and text, colours whose top byte is below 255, and quads that rounding or
        // a partial fill leaves open in places.
        if (q[0].mode < 1.5f || (q[0].color >> 24) != 255u || q[0].radius > 0.0f || q[0].fill < 1.0f) continue;
        const Box b = boundsOf(q);
        // Only an upright rectangle fills its bounds: each corner on a different corner of them.
        bool upright = true;
        for (int i = 0; i < 4 && upright; ++i) {
            const glm::vec2 p = q[i].position, n = q[(i + 1) % 4].position;
            // Exact float comparison works because the bounds were copied from these same corners.
            // Neighbours must share just one coordinate, which rules out collapsed quads.
            upright = (p.x == b.x0 || p.x == b.x1) && (p.y == b.y0 || p.y == b.y1) && (p.x == n.x) != (p.y == n.y);
        }
        if (!upright) continue;
        // Whole pixels only: a pixel half covered still shows what lies under it.
        const Box c = clipped(b, q[0].clip);
        const int x0 = static_cast<int>(std::ceil(c.x0)), x1 = static_cast<int>(std::floor(c.x1));
        const int y0 = static_cast<int>(std::ceil(c.y0)), y1 = static_cast<int>(std::floor(c.y1));
        // y is flipped to count from the bottom: on a 600 px high screen, y from 10.2 to 50.7
        // shrinks to 11 to 50, so the rectangle starts at 550 and is 39 high.
        if (x1 > x0 && y1 > y0) rects.push_back({x0, screenHeight - y1, x1 - x0, y1 - y0});
    }
}

}  // namespace bh
