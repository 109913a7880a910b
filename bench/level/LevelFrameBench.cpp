// One frame of job 2 (build index 3) and of job 8, the longest of world 1 (build index 9),
// headless, with the computer player driving it from the spawn to the parked trailer: the
// level's logic, physics and HUD model, no drawing. Each iteration is one frame of 1/60 s; the
// job starts again when it is done. Reported besides the mean: the median and the 99th
// percentile of the frames, in milliseconds. And the load of job 8's scene on the world-1 map:
// the level and the map read and checked, the terrain made, the scene built and started.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "game/GameComponents.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotComponents.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Settings.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr int kJob2Scene = 3;
constexpr int kJob8Scene = 9;
constexpr double kFrame = 1.0 / 60.0;

struct Level {
    bh::ComponentRegistry registry;
    bh::ContentLibrary content{(bh::registerGameComponents(registry), registry),
                               std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
    bh::MemoryStore store;
    bh::ManualClock clock;
    bh::Runtime runtime{clock};
    bh::Tweens tweens{runtime.time()};
    bh::Input input;
    // Fingers reach the HUD's controls as in the game (the computer player steers with them).
    bh::UiInput ui{runtime, input};
    bh::Settings settings;
    bh::Analytics analytics{runtime, {}};
    bh::AdService ads{runtime, settings.adSimulation};
    bh::Autopilot* pilot = nullptr;
    int scene = kJob2Scene;

    Level() {
        runtime.addSystem(tweens);
        runtime.addSystem(ui);
        bh::Services& s = runtime.services();
        s.provide(tweens);
        s.provide<bh::KeyValueStore>(store);
        s.provide(input);
        s.provide(settings);
        s.provide(analytics);
        s.provide(ads);
        content.open();
        runtime.setSceneSource(&content);
    }
    ~Level() {
        runtime.removeSystem(ui);
        runtime.removeSystem(tweens);
    }

    explicit Level(int jobScene) : Level() { scene = jobScene; }

    bool start() {
        store.setInt(bh::profile::PlayerMoney, 20000);
        store.setFloat(bh::profile::truckFuel(0), 100.0f);
        if (!runtime.loadSceneNow(scene).empty()) return false;
        pilot = &runtime.scene()->createObject("Autopilot").addComponent<bh::Autopilot>();
        return true;
    }
    void frame() {
        input.update(static_cast<float>(kFrame));
        clock.advance(kFrame);
        runtime.frame();
    }
};

void jobFrames(benchmark::State& state, int scene) {
    Level level(scene);
    if (!level.start()) {
        state.SkipWithError("the job did not load");
        return;
    }
    std::vector<double> ms;
    ms.reserve(20000);
    int jobs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        level.frame();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (level.pilot->report().done()) {
            state.PauseTiming();
            if (level.pilot->report().outcome != bh::AutopilotReport::Outcome::Finished) {
                state.SkipWithError(("the autopilot gave up: " + level.pilot->report().reason).c_str());
                break;
            }
            ++jobs;
            level.start();
            state.ResumeTiming();
        }
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    state.counters["jobs_done"] = jobs;
}
void BM_Job2FrameWithAutopilot(benchmark::State& state) { jobFrames(state, kJob2Scene); }
// A little more than one whole job (about 225 s of game time at 60 frames a second).
BENCHMARK(BM_Job2FrameWithAutopilot)->Iterations(13500)->Unit(benchmark::kMicrosecond);

void BM_Job8FrameWithAutopilot(benchmark::State& state) { jobFrames(state, kJob8Scene); }
// The whole longest job (about 550 s of game time).
BENCHMARK(BM_Job8FrameWithAutopilot)->Iterations(33500)->Unit(benchmark::kMicrosecond);

void BM_Job8SceneLoad(benchmark::State& state) {
    Level level(kJob8Scene);
    for (auto _ : state) {
        if (!level.start()) {
            state.SkipWithError("job 8 did not load");
            break;
        }
        level.frame();  // its objects start
    }
}
BENCHMARK(BM_Job8SceneLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
