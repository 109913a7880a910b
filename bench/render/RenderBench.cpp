// Frame time of a test track (terrain, a road loop, roadside props, a truck with a trailer, the
// sun with shadows, fog) at 1280×720, per quality level; and the CPU cost of submitting a screen
// of 200 interface controls to the 2D layer.
//
//   build/release/bench/render/bench_render                       (offscreen EGL without X)
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_render
// Mesa's llvmpipe uses LP_NUM_THREADS rasterizer threads; 4 unless set otherwise.
// With BACKHAUL_BENCH_SHOTS=<dir> each level's frame is also written there as track-q<level>.png,
// to check by eye that a faster frame still looks the same.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Environment.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace bh {
namespace {

struct Track {
    ManualClock clock;
    Runtime runtime{clock};
    std::unique_ptr<Window> window;
    std::unique_ptr<GlBackend> backend;
    std::unique_ptr<RenderSystem> render;
    std::string error;

    Track() {
        setenv("LP_NUM_THREADS", "4", 0);
        WindowOptions o;
        o.vsync = false;
        o.resizable = false;
        o.allowOffscreen = true;
        window = Window::open(o, error);
        if (!window) return;
        backend = GlBackend::create(false, error);
        if (!backend) return;
        render = std::make_unique<RenderSystem>(runtime, *backend, window.get());
        build(runtime.createScene("test track"));
    }

    static void build(Scene& scene) {
        auto grass = Material::create(ShaderKind::Lit, {0.35f, 0.5f, 0.25f, 1});
        auto asphalt = Material::create(ShaderKind::Lit, {0.2f, 0.2f, 0.22f, 1});
        auto bark = Material::create(ShaderKind::Lit, {0.35f, 0.25f, 0.15f, 1});
        auto leaves = Material::create(ShaderKind::Lit, {0.15f, 0.4f, 0.15f, 1});
        auto barrier = Material::create(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1});
        auto paint = Material::create(ShaderKind::Lit, {0.8f, 0.1f, 0.1f, 1});
        auto tyre = Material::create(ShaderKind::Lit, {0.05f, 0.05f, 0.05f, 1});
        auto rim = Material::create(ShaderKind::Lit, {0.7f, 0.7f, 0.75f, 1});
        auto glass = Material::create(ShaderKind::Lit, {0.3f, 0.4f, 0.5f, 0.5f});

        // Ground and road come in pieces, as a track's would, so the camera culls what it does not
        // see and draws the near pieces first. Both are flat: they take shadows but cast none worth
        // a shadow-map pass.
        GameObject& terrain = scene.createObject("Terrain");
        const auto hills = [](float x, float z) {
            const float r = std::sqrt(x * x + z * z);
            return r < 200.0f ? 0.0f : (r - 200.0f) * 0.05f * (1.0f + std::sin(x * 0.05f) * std::cos(z * 0.04f));
        };
        for (auto& chunk : makeTerrainChunks({600, 600}, {120, 120}, {8, 8}, hills))
            scene.createObject("Terrain Chunk", &terrain).addComponent<MeshRenderer>(chunk, grass).setCastShadows(false);
        RoadShape road;
        for (int i = 0; i <= 128; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 128.0f;
            road.points.push_back({std::cos(a) * 150.0f, 0.05f, std::sin(a) * 100.0f});
        }
        road.width = 8.0f;
        road.bankingDegrees = {3.0f};
        const auto ribbon = makeRoadRibbon(road);
        GameObject& roads = scene.createObject("Road");
        for (std::uint32_t first = 0; first < 128; first += 8) {
            // Cut from the whole ribbon, so the pieces meet edge to edge: two vertices a point.
            auto piece = std::make_shared<Mesh>("road piece");
            const auto& all = ribbon->vertices();
            const std::vector<MeshVertex> v(all.begin() + first * 2, all.begin() + (first + 9) * 2);
            std::vector<std::uint32_t> idx;
            for (std::uint32_t i = 0; i < 8; ++i) idx.insert(idx.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3});
            piece->addSubmesh(v, idx);
            scene.createObject("Road Piece", &roads).addComponent<MeshRenderer>(piece, asphalt).setCastShadows(false);
        }

        auto trunk = makeCylinder(0.3f, 4.0f, 8);
        auto crown = makeSphere(2.0f, 8, 12);
        auto post = makeBox({0.3f, 1.0f, 2.0f});
        for (int i = 0; i < 300; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 300.0f;
            const float out = (i % 2 ? 1.15f : 0.85f);
            const glm::vec3 p(std::cos(a) * 150.0f * out, 0.0f, std::sin(a) * 100.0f * out);
            if (i % 3 == 0) {
                GameObject& b = scene.createObject("Barrier");
                b.transform().setPosition(p + glm::vec3(0, 0.5f, 0));
                b.transform().setEulerAngles({0, glm::degrees(-a), 0});
                b.addComponent<MeshRenderer>(post, barrier);
            } else {
                GameObject& t = scene.createObject("Tree");
                t.transform().setPosition(p + glm::vec3(0, 2.0f, 0));
                t.addComponent<MeshRenderer>(trunk, bark);
                GameObject& c = scene.createObject("Crown", &t);
                c.transform().setLocalPosition({0, 3.0f, 0});
                c.addComponent<MeshRenderer>(crown, leaves);
            }
        }

