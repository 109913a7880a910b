#pragma once
// How the 2D layer is drawn cheaply by a software rasterizer, which runs every side of a branch
// for every pixel: a batch is cut into runs of quads, each drawn by the plainest program variant
// that does what its quads need (a big plain panel pays for no texture lookup, no clip test and
// no gauge's angle), and the parts of the screen that opaque quads cover are known before the 3D
// view is drawn, so it can leave them out.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DrawList2D.h"

namespace bh {

// What a quad's pixels need of the 2D layer's program. A variant built with a set of these draws
// every quad whose needs it holds exactly as the full program does.
enum OverlayNeed : std::uint32_t {
    kOverlayTextured = 1u << 0,  // a picture or text: one texture lookup
    kOverlayRounded = 1u << 1,   // rounded corners
    kOverlayRadial = 1u << 2,    // a gauge's radial fill
    kOverlayClipped = 1u << 3,   // reaches past its clipping rectangle
};
inline constexpr std::uint32_t kOverlayAll = kOverlayTextured | kOverlayRounded | kOverlayRadial | kOverlayClipped;

// The variants that are built: every set of needs is drawn by the first of these that holds it.
inline constexpr std::uint32_t kOverlayVariants[] = {0u, kOverlayRounded, kOverlayTextured,
                                                     kOverlayTextured | kOverlayRounded, kOverlayAll};
std::uint32_t overlayVariant(std::uint32_t needs);

// The needs of the quad whose four vertices start at `quad`.
std::uint32_t overlayNeeds(const UiVertex* quad);

struct OverlayRun {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t variant = 0;  // one of kOverlayVariants
};

// Cuts `batch` of `list` into runs in drawing order. Neighbours share a run (and the richer
// variant) where shading their pixels with it costs less than another draw call would.
void overlayRuns(const DrawList2D& list, const UiBatch& batch, std::vector<OverlayRun>& runs);

// The screen pixels that opaque plain quads cover wholly, whatever lies under them: x, y of the
// lower-left corner (GL's way up) and width, height, on a screen `screenHeight` pixels high.
void opaqueOverlayRects(const DrawList2D& list, int screenHeight, std::vector<glm::ivec4>& rects);

}  // namespace bh
