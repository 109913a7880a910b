// One frame of a scene whose 1,000 components have nothing to do: the floor cost of the loop.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"

namespace {

class Idle : public bh::Component {
public:
    void onUpdate() override { benchmark::DoNotOptimize(this); }
};

void BM_IdleFrame1000Components(benchmark::State& state) {
    bh::ManualClock clock;
    bh::Runtime runtime(clock);
    bh::Scene& scene = runtime.createScene("idle");
    // 100 parents with 9 children each, one component apiece, as a level's props would be.
    for (int p = 0; p < 100; ++p) {
        bh::GameObject& parent = scene.createObject("prop" + std::to_string(p));
        parent.addComponent<Idle>();
        for (int c = 0; c < 9; ++c) scene.createObject("part", &parent).addComponent<Idle>();
    }
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
    state.counters["components"] = 1000;
}
BENCHMARK(BM_IdleFrame1000Components);

}  // namespace
