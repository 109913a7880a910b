// One frame of job 2 (build index 3) headless, with the computer player driving it from the
// spawn to the parked trailer: the level's logic, physics and HUD model, no drawing. Each
// iteration is one frame of 1/60 s; the job starts again when it is done. Reported besides the
// mean: the median and the 99th percentile of the frames, in milliseconds, and the objects in
// the level's scene. The same job is run on bigger versions of its level (BenchContent.h): what
// a frame costs should follow what moves, not the static scenery that stands around it. And job 8,
// the longest of world 1 (build index 9), on the world-1 map: its frames and its scene's load (the
// level and the map read and checked, the terrain made, the scene built and started).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "app/PhysicsPoseSource.h"
#include "game/GameComponents.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotComponents.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Settings.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr int kJob2Scene = 3;
constexpr int kJob8Scene = 9;
constexpr int kWorld2Job13Scene = 25;  // build index of world 2's job 13
constexpr double kFrame = 1.0 / 60.0;

struct Level {
    bh::BenchContent folder;
    bh::ComponentRegistry registry;
    bh::ContentLibrary content{(bh::registerGameComponents(registry), registry), folder.folder()};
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
    std::size_t objects = 0;  // in the loaded scene
    int scene = kJob2Scene;
    // With `drawn`, each frame is also gathered for drawing as a window's is (every renderer and
    // the bodies and wheels between their steps), handed to a backend that draws nothing.
    bool drawn = false;
    bh::NullRenderBackend backend;
    bh::RenderSystem render{runtime, backend};
    bh::app::PhysicsPoseSource poses;

    explicit Level(bh::BenchContent::Level which, bool drawFrames = false) : folder(which), drawn(drawFrames) {
        runtime.addSystem(tweens);
        if (drawn) {
            render.setPoseSource(&poses);
            runtime.addSystem(render);
        }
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
        if (drawn) runtime.removeSystem(render);
        runtime.removeSystem(ui);
        runtime.removeSystem(tweens);
    }

    bool start(int graphic = 0) {
        if (graphic != 0) store.setInt(bh::profile::gameGraphic, graphic);
        store.setInt(bh::profile::PlayerMoney, 20000);
        store.setFloat(bh::profile::truckFuel(0), 100.0f);
        // A finished job has asked for the menu in the background: drop that load, or it would
        // switch away from the job started here (and free its computer player) a few frames on.
        runtime.endScene();
        if (!runtime.loadSceneNow(scene).empty()) return false;
        objects = runtime.scene()->objectCount();
        pilot = &runtime.scene()->createObject("Autopilot").addComponent<bh::Autopilot>();
        return true;
    }
    void frame() {
        input.update(static_cast<float>(kFrame));
        clock.advance(kFrame);
        runtime.frame();
    }
};

// Frame times of one level, the job started again whenever the computer player finishes it.
class FrameTimes {
public:
    explicit FrameTimes(Level& level, int graphic = 0) : level_(level), graphic_(graphic) { ms_.reserve(20000); }

    // One timed frame; false (after reporting it) when the computer player gave up.
    bool frame(benchmark::State& state) {
        const auto t0 = std::chrono::steady_clock::now();
        level_.frame();
        const auto t1 = std::chrono::steady_clock::now();
        ms_.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (!level_.pilot->report().done()) return true;
        state.PauseTiming();
        const bool finished = level_.pilot->report().outcome == bh::AutopilotReport::Outcome::Finished;
        if (finished) {
            ++jobs_;
            level_.start(graphic_);
        } else {
            state.SkipWithError(("the autopilot gave up: " + level_.pilot->report().reason).c_str());
        }
        state.ResumeTiming();
        return finished;
    }

    double quantile(double q) {
        std::sort(ms_.begin(), ms_.end());
        return ms_.empty() ? 0.0 : ms_[std::min(ms_.size() - 1, static_cast<std::size_t>(static_cast<double>(ms_.size()) * q))];
    }
    void report(benchmark::State& state, const std::string& prefix = "") {
        if (ms_.empty()) return;
        state.counters[prefix + "median_ms"] = quantile(0.5);
        state.counters[prefix + "p99_ms"] = quantile(0.99);
        state.counters[prefix + "max_ms"] = ms_.back();
        state.counters[prefix + "jobs_done"] = jobs_;
        state.counters[prefix + "objects"] = static_cast<double>(level_.objects);
    }

private:
    Level& level_;
    int graphic_ = 0;  // the stored "gameGraphic" each start gets
    std::vector<double> ms_;
    int jobs_ = 0;
};

