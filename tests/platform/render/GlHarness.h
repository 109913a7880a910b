#pragma once
// A window, the GL backend and a render system on a manual clock, for tests that look at real
// pixels. Tests skip when this machine can make no GL context (no display, no EGL).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/render/CapturedImage.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace bh::test {

// One window per kind for the whole test program, never closed: closing the last one unloads
// the GL driver, whose own allocations would then show up as leaks.
inline Window* sharedWindow(bool gles, std::string& error) {
    static Window* windows[2] = {nullptr, nullptr};
    static std::string errors[2];
    Window*& w = windows[gles ? 1 : 0];
    if (!w && errors[gles ? 1 : 0].empty()) {
        WindowOptions o;
        o.title = "backhaul test";
        o.vsync = false;
        o.resizable = false;
        o.allowOffscreen = true;
        o.gles = gles;
        w = Window::open(o, errors[gles ? 1 : 0]).release();
    }
    error = errors[gles ? 1 : 0];
    return w;
}

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = sharedWindow(false, error);
        if (!window) GTEST_SKIP() << "no GL context here: " << error;
        window->makeCurrent();
        backend = GlBackend::create(false, error);
        ASSERT_TRUE(backend) << error;
        render = std::make_unique<RenderSystem>(runtime, *backend, window);
        runtime.addSystem(*render);
        scene = &runtime.createScene("gl test");
    }
    void TearDown() override {
        if (render) runtime.removeSystem(*render);
        render.reset();
        backend.reset();
    }

    // Steps one frame and reads back what it drew.
    CapturedImage frame() {
        render->requestCapture();
        clock.advance(1.0 / 60.0);
        runtime.frame();
        CapturedImage img;
        EXPECT_TRUE(render->takeCapture(img));
        EXPECT_EQ(backend->lastError(), 0u);
        return img;
    }
    // Writes the image where a person can look at it after the run.
    static void keep(const CapturedImage& img, const std::string& name) {
        const std::string path = std::string(BACKHAUL_BINARY_DIR) + "/screenshots/" + name + ".png";
        EXPECT_EQ(img.writePng(path), "");
    }

    ManualClock clock;
    Runtime runtime{clock};
    Window* window = nullptr;
    std::unique_ptr<GlBackend> backend;
    std::unique_ptr<RenderSystem> render;
    Scene* scene = nullptr;
};

inline float luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace bh::test
