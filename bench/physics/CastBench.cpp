// What the casts the wheels and cameras make cost on the test track's ground.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

// Members initialise in declaration order and each uses the one before it, so the order must stay:
// clock, runtime, scene, world.
struct Ground {
    bh::ManualClock clock;
    bh::Runtime runtime{clock};
    bh::Scene& scene = runtime.createScene("casts");
    bh::PhysicsWorld& world = bh::PhysicsWorld::of(scene);
    Ground() {
        bh::GameObject& g = scene.createObject("ground");
        // Centred at -1 and 2 high, the slab has its top at y = 0.
        g.transform().setPosition({0, -1, 0});
        g.addComponent<bh::BoxCollider>(glm::vec3(3000, 2, 3000));
        // A few hundred props and bodies around, as a level would have.
        for (int i = 0; i < 200; ++i) {
            bh::GameObject& o = scene.createObject("prop");
            // Twenty to a row, 10 apart: prop 45 lands at x = 50, z = 20.
            o.transform().setPosition({static_cast<float>(i % 20) * 10.0f, 1.0f, static_cast<float>(i / 20) * 10.0f});
            o.addComponent<bh::BoxCollider>(glm::vec3(2.0f));
            if (i % 4 == 0) o.addComponent<bh::RigidBody>().setMass(100.0f);
        }
        clock.advance(0.02);
        runtime.frame();
    }
};

void BM_WheelRay(benchmark::State& state) {
    Ground g;
    bh::RaycastHit hit;
    float x = 0.0f;
    for (auto _ : state) {
        // Sweeps x so that successive rays differ, going back to 0 once past 190.
        x = x > 190.0f ? 0.0f : x + 0.37f;
        // Starting at 0.8 and 0.9 long, the ray ends at y = -0.1, just below the ground's top.
        benchmark::DoNotOptimize(g.world.raycast({x + 5.0f, 0.8f, 5.0f}, {0, -1, 0}, 0.9f, hit));
    }
}
BENCHMARK(BM_WheelRay);

void BM_CameraSphereCast(benchmark::State& state) {
    Ground g;
    bh::RaycastHit hit;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 190.0f ? 0.0f : x + 0.37f;
        // Descends from y = 3 to about 1.5, ending near z = -5, before the first props.
        benchmark::DoNotOptimize(g.world.sphereCast({x, 3.0f, -20.0f}, 0.3f, {0, -0.1f, 1}, 15.0f, hit));
    }
}
BENCHMARK(BM_CameraSphereCast);

}  // namespace