void frames(benchmark::State& state, bh::BenchContent::Level which, const char* name, bool drawn = false,
            int graphic = 0, int scene = kJob2Scene) {
    Level level(which, drawn);
    level.scene = scene;
    if (!level.start(graphic)) {
        state.SkipWithError((std::string(name) + " did not load").c_str());
        return;
    }
    FrameTimes times(level, graphic);
    for (auto _ : state)
        if (!times.frame(state)) break;
    times.report(state);
}

// state.range(0): the stored "gameGraphic" (0: none, the scene's one traffic car; 3: 16 cars).
void BM_Job2FrameWithAutopilot(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Shipped, "job 2", false, static_cast<int>(state.range(0)));
}
// Job 2 on its flat corridor, the level the bigger versions below are made from.
void BM_FlatJob2FrameWithAutopilot(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Job2, "job 2 on its flat corridor");
}
BENCHMARK(BM_FlatJob2FrameWithAutopilot)->Iterations(13500)->Unit(benchmark::kMicrosecond);
void BM_Scenery11xFrameWithAutopilot(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Scenery11x, "job 2 with 11 times its scenery");
}
void BM_Road35kmFrameWithAutopilot(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Road35km, "job 2 on a 35 km road");
}
void BM_Objects30kFrameWithAutopilot(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Objects30k, "job 2 among 30,000 objects");
}
// The CPU side of a windowed frame among 30,000 objects: the same frame, gathered for drawing.
void BM_Objects30kFrameGathered(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Objects30k, "job 2 among 30,000 objects", true);
}
// A little more than one whole job (about 205 s of game time at 60 frames a second).
BENCHMARK(BM_Job2FrameWithAutopilot)->Arg(0)->Arg(3)->Iterations(13500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scenery11xFrameWithAutopilot)->Iterations(13500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Road35kmFrameWithAutopilot)->Iterations(13500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Objects30kFrameWithAutopilot)->Iterations(13500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Objects30kFrameGathered)->Iterations(13500)->Unit(benchmark::kMicrosecond);

// Job 2 and its 35 km road, a frame of one then a frame of the other, so a busy machine slows
// both alike: "growth" is the 35 km road's median frame over job 2's.
void BM_Road35kmOverJob2(benchmark::State& state) {
    Level job2(bh::BenchContent::Level::Job2), road(bh::BenchContent::Level::Road35km);
    if (!job2.start() || !road.start()) {
        state.SkipWithError("a level did not load");
        return;
    }
    FrameTimes job2Times(job2), roadTimes(road);
    for (auto _ : state)
        if (!job2Times.frame(state) || !roadTimes.frame(state)) break;
    job2Times.report(state, "job2_");
    roadTimes.report(state, "road35km_");
    const double base = job2Times.quantile(0.5);
    if (base > 0.0) state.counters["growth"] = roadTimes.quantile(0.5) / base;
}
BENCHMARK(BM_Road35kmOverJob2)->Iterations(13500)->Unit(benchmark::kMicrosecond);

void BM_Job8FrameWithAutopilot(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Shipped, "job 8", false, 0, kJob8Scene);
}
// The whole longest job (about 590 s of game time with its waits at the lights).
BENCHMARK(BM_Job8FrameWithAutopilot)->Iterations(36500)->Unit(benchmark::kMicrosecond);

// The same with the ultra preset's 16 cars on the map's roads and through its lights.
void BM_Job8FrameWithAutopilot16Cars(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Shipped, "job 8", false, 3, kJob8Scene);
}
BENCHMARK(BM_Job8FrameWithAutopilot16Cars)->Iterations(36500)->Unit(benchmark::kMicrosecond);

void BM_Job8SceneLoad(benchmark::State& state) {
    Level level(bh::BenchContent::Level::Shipped);
    level.scene = kJob8Scene;
    for (auto _ : state) {
        if (!level.start()) {
            state.SkipWithError("job 8 did not load");
            break;
        }
        level.frame();  // its objects start
    }
}
BENCHMARK(BM_Job8SceneLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// World 2's longest job, up from the wash over the basin and the long climb to the mine (about
// 750 s of game time), and its scene's load on the world-2 map.
void BM_World2Job13FrameWithAutopilot(benchmark::State& state) {
    frames(state, bh::BenchContent::Level::Shipped, "world 2 job 13", false, 0, kWorld2Job13Scene);
}
BENCHMARK(BM_World2Job13FrameWithAutopilot)->Iterations(46000)->Unit(benchmark::kMicrosecond);

void BM_World2Job13SceneLoad(benchmark::State& state) {
    Level level(bh::BenchContent::Level::Shipped);
    level.scene = kWorld2Job13Scene;
    for (auto _ : state) {
        if (!level.start()) {
            state.SkipWithError("world 2 job 13 did not load");
            break;
        }
        level.frame();  // its objects start
    }
}
BENCHMARK(BM_World2Job13SceneLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
