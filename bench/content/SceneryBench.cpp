// Loading, unloading and destroying a level's scenery: N items under one /Scenery object, each
// a small tree as the level writer makes them (a trunk with a box collider, a visual with a mesh
// renderer). Every item registers with the render and physics worlds, so a registration that is
// not constant time shows up here as a per-item cost that grows with N.
//
//   build/release/bench/content/bench_scenery
// The time per item (the "per_item" counter) stays flat from 10k to 160k items when loading is
// linear.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderComponents.h"

namespace bh {
namespace {

std::string sceneryItem(int n) {
    const std::string x = std::to_string((n % 400) * 3);
    const std::string z = std::to_string((n / 400) * 3);
    return R"({"name": "pine)" + std::to_string(n) + R"(", "transform": {"position": [)" + x + ", 0, " + z +
           R"(]}, "children": [{"name": "Trunk", "transform": {"position": [0, 1.4, 0]}, "components": [)" +
           R"({"type": "BoxCollider", "fields": {"size": [0.45, 2.8, 0.45]}}], "children": [)" +
           R"({"name": "Visual", "transform": {"scale": [0.45, 2.8, 0.45]}, "components": [)" +
           R"({"type": "MeshRenderer", "fields": {"mesh": "box", )" +
           R"("materials": [{"shader": "Lit", "color": "#5b4330"}]}}]}]}]})";
}

std::string sceneryScene(int items) {
    std::string children;
    children.reserve(static_cast<std::size_t>(items) * 360);
    for (int n = 0; n < items; ++n) {
        if (n) children += ",";
        children += sceneryItem(n);
    }
    return R"({"name": "Scenery", "objects": [{"name": "Scenery", "children": [)" + children + "]}]}";
}

struct SceneryContent {
    ComponentRegistry registry;
    std::unique_ptr<ContentLibrary> library;
    ManualClock clock;
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(clock);
    std::string text;

    explicit SceneryContent(int items) : text(sceneryScene(items)) {
        registerRenderComponents(registry);
        registerPhysicsComponents(registry);
        library = std::make_unique<ContentLibrary>(registry, BACKHAUL_SOURCE_DIR "/content");
        library->setBudget(BuildBudget{1e9, 0});
    }
    ~SceneryContent() {
        runtime.reset();
        library.reset();
    }

    // Read, built, made current (every component wakes and registers) and one frame with one
    // physics step stepped (the physics world hands its colliders to Bullet). False after
    // reporting the error.
    bool load(benchmark::State& state) {
        auto job = library->startLoadFromText("scenery.json", text, *runtime);
        while (!job->step()) {
        }
        if (!job->error().empty()) {
            state.SkipWithError(job->error().c_str());
            return false;
        }
        runtime->adoptScene(job->take());
        clock.advance(0.02);
        runtime->frame();
        return true;
    }
    // Swaps the loaded scene for an empty one: every component is disabled and destroyed.
    void unload() { runtime->createScene("empty"); }
};

void BM_LoadScenery(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    SceneryContent content(items);
    for (auto _ : state) {
        if (!content.load(state)) break;
        state.PauseTiming();
        content.unload();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadScenery)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnloadScenery(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    SceneryContent content(items);
    for (auto _ : state) {
        state.PauseTiming();
        if (!content.load(state)) break;
        state.ResumeTiming();
        content.unload();
    }
    state.counters["items"] = items;
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadScenery)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every item destroyed one by one in a frame (as a level clearing its props would), then swept
// at the end of it.
void BM_DestroySceneryItems(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    SceneryContent content(items);
    for (auto _ : state) {
        state.PauseTiming();
        if (!content.load(state)) break;
        Scene& scene = *content.runtime->scene();
        const std::vector<Transform*> all = scene.findIncludingInactive("/Scenery")->transform().children();
        state.ResumeTiming();
        for (Transform* t : all) scene.destroy(t->gameObject());
        content.clock.advance(1.0 / 60.0);
        content.runtime->frame();
        state.PauseTiming();
        content.unload();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroySceneryItems)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bh
