#pragma once
// Turns a camera's draw list into instanced draws: opaque items are sorted so that equal
// (shader, shadowed or not, material, mesh, submesh) runs sit together and each run is one call
// (materials count as equal when they look the same, whichever copy each item has); transparent
// ones are sorted back to front and only neighbours that match share a call.
//
// Opaque runs are then drawn nearest first: what is near fills the depth buffer early and hides
// what lies behind it, which a software rasterizer then does not shade.

#include <cstddef>
#include <vector>

#include "platform/render/FrameDesc.h"

namespace bh {

struct DrawRun {
    std::size_t first = 0;
    std::size_t count = 0;
};

void sortForInstancing(std::vector<DrawItem>& items);
void sortBackToFront(std::vector<DrawItem>& items);
// Runs of neighbours that can be drawn by one instanced call.
void findRuns(const std::vector<DrawItem>& items, std::vector<DrawRun>& runs);
// Sorts and groups opaque items: `runs` in drawing order, the nearest run first (by its
// nearest item), and inside each run the items nearest first.
void batchFrontToBack(std::vector<DrawItem>& items, std::vector<DrawRun>& runs);

}  // namespace bh
