#pragma once
// Draws frames with OpenGL 3.3 core or OpenGL ES 3.0 on the current context (the Window's):
// a shadow pass for the sun, each camera into the 3D buffer (render scale, multisampling by
// quality level) or its render target, image effects, the scaled copy to the window, then the
// 2D layer at full resolution.

#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace bh {

// Milliseconds each pass of the last frame took, while pass timing is on.
struct GlPassTimes {
    double setup = 0, shadows = 0, opaque = 0, sky = 0, transparent = 0, effects = 0, present = 0, overlay = 0,
           readBack = 0;
};

class GlBackend final : public RenderBackend {
public:
    // Null with `error` (a shader that does not build, a context below GL 3.3) on failure.
    static std::unique_ptr<GlBackend> create(bool gles, std::string& error);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    const char* name() const override { return "gl"; }
    void render(FrameDesc& frame, RenderStats& stats) override;
    bool takeCapture(CapturedImage& out) override;
    // Draws the frame where nothing shows it, so that every program and rasterizer variant it
    // needs is built now; nothing is shown and kept pictures stay as they were.
    void prepare(FrameDesc& frame) override;
    // Mesh program variants built so far (each is built once, when first needed).
    int programsBuilt() const;

    // The most samples multisampling may use here, and what the last frame used: the quality
    // level's count where the driver has it, none where it only has more.
    int maxSamples() const;
    int samplesUsed() const;
    // The first GL error of the last frame (0: none), for tests and the debug log.
    unsigned lastError() const;

    // For profiling: waits for the GPU after every pass and times it. The waits stop passes from
    // overlapping, so timed frames take longer than untimed ones.
    void setPassTiming(bool on);
    const GlPassTimes& passTimes() const;

private:
    GlBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bh
