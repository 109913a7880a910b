// One frame of a scene whose 1,000 components have nothing to do: the floor cost of the loop; and
// the same for a chain of objects 4,000 deep, which costs what 4,000 flat objects do when the
// frame is linear in the number of objects.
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

// 4,000 objects with one component each, in a chain 4,000 deep (range 1) or side by side (0).
void BM_IdleFrame4000Objects(benchmark::State& state) {
    const bool chain = state.range(0) != 0;
    bh::ManualClock clock;
    bh::Runtime runtime(clock);
    bh::Scene& scene = runtime.createScene("chain");
    bh::GameObject* parent = nullptr;
    for (int d = 0; d < 4000; ++d) {
        bh::GameObject& o = scene.createObject("link", parent);
        o.addComponent<Idle>();
        if (chain) parent = &o;
    }
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
    state.counters["depth"] = chain ? 4000 : 1;
}
BENCHMARK(BM_IdleFrame4000Objects)->ArgName("chain")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
