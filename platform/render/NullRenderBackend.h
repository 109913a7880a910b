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
    void prepare(FrameDesc& frame) override {
        ++prepared_;
        lastPrepared_ = &frame;
    }

    int framesRendered() const { return frames_; }
    // The last frame as it was handed over (its draw lists stay valid until the next frame).
    const FrameDesc* lastFrame() const { return last_; }
    // The frames handed over to get ready for, and the last of them (valid until the next).
    int framesPrepared() const { return prepared_; }
    const FrameDesc* lastPrepared() const { return lastPrepared_; }

private:
    int frames_ = 0;
    const FrameDesc* last_ = nullptr;
    int prepared_ = 0;
    const FrameDesc* lastPrepared_ = nullptr;
};

}  // namespace bh
