// Loading a level file with many placements or much scenery, from its text to its built scene
// (read, checked, expanded into a scene, planned and built, not yet woken): each grows with the
// count alone, so the time per item stays flat from 1,000 to the level's limit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Runtime.h"

namespace {

using nlohmann::json;

// A straight road north, long enough for `count` things 4 m apart.
json straightLevel(int count) {
    const double length = 4.0 * count + 2000.0;
    return {{"levelnum", 1},
            {"reward", 100},
            {"bonus", 10},
            {"trailer", 0},
            {"road", {{"points", {{0, 0, 0}, {0, 0, length}}}}},
            {"placements",
             {{"spawn", {{"at", 20}}},
              {"destination", {{"at", length - 300}}},
              {"parkingArea", {{"at", length - 200}}},
              {"targetBay", {{"at", length - 150}}}}}};
}

void load(benchmark::State& state, const json& level) {
    bh::ComponentRegistry registry;
    bh::registerGameComponents(registry);
    bh::ContentLibrary content(registry, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content");
    content.setBudget(bh::BuildBudget{0.0, 0, true});
    bh::ManualClock clock;
    bh::Runtime runtime(clock);
    const std::string text = json{{"level", level}}.dump();
    for (auto _ : state) {
        auto job = content.startLoadFromText("levels/Bench.json", text, runtime);
        while (!job->step()) {
        }
        if (!job->error().empty()) {
            state.SkipWithError(job->error().c_str());
            break;
        }
        benchmark::DoNotOptimize(job->take());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LevelWithSavePoints(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    json level = straightLevel(count);
    json saves = json::array();
    for (int i = 0; i < count; ++i) saves.push_back({{"at", 100 + 4 * i}});
    level["placements"]["savePoints"] = saves;
    load(state, level);
}
BENCHMARK(BM_LevelWithSavePoints)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// `count` trees in rows along the road, eight sides at once, every 2 m.
json treeRows(int count, double from) {
    return json::array({{{"kind", "tree"}, {"from", from}, {"to", from + count / 4.0 - 2}, {"every", 2},
                         {"side", {-20, -28, -36, -44, 20, 28, 36, 44}}}});
}

void BM_LevelWithTreeRows(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    json level = straightLevel(count / 16);
    level["scenery"] = treeRows(count, 100);
    load(state, level);
}
BENCHMARK(BM_LevelWithTreeRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Half save points, half trees beside them: every tree is checked against the save points near it.
void BM_LevelWithTreesAmongSavePoints(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    json level = straightLevel(count / 2);
    json saves = json::array();
    for (int i = 0; i < count / 2; ++i) saves.push_back({{"at", 100 + 4 * i}});
    level["placements"]["savePoints"] = saves;
    level["scenery"] = treeRows(count / 2, 100);
    load(state, level);
}
BENCHMARK(BM_LevelWithTreesAmongSavePoints)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
