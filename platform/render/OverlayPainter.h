#pragma once
// Something that draws into the 2D layer every frame (the interface's canvases).

#include <glm/glm.hpp>

namespace bh {

class DrawList2D;

class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    // Called at the end of every frame, before the frame is drawn, in the order painters were
    // added; `screenSize` is the window in pixels.
    virtual void paintOverlay(DrawList2D& list, const glm::ivec2& screenSize) = 0;
};

}  // namespace bh
