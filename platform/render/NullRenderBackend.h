#pragma once
// The backend of headless runs: it draws nothing and keeps the counts of the last frame, so
// tests can see what would have been drawn.

#include "platform/render/RenderBackend.h"

namespace bh {

class NullRenderBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void render(FrameDesc& frame, RenderStats& stats) override;
    bool takeCapture(CapturedImage&) override { return false; }

    int framesRendered() const { return frames_; }
    // The last frame as it was handed over (its draw lists stay valid until the next frame).
    const FrameDesc* lastFrame() const { return last_; }

private:
    int frames_ = 0;
    const FrameDesc* last_ = nullptr;
};

}  // namespace bh
