// One physics step of 200 traffic cars on a network of two crossing roads with lights: the
// traffic alone, and with its cars as bodies in a scene's physics world.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/traffic/TrafficService.h"

namespace {

using namespace bh;

constexpr int kCars = 200;

// Two roads of two lanes each way crossing at the origin, arms 1500 m long.
TrafficRoads crossing() {
    TrafficRoads roads;
    const auto arm = [](glm::vec3 from, glm::vec3 to) {
        TrafficRoad r;
        // Both ends are included, so an arm gets 31 points: from x = -1510 to x = -10 they lie 50
        // m apart.
        for (int i = 0; i <= 30; ++i) r.points.push_back(glm::mix(from, to, static_cast<float>(i) / 30.0f));
        r.width = 16.0f;
        r.lanesPerDirection = 2;
        return r;
    };
    // Each arm stops 10 m short of the origin, which leaves the middle to the junction. The first
    // two arms run towards it and the last two away from it.
    roads.roads = {arm({-1510, 0, 0}, {-10, 0, 0}), arm({0, 0, -1510}, {0, 0, -10}), arm({10, 0, 0}, {1510, 0, 0}),
                   arm({0, 0, 10}, {0, 0, 1510})};
    TrafficJunction j;
    // Pairs an index into roads.roads with which end meets the junction: true for the arm's last
    // point (arms 0 and 1), false for its first (2 and 3). Reordering the arms or swapping their
    // points means changing this list too.
    j.ends = {{0, true}, {1, true}, {2, false}, {3, false}};
    j.lights = true;
    j.stopLineSetback = 1.0f;
    roads.junctions.push_back(j);
    return roads;
}

// Spreads the cars over the road lanes, 60 m apart.
template <class PlaceFn>
void fill(const LaneGraph& g, PlaceFn place) {
    int slot = 0;
    for (std::size_t l = 0; l < g.lanes().size() && slot < kCars; ++l) {
        if (g.lanes()[l].road < 0) continue;
        // Keeps 20 m clear at both ends of a lane. A 1500 m lane takes s = 20, 80, ... 1460, which
        // is 25 cars, so eight such lanes use up all 200 slots and later lanes stay empty.
        for (float s = 20.0f; s < g.lanes()[l].length - 20.0f && slot < kCars; s += 60.0f) place(slot++, static_cast<int>(l), s);
    }
}

TrafficSettings settings() {
    TrafficSettings s;
    s.count = kCars;
    s.minDistanceToAdd = 0.0f;
    // 100 km, far beyond the 1510 m reach of the arms.
    s.distanceToRemove = 1e5f;
    return s;
}

void TrafficAlone(benchmark::State& state) {
    TrafficSystem t(LaneGraph(crossing()), settings(), std::vector<glm::vec2>(kCars, glm::vec2(4.5f, 1.8f)));
    fill(t.graph(), [&](int slot, int lane, float s) { t.place(slot, lane, s, 12.0f); });
    TrafficSystem::Obstacle rig;
    // On the second arm, which runs along x = 0 and is 16 m wide, 290 m before its inner end.
    rig.position = {5.0f, 0.0f, -300.0f};
    rig.halfLength = 8.0f;
    rig.halfWidth = 1.25f;
    t.setObstacles({rig});
    // Ten simulated seconds pass untimed, so the loop measures cars already under way and not the
    // initial layout.
    for (int i = 0; i < 500; ++i) t.step(0.02f);
    for (auto _ : state) t.step(0.02f);
    state.counters["active"] = t.activeCount();
}
BENCHMARK(TrafficAlone)->Unit(benchmark::kMillisecond);

class BoxCar : public ObjectTemplate {
public:
    const std::string& name() const override { return name_; }
    GameObject& build(Scene& scene, GameObject* parent, std::vector<std::string>*) const override {
        GameObject& car = scene.createObject("car", parent);
        car.addComponent<RigidBody>().setMass(1200.0f);
        GameObject& shell = scene.createObject("shell", &car);
        shell.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        // The box is centred 1 m up and is 1.4 m high, so its underside sits 0.3 m above the car's
        // origin.
        shell.addComponent<BoxCollider>(glm::vec3(1.8f, 1.4f, 4.4f));
        return car;
    }

private:
    std::string name_ = "BoxCar";
};

void TrafficWithBodies(benchmark::State& state) {
    ManualClock clock;
    Runtime runtime(clock);
    Scene& scene = runtime.createScene("bench");
    GameObject& ground = scene.createObject("ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    // The slab is 1 m thick and centred at -0.5, so its top is at y = 0, the height of the road
    // points; it reaches 1600 m each way, past the ends of the arms.
    ground.addComponent<BoxCollider>(glm::vec3(3200.0f, 1.0f, 3200.0f));
    GameObject& centre = scene.createObject("centre");
    BoxCar car;
    TrafficService& traffic = TrafficService::of(scene);
    TrafficService::Start how;
    how.centre = &centre;
    how.count = kCars;
    how.pool = {&car};
    how.minDistanceToAdd = 0.0f;
    how.distanceToRemove = 1e5f;
    traffic.start(crossing(), how);
    // Has to follow start(), since it places cars through the running system's own lane graph.
    fill(traffic.system()->graph(), [&](int slot, int lane, float s) { traffic.system()->place(slot, lane, s, 12.0f); });
    for (int i = 0; i < 500; ++i) {
        clock.advance(0.02);
        runtime.frame();
    }
    for (auto _ : state) {
        clock.advance(0.02);
        runtime.frame();
    }
    state.counters["active"] = traffic.system()->activeCount();
    state.counters["hits"] = traffic.hits();
}
BENCHMARK(TrafficWithBodies)->Unit(benchmark::kMillisecond);

}  // namespace
