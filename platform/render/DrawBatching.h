#pragma once
// Turns a camera's draw list into instanced draws: opaque items are sorted so that equal
// (shader, material, mesh, submesh) runs sit together and each run is one call; transparent
// ones are sorted back to front and only neighbours that match share a call.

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

}  // namespace bh
