#pragma once
// Where frames go: the GL backend draws them, the null backend only counts them.

#include "platform/render/CapturedImage.h"
#include "platform/render/FrameDesc.h"

namespace bh {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Draws the frame and fills `stats`.
    virtual void render(FrameDesc& frame, RenderStats& stats) = 0;
    // Gets ready to draw frames like this one (builds the programs it needs) and shows nothing;
    // what frames drew before is left as it was.
    virtual void prepare(FrameDesc& /*frame*/) {}
    // The frame last drawn with `capture` set; false when the backend has no pixels.
    virtual bool takeCapture(CapturedImage& out) = 0;
};

}  // namespace bh
