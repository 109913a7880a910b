#include <gtest/gtest.h>

#include <string>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/traffic/TrafficService.h"

namespace bh::test {
namespace {

// Counts how often the traffic brings its object into play and takes it out.
class PlayCounter : public Component {
public:
    void onEnable() override { ++enabled; }
    void onDisable() override { ++disabled; }
    int enabled = 0, disabled = 0;
};

// A car of 1200 kg: a body box 4.4 m long riding 0.3 m above the road.
class BoxCar : public ObjectTemplate {
public:
    const std::string& name() const override { return name_; }
    GameObject& build(Scene& scene, GameObject* parent, std::vector<std::string>*) const override {
        GameObject& car = scene.createObject("car", parent);
        car.setTag("AI");
        car.addComponent<RigidBody>().setMass(1200.0f);
        GameObject& shell = scene.createObject("shell", &car);
        shell.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        shell.addComponent<BoxCollider>(glm::vec3(1.8f, 1.4f, 4.4f));
        car.addComponent<PlayCounter>();
        return car;
    }

private:
    std::string name_ = "BoxCar";
};

class Service : public ::testing::Test {
protected:
    Service() : runtime(clock), scene(runtime.createScene("traffic")) {
        GameObject& ground = scene.createObject("ground");
        ground.transform().setPosition({0.0f, -0.5f, 1000.0f});
        ground.addComponent<BoxCollider>(glm::vec3(200.0f, 1.0f, 2200.0f));
        TrafficRoad r;
        for (float z = 0.0f; z <= 2000.0f; z += 100.0f) r.points.push_back({0.0f, 0.0f, z});
        r.width = 8.0f;
        roads.roads.push_back(r);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(0.02);
            runtime.frame();
        }
    }
    GameObject& truckAt(const glm::vec3& p, float mass) {
        GameObject& t = scene.createObject("truck");
        t.setTag("Player");
        t.transform().setPosition(p);
        GameObject& box = scene.createObject("chassis", &t);
        box.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
        box.addComponent<BoxCollider>(glm::vec3(2.5f, 2.0f, 7.0f));
        t.addComponent<RigidBody>().setMass(mass);
        return t;
    }

    ManualClock clock;
    Runtime runtime;
    Scene& scene;
    TrafficRoads roads;
    BoxCar car;
};

TEST_F(Service, PooledCarsRunTheirHooksEachTimeTheyComeIntoPlayAndRideTheirLanes) {
    GameObject& centre = scene.createObject("centre");
    centre.transform().setPosition({0.0f, 0.0f, 1000.0f});
    TrafficService& traffic = TrafficService::of(scene);
    TrafficService::Start how;
    how.centre = &centre;
    how.count = 6;
    how.pool = {&car};
    traffic.start(roads, how);
    ASSERT_EQ(traffic.cars().size(), 6u);
    for (GameObject* c : traffic.cars()) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->getComponent<PlayCounter>()->enabled, 0) << "no hook before the car is in play";
    }
    steps(500);
    ASSERT_EQ(traffic.system()->activeCount(), 6);
    for (std::size_t i = 0; i < traffic.cars().size(); ++i) {
        const GameObject& c = *traffic.cars()[i];
        const auto& sim = traffic.system()->cars()[i];
        ASSERT_TRUE(c.activeInHierarchy());
        // The body follows the lane: on the road, level, where the traffic says.
        EXPECT_NEAR(c.transform().position().x, sim.position.x, 0.05f);
        EXPECT_NEAR(c.transform().position().z, sim.position.z, 0.5f);
        EXPECT_NEAR(c.transform().position().y, 0.0f, 0.05f);
    }
    // Moving the centre far away takes every car out of play and brings new ones in.
    centre.transform().setPosition({0.0f, 0.0f, 300.0f});
    steps(50);
    int enabled = 0, disabled = 0;
    for (GameObject* c : traffic.cars()) {
        enabled += c->getComponent<PlayCounter>()->enabled;
        disabled += c->getComponent<PlayCounter>()->disabled;
    }
    EXPECT_GE(disabled, 6);
    EXPECT_EQ(enabled - disabled, traffic.system()->activeCount());
}

