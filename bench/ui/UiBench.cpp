// CPU cost of the interface per frame: laying out and submitting a screen of 200 controls
// (pictures, labels, buttons with their labels; rounded, filled, nested under panels, one
// scroll list behind a mask) into the 2D layer. The bar is 0.5 ms.
//
//   build/release/bench/ui/bench_ui

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {
namespace {

struct Screen {
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("ui bench");
    CanvasPainter painter{runtime, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
    int controls = 0;

    Screen() {
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<Canvas>();
        // Four panels of 50 controls each, the last one a scroll list behind a mask.
        for (int p = 0; p < 4; ++p) {
            GameObject& panel = place(scene.createObject("Panel", &canvas), {0.25f * static_cast<float>(p), 0.0f},
                                      {0.25f * static_cast<float>(p + 1), 1.0f}, {-20, -20});
            auto& bg = panel.addComponent<Image>();
            bg.setColor({0.1f, 0.1f, 0.15f, 0.9f});
            bg.setCornerRadius(24.0f);
            GameObject* parent = &panel;
            if (p == 3) {
                panel.addComponent<RectMask>();
                parent = &place(scene.createObject("Content", &panel), {0, 0}, {1, 1}, {0, 600});
            }
            for (int i = 0; i < 50; ++i) addControl(*parent, i);
        }
    }

    static GameObject& place(GameObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta) {
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors(anchorMin, anchorMax);
        rt.setSizeDelta(sizeDelta);
        return o;
    }

    // Rows of five: a gauge, a label, a button with a label, and so on.
    void addControl(GameObject& parent, int i) {
        const float col = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
        GameObject& o = place(scene.createObject("Control " + std::to_string(i), &parent),
                              {col / 5.0f, 1.0f - (row + 1.0f) / 10.0f}, {(col + 1.0f) / 5.0f, 1.0f - row / 10.0f}, {-8, -8});
        switch (i % 3) {
            case 0: {
                auto& gauge = o.addComponent<Image>();
                gauge.setColor({0.2f, 0.8f, 0.3f, 1});
                gauge.setFillMethod(i % 2 ? ImageFill::Horizontal : ImageFill::Radial360);
                gauge.setFillAmount(0.6f);
                break;
            }
            case 1: {
                auto& label = o.addComponent<Text>();
                label.setText("Fuel " + std::to_string(i * 7 % 100) + " %");
                label.setFontSize(28);
                label.setAlignment(TextAlignment::MiddleLeft);
                break;
            }
            default: {
                auto& face = o.addComponent<Image>();
                face.setCornerRadius(12.0f);
                o.addComponent<Button>().setTargetGraphic(&face);
                GameObject& caption = place(scene.createObject("Caption", &o), {0, 0}, {1, 1}, {0, 0});
                auto& text = caption.addComponent<Text>();
                text.setText("Garage");
                text.setFontSize(24);
                text.setAlignment(TextAlignment::MiddleCenter);
                break;
            }
        }
        ++controls;
    }
};

void BM_LayoutAndSubmit200Controls(benchmark::State& state) {
    Screen screen;
    DrawList2D list;
    for (auto _ : state) {
        list.clear();
        screen.painter.paint(screen.scene, list, {1280, 720});
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["controls"] = screen.controls;
    state.counters["quads"] = static_cast<double>(list.quadCount());
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_LayoutAndSubmit200Controls)->Unit(benchmark::kMicrosecond);

// The same screen as a frame hands it over: the render system's 2D layer, the null backend.
void BM_NullRendererFrameWith200Controls(benchmark::State& state) {
    Screen screen;
    NullRenderBackend backend;
    RenderSystem render(screen.runtime, backend);
    render.setScreenSize({1280, 720});
    render.addOverlayPainter(screen.painter);
    for (auto _ : state) render.renderNow();
    state.counters["overlayBatches"] = render.stats().overlayBatches;
}
BENCHMARK(BM_NullRendererFrameWith200Controls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bh
