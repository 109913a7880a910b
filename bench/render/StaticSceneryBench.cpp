// Gathering and culling a large static scene on the CPU (the null backend draws nothing): N
// trees, each a trunk and a crown sharing a mesh and a material, in rows along a straight
// road 100 m apart, with the sun's shadows, a main camera driving down the road and two
// mirrors looking back. "settled": the trees have gone into the static grid, as scenery does
// after its first half second; "moving": each tree is nudged every frame, so every renderer is
// culled one by one, the way all of them were before the grid.
//
//   build/release/bench/render/bench_render --benchmark_filter=Scenery
// The "drawn" counter is the main view's draw items; a settled frame grows with what is near
// the camera, not with N.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"

namespace bh {
namespace {

struct Scenery {
    ManualClock clock;
    Runtime runtime{clock};
    NullRenderBackend backend;
    RenderSystem render{runtime, backend};
    MeshLibrary meshes;
    Scene& scene = runtime.createScene("scenery");
    Camera* camera = nullptr;
    std::vector<Transform*> trees;
    float along = 0.0f;

    explicit Scenery(int renderers) {
        runtime.addSystem(render);
        render.settings().setQualityLevel(2);
        GameObject& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        for (int m = 0; m < 2; ++m) {
            GameObject& mirror = scene.createObject("Mirror");
            mirror.transform().setParent(&cam.transform(), false);
            mirror.transform().setLocalPosition({m ? 1.2f : -1.2f, 0.0f, 0.0f});
            mirror.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
            auto& c = mirror.addComponent<Camera>();
            c.setTargetTexture(Texture::renderTarget(160, 110));
            c.setFarClip(300.0f);
        }
        GameObject& sun = scene.createObject("Sun");
        sun.addComponent<Light>();
        sun.transform().setEulerAngles({45.0f, 30.0f, 0.0f});
        const auto bark = Material::create(ShaderKind::Lit, {0.35f, 0.25f, 0.15f, 1});
        const auto leaves = Material::create(ShaderKind::Lit, {0.15f, 0.4f, 0.15f, 1});
        const auto box = meshes.mesh("box"), sphere = meshes.mesh("sphere");
        // Rows 10 m either side of the road and out to 90 m, one tree every 4 m along each.
        const int count = renderers / 2;
        const int rows = 10;
        for (int i = 0; i < count; ++i) {
            GameObject& tree = scene.createObject("Tree");
            const int row = i % rows;
            const float side = (row % 2 ? 1.0f : -1.0f) * (10.0f + static_cast<float>(row / 2) * 20.0f);
            tree.transform().setPosition({side, 0.0f, static_cast<float>(i / rows) * 4.0f});
            GameObject& trunk = scene.createObject("Trunk", &tree);
            trunk.transform().setLocalPosition({0, 1.6f, 0});
            trunk.transform().setLocalScale({0.5f, 3.2f, 0.5f});
            trunk.addComponent<MeshRenderer>(box, bark);
            GameObject& crown = scene.createObject("Crown", &tree);
            crown.transform().setLocalPosition({0, 4.6f, 0});
            crown.transform().setLocalScale({4.2f, 4.6f, 4.2f});
            crown.addComponent<MeshRenderer>(sphere, leaves);
            trees.push_back(&tree.transform());
        }
        placeCamera();
    }
    ~Scenery() { runtime.removeSystem(render); }

    void placeCamera() {
        const float length = static_cast<float>(trees.size() / 10) * 4.0f;
        along = along + 0.4f > length ? 0.0f : along + 0.4f;  // 24 m/s at 60 frames a second
        camera->transform().setPosition({2.0f, 2.5f, along});
        camera->transform().lookAt({2.0f, 2.0f, along + 50.0f});
    }
    void frame() {
        placeCamera();
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
};

void BM_SceneryFrame(benchmark::State& state, bool settled) {
    Scenery s(static_cast<int>(state.range(0)));
    for (int i = 0; i < 40; ++i) s.frame();  // long enough to settle
    if (settled && RenderWorld::find(s.scene)->staticRenderers().size() != s.trees.size() * 2) {
        state.SkipWithError("the trees did not settle");
        return;
    }
    int nudge = 0;
    for (auto _ : state) {
        if (!settled)
            for (Transform* t : s.trees) t->setLocalScale(glm::vec3(1.0f + 1e-6f * static_cast<float>(++nudge % 2)));
        s.frame();
    }
    state.counters["drawn"] = static_cast<double>(s.backend.lastFrame()->cameras.at(0).opaque.size());
    state.counters["casters"] = static_cast<double>(s.backend.lastFrame()->sun.casters.size());
    state.counters["static"] = static_cast<double>(RenderWorld::find(s.scene)->staticRenderers().size());
}
BENCHMARK_CAPTURE(BM_SceneryFrame, settled, true)->Arg(3000)->Arg(30000)->Arg(120000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneryFrame, moving, false)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bh