        // The truck stands on the road at its rightmost point, facing along it.
        GameObject& truck = scene.createObject("Truck");
        truck.transform().setPosition({150.0f, 0.0f, 0.0f});
        auto addPart = [&](const char* name, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> mats,
                           const glm::vec3& at) {
            GameObject& o = scene.createObject(name, &truck);
            o.transform().setLocalPosition(at);
            auto& r = o.addComponent<MeshRenderer>(std::move(mesh), nullptr);
            r.setMaterials(std::move(mats));
        };
        addPart("Cab", makeBox({2.5f, 3.0f, 2.5f}), {paint}, {0, 2.0f, 5.0f});
        addPart("Windscreen", makeBox({2.3f, 1.0f, 0.05f}), {glass}, {0, 2.8f, 6.27f});
        addPart("Chassis", makeBox({2.4f, 0.5f, 9.0f}), {tyre}, {0, 0.9f, 1.5f});
        addPart("Trailer", makeBox({2.55f, 3.5f, 13.6f}), {barrier}, {0, 2.8f, -5.0f});
        auto wheel = makeWheel({0.5f, 0.4f, 0.3f, 20});
        const float axles[] = {5.2f, 1.5f, 0.2f, -9.0f, -10.3f};
        for (float z : axles)
            for (float x : {-1.1f, 1.1f}) addPart("Wheel", wheel, {tyre, rim}, {x, 0.5f, z});

        GameObject& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>().setFarClip(800.0f);
        cam.transform().setPosition({158.0f, 6.0f, -18.0f});
        cam.transform().lookAt({150.0f, 2.0f, 4.0f});
        GameObject& sun = scene.createObject("Sun");
        sun.addComponent<Light>();
        sun.transform().setEulerAngles({45.0f, 30.0f, 0.0f});
        EnvironmentSettings env;
        env.fogStart = 100.0f;
        env.fogEnd = 700.0f;
        scene.createObject("Environment").addComponent<Environment>().setSettings(env);
    }
};

Track& track() {
    static Track t;
    return t;
}

void BM_TestTrackFrame(benchmark::State& state) {
    Track& t = track();
    if (!t.render) {
        state.SkipWithError(("no GL: " + t.error).c_str());
        return;
    }
    t.render->settings().setQualityLevel(static_cast<int>(state.range(0)));
    t.render->renderNow();  // warm: uploads and shader variants
    glFinish();
    if (const char* dir = std::getenv("BACKHAUL_BENCH_SHOTS"); dir && *dir) {
        t.render->requestScreenshot(std::string(dir) + "/track-q" + std::to_string(state.range(0)) + ".png");
        t.render->renderNow();
    }
    for (auto _ : state) {
        t.render->renderNow();
        glFinish();
    }
    state.counters["drawCalls"] = t.render->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(t.render->stats().triangles);
    state.SetLabel(t.window->glDescription());
}
// Real time is the frame; CPU time counts the rasterizer threads too (the work done, which a
// loaded machine disturbs less).
BENCHMARK(BM_TestTrackFrame)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Where a level's frame goes: each pass waited for and timed (ms per frame). Waiting stops the
// passes from overlapping, so these add up to more than the untimed frame.
void BM_TestTrackPasses(benchmark::State& state) {
    Track& t = track();
    if (!t.render) {
        state.SkipWithError(("no GL: " + t.error).c_str());
        return;
    }
    t.render->settings().setQualityLevel(static_cast<int>(state.range(0)));
    t.backend->setPassTiming(true);
    t.render->renderNow();
    const std::pair<const char*, double GlPassTimes::*> passes[] = {
        {"setup", &GlPassTimes::setup},
        {"shadows", &GlPassTimes::shadows},
        {"opaque", &GlPassTimes::opaque},
        {"sky", &GlPassTimes::sky},
        {"transparent", &GlPassTimes::transparent},
        {"effects", &GlPassTimes::effects},
        {"present", &GlPassTimes::present},
        {"overlay", &GlPassTimes::overlay},
    };
    GlPassTimes sum;
    for (auto _ : state) {
        t.render->renderNow();
        for (const auto& [name, pass] : passes) sum.*pass += t.backend->passTimes().*pass;
    }
    t.backend->setPassTiming(false);
    for (const auto& [name, pass] : passes)
        state.counters[name] = benchmark::Counter(sum.*pass, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TestTrackPasses)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A screen of 200 controls as the interface draws them: a rounded panel, an icon-free label
// and every fourth a gauge; the CPU cost of building the 2D layer's batches.
void submitScreen(DrawList2D& list, Font& font) {
    const QuadStyle panel{{0.1f, 0.12f, 0.15f, 0.85f}, nullptr, {0, 0, 1, 1}, 10.0f, 1.0f};
    const QuadStyle gauge{{0.9f, 0.6f, 0.1f, 1.0f}, nullptr, {0, 0, 1, 1}, 0.0f, 0.65f};
    list.pushClip({0, 0, 1280, 720});
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i % 10) * 128.0f, y = static_cast<float>(i / 10) * 36.0f;
        const PixelRect box{x + 2, y + 2, x + 126, y + 34};
        list.rect(box, panel);
        if (i % 4 == 0) list.rect({x + 100, y + 8, x + 120, y + 28}, gauge);
        list.text(font, 16.0f, "Button 123", box, {1, 1, 1, 1}, TextAlign::Center, TextAlign::Center);
    }
    list.popClip();
}

void BM_Ui200ControlsSubmit(benchmark::State& state) {
    std::string error;
    auto font = FontLibrary(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "fonts").defaultFont(&error);
    if (!font) {
        state.SkipWithError(error.c_str());
        return;
    }
    DrawList2D list;
    for (auto _ : state) {
        list.clear();
        submitScreen(list, *font);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_Ui200ControlsSubmit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace bh