TEST_F(Service, ATruckThatHitsACarKnocksItLooseMeetsItsMassAndTheCarLeavesPlayLater) {
    TrafficRoads oneWay;
    TrafficRoad r = roads.roads.front();
    r.oneWay = true;
    r.width = 4.0f;
    oneWay.roads.push_back(r);
    GameObject& centre = scene.createObject("centre");
    centre.transform().setPosition({0.0f, 0.0f, 1000.0f});
    TrafficService& traffic = TrafficService::of(scene);
    TrafficService::Start how;
    how.centre = &centre;
    how.count = 1;
    how.pool = {&car};
    how.distanceToRemove = 1e5f;
    traffic.start(oneWay, how);
    ASSERT_TRUE(traffic.system()->place(0, 0, 1000.0f, 0.0f));
    traffic.system()->setDesiredFactor(0, 0.0f);  // it stands in its lane
    steps(5);
    // A 9 t truck at 8 m/s drives into the standing car's back (gliding: no gravity, no friction
    // with the ground until it is over).
    PhysicsWorld::of(scene).setGravity({0.0f, 0.0f, 0.0f});
    GameObject& truck = truckAt({0.0f, 0.05f, 985.0f}, 9000.0f);
    auto& body = *truck.getComponent<RigidBody>();
    steps(1);
    body.setVelocity({0.0f, 0.0f, 8.0f});
    float slowest = 8.0f;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        slowest = std::min(slowest, body.velocity().z);
    }
    EXPECT_EQ(traffic.hits(), 1);
    EXPECT_TRUE(traffic.system()->cars()[0].loose);
    // Momentum shared with 1.2 t: the truck goes on at about 9 / 10.2 of its speed, not to a stop.
    EXPECT_GT(slowest, 4.0f);
    GameObject& hit = *traffic.cars()[0];
    EXPECT_GT(hit.transform().position().z, 1003.0f) << "the car was pushed";
    PhysicsWorld::of(scene).setGravity({0.0f, -9.81f, 0.0f});
    // It stays where it came to rest for a while, then leaves play (and may come back elsewhere).
    steps(static_cast<int>((TrafficService::kLooseLife - 3.0f) / 0.02f));
    EXPECT_TRUE(traffic.system()->cars()[0].loose);
    EXPECT_EQ(hit.getComponent<PlayCounter>()->disabled, 0);
    steps(static_cast<int>(5.0f / 0.02f));
    EXPECT_EQ(hit.getComponent<PlayCounter>()->disabled, 1);
    EXPECT_FALSE(traffic.system()->cars()[0].loose);
}

TEST_F(Service, ClearAreaTakesOutEveryCarWithinTheRadiusAndTheRigIsAnObstacle) {
    GameObject& truck = truckAt({2.0f, 0.05f, 1000.0f}, 9000.0f);
    TrafficService& traffic = TrafficService::of(scene);
    TrafficService::Start how;
    how.centre = &truck;
    how.count = 8;
    how.pool = {&car};
    traffic.start(roads, how);
    steps(1500);  // 30 s: cars come up to the standing truck from behind and queue
    EXPECT_EQ(traffic.hits(), 0);
    int near = 0;
    for (const auto& c : traffic.system()->cars()) near += c.active && glm::length(c.position - glm::vec3(2, 0, 1000)) < 100.0f;
    ASSERT_GT(near, 0);
    traffic.clearArea({2.0f, 0.0f, 1000.0f}, 100.0f);
    for (std::size_t i = 0; i < traffic.cars().size(); ++i)
        if (traffic.cars()[i]->activeSelf()) {
            EXPECT_GT(glm::length(traffic.cars()[i]->transform().position() - glm::vec3(2, 0, 1000)), 100.0f);
        }
}

}  // namespace
}  // namespace bh::test
