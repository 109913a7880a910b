#pragma once
// A runtime with a manual clock, the test track, and helpers to build rigs from the content's
// templates and drive them on it.

#include <functional>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RigBuilder.h"
#include "tests/support/TestTrack.h"
#include "tests/support/VehicleTemplates.h"

namespace bh::test {

class RigFixture : public ::testing::Test {
public:
    RigFixture() : runtime(clock), scene(runtime.createScene("track")), track(TestTrack::build(scene)) {}

    VehicleController& truck(int index, const glm::vec3& position, float yaw = 0.0f) {
        GameObject& o = makeTruck(index, position, yaw);
        return *o.getComponent<VehicleController>();
    }
    // Trailer `index` on its legs with its kingpin above `position`.
    TrailerVehicle& trailerOnLegs(int index, const glm::vec3& position, float yaw = 0.0f) {
        return *makeTrailer(index, position, yaw).getComponent<TrailerVehicle>();
    }
    // Truck `index` on the flat with a coupled trailer of `trailerKg`, engine running, settled.
    VehicleController& rig(int index, float trailerKg = 13500.0f, const glm::vec3& at = {}, float yaw = 0.0f) {
        VehicleController& t = truck(index, at == glm::vec3{} ? track.start : at, yaw);
        makeCoupledTrailer(t.gameObject(), 1, trailerKg);
        t.startEngine();
        t.shiftTo(1);
        step(1.0f);
        return t;
    }
    static TrailerVehicle* trailerOf(VehicleController& t) { return t.gameObject().getComponent<TrailerHitch>()->trailer(); }
    static TrailerHitch& hitchOf(VehicleController& t) { return *t.gameObject().getComponent<TrailerHitch>(); }

    // Steps whole physics steps for `seconds` of game time; `each` runs before every step and
    // may return false to stop early. Returns the seconds stepped.
    float step(float seconds, const std::function<bool()>& each = {}) {
        const int steps = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < steps; ++i) {
            if (each && !each()) return static_cast<float>(i) * 0.02f;
            clock.advance(0.02);
            runtime.frame();
        }
        return static_cast<float>(steps) * 0.02f;
    }

    ManualClock clock;
    Runtime runtime;
    Scene& scene;
    TestTrack track;

protected:
    // Where the rigs come from.
    virtual GameObject& makeTruck(int index, const glm::vec3& position, float yaw) {
        return RigBuilder::buildTruck(scene, index, position, yaw);
    }
    virtual GameObject& makeTrailer(int index, const glm::vec3& position, float yaw) {
        return RigBuilder::buildTrailer(scene, index, position, yaw);
    }
    virtual TrailerVehicle& makeCoupledTrailer(GameObject& truck, int index, float massKg) {
        return RigBuilder::buildCoupledTrailer(scene, truck, index, massKg);
    }
};

}  // namespace bh::test
