/*
 * Counts the draw calls, instances and triangles a frame would cost, without drawing it. Each
 * camera's lists are sorted in place before their runs are counted, so the caller's frame may come
 * back reordered.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/render/DrawBatching.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Mesh.h"

namespace bh {

void NullRenderBackend::render(FrameDesc& frame, RenderStats& stats) {
    ++frames_;
    // Only the address is kept, so the frame must outlive any use of lastFrame().
    last_ = &frame;
    // The same grouping the GL backend uses, so call counts mean the same thing.
    std::vector<DrawRun> runs;
    for (CameraView& cam : frame.cameras) {
        sortForInstancing(cam.opaque);
        findRuns(cam.opaque, runs);
        stats.drawCalls += static_cast<int>(runs.size());
        sortBackToFront(cam.transparent);
        findRuns(cam.transparent, runs);
        stats.drawCalls += static_cast<int>(runs.size());
        stats.instances += static_cast<int>(cam.opaque.size() + cam.transparent.size());
        for (const auto* list : {&cam.opaque, &cam.transparent})
            for (const DrawItem& d : *list) stats.triangles += d.mesh->submeshes()[d.submesh].indexCount / 3;
    }
    // Set, not added, while the camera totals above build on the caller's starting values.
    stats.shadowCasters = static_cast<int>(frame.sun.casters.size());
    if (frame.overlay) stats.overlayBatches = static_cast<int>(frame.overlay->batches().size());
}

}  // namespace bh
