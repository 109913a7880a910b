// One physics step of a tractor with its 13.5 t trailer and 16 cars driving circles on the test
// track, against the part of it that is Bullet's own stepSimulation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/CodeRigBuilder.h"
#include "tests/support/RigBuilder.h"
#include "tests/support/TestTrack.h"

namespace {

struct Traffic {
    bh::ManualClock clock;
    bh::Runtime runtime{clock};
    bh::Scene& scene = runtime.createScene("bench");
    bh::test::TestTrack track = bh::test::TestTrack::build(scene);
    bh::PhysicsWorld& world = bh::PhysicsWorld::of(scene);

    Traffic() {
        bh::GameObject& truck = bh::test::RigBuilder::buildTruck(scene, 0, track.start, 0.0f);
        bh::test::RigBuilder::buildCoupledTrailer(scene, truck, 1, 13500.0f);
        drive(*truck.getComponent<bh::VehicleController>(), 0.5f, 0.1f);
        for (int i = 0; i < 16; ++i) {
            const glm::vec3 at = track.start + glm::vec3(-60.0f + 40.0f * static_cast<float>(i % 4), 0.0f,
                                                          60.0f + 40.0f * static_cast<float>(i / 4));
            bh::GameObject& car = bh::test::CodeRigBuilder::buildCar(scene, at, 90.0f * static_cast<float>(i % 4));
            drive(*car.getComponent<bh::VehicleController>(), 0.3f, 0.4f);
        }
        for (int i = 0; i < 150; ++i) frame();  // pulled away and turning
    }
    static void drive(bh::VehicleController& v, float throttle, float steer) {
        v.startEngine();
        v.shiftTo(1);
        v.input().throttle = throttle;
        v.input().steer = steer;
    }
    void frame() {
        clock.advance(0.02);
        runtime.frame();
    }
};

void BM_RigAndSixteenCarsStep(benchmark::State& state) {
    Traffic t;
    double bullet = 0.0, casts = 0.0;
    for (auto _ : state) {
        t.frame();
        bullet += t.world.bulletStepSeconds();
        casts += t.world.castSeconds();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bullet_ms"] = benchmark::Counter(bullet * 1e3 / n);
    state.counters["casts_ms"] = benchmark::Counter(casts * 1e3 / n);
}
BENCHMARK(BM_RigAndSixteenCarsStep)->Unit(benchmark::kMillisecond);

// The same steps, timed only inside Bullet's stepSimulation: the floor we add our share to.
void BM_BulletsOwnStepForTheSameBodies(benchmark::State& state) {
    Traffic t;
    for (auto _ : state) {
        t.frame();
        state.SetIterationTime(t.world.bulletStepSeconds());
    }
}
BENCHMARK(BM_BulletsOwnStepForTheSameBodies)->UseManualTime()->Unit(benchmark::kMillisecond);

// Bullet's step plus the wheels' ray tests (Bullet's code too, called by the wheels): what a
// stock ray-cast vehicle would spend inside stepSimulation.
void BM_BulletsStepAndWheelRays(benchmark::State& state) {
    Traffic t;
    for (auto _ : state) {
        t.frame();
        state.SetIterationTime(t.world.bulletStepSeconds() + t.world.castSeconds());
    }
}
BENCHMARK(BM_BulletsStepAndWheelRays)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
