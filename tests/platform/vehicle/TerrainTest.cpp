// Rigs on a height-field terrain: the wheels stand on the surface that is drawn, on grades and
// cross slopes alike.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/HeightFieldCollider.h"
#include "tests/platform/vehicle/RigFixture.h"

namespace bh::test {
namespace {

using Terrain = RigFixture;

// A hillside beside the test track, well above its flat ground: rising 6 % along +z with a
// swell of its own, and falling and rising across in long waves.
HeightFieldCollider& hillside(Scene& scene, const glm::vec3& corner) {
    const int columns = 81, rows = 121;
    const float spacing = 2.0f;
    std::vector<float> h(static_cast<std::size_t>(columns * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const float x = static_cast<float>(c) * spacing, z = static_cast<float>(r) * spacing;
            h[static_cast<std::size_t>(r * columns + c)] = 0.06f * z + 0.5f * std::sin(z / 15.0f) + 0.8f * std::sin(x / 12.0f);
        }
    GameObject& o = scene.createObject("Hillside");
    o.transform().setPosition(corner);
    auto& field = o.addComponent<HeightFieldCollider>();
    field.setHeights(columns, rows, spacing, std::move(h));
    return field;
}

TEST_F(Terrain, EveryWheelOfAParkedTruckStandsOnTheSlopeItIsParkedOn) {
    const glm::vec3 corner{-1400.0f, 2.0f, -200.0f};
    const HeightFieldCollider& field = hillside(scene, corner);
    struct Spot {
        const char* what;
        glm::vec2 at;  // x, z on the field
        float yaw;
    };
    const Spot spots[] = {
        {"facing uphill", {40.0f, 120.0f}, 0.0f},
        {"facing downhill on a cross slope", {100.0f, 60.0f}, 180.0f},
        {"across the grade", {130.0f, 170.0f}, 90.0f},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        const glm::vec3 at = corner + glm::vec3(s.at.x, field.heightAt(s.at.x, s.at.y) + 1.0f, s.at.y);
        VehicleController& t = truck(0, at, s.yaw);
        t.input().handbrake = 1.0f;
        step(4.0f);
        ASSERT_EQ(t.wheelsInContact(), t.wheelCount());
        for (const VehicleAxle* a : t.axles()) {
            for (const RayWheel& w : a->wheels()) {
                const glm::vec3 hub = t.transform().transformPoint(w.pose().localPosition);
                const glm::vec3 local = hub - corner;
                const glm::vec3 ground = corner + glm::vec3(local.x, field.heightAt(local.x, local.z), local.z);
                // The tyre's rim over the surface, along the surface's normal.
                const float gap = glm::dot(hub - ground, field.normalAt(local.x, local.z)) - a->wheelRadius;
                EXPECT_NEAR(gap, 0.0f, 0.02f);
            }
        }
    }
}

// The steepest grade the roads of world 1 climb: its map refuses anything past 8 %, and its
// steepest road, up to the quarry, rises 7.5 %.
constexpr float kSteepestGrade = 0.075f;

// A road-wide ramp beside the track: 60 m level, then 300 m at the grade, then level again.
struct Ramp {
    glm::vec3 corner{-1400.0f, 0.5f, -300.0f};
    HeightFieldCollider* field = nullptr;
    float foot = 60.0f, top = 360.0f;  // m along +z from the corner
    glm::vec3 at(float z) const {
        return corner + glm::vec3(40.0f, field->heightAt(40.0f, z), z);
    }
};

Ramp ramp(Scene& scene) {
    Ramp r;
    const int columns = 41, rows = 201;
    const float spacing = 2.0f;
    std::vector<float> h(static_cast<std::size_t>(columns * rows));
    for (int row = 0; row < rows; ++row) {
        const float z = static_cast<float>(row) * spacing;
        const float y = std::clamp(z - r.foot, 0.0f, r.top - r.foot) * kSteepestGrade;
        for (int c = 0; c < columns; ++c) h[static_cast<std::size_t>(row * columns + c)] = y;
    }
    GameObject& o = scene.createObject("Ramp");
    o.transform().setPosition(r.corner);
    r.field = &o.addComponent<HeightFieldCollider>();
    r.field->setHeights(columns, rows, spacing, std::move(h));
    return r;
}

TEST_F(Terrain, TheLoadedTruckClimbsTheSteepestGradeOfWorldOneInAForwardGearWithoutStalling) {
    const Ramp r = ramp(scene);
    VehicleController& t = rig(0, 13500.0f, r.at(32.0f) + glm::vec3(0, 0.5f, 0));
    ASSERT_TRUE(t.engineRunning());
    t.input().throttle = 1.0f;
    bool stalled = false, outOfGear = false;
    float slowest = 1e9f;
    const float took = step(180.0f, [&] {
        const float z = t.transform().position().z - r.corner.z;
        stalled = stalled || !t.engineRunning();
        outOfGear = outOfGear || t.currentGear() <= 0;
        if (z > r.foot + 30.0f) slowest = std::min(slowest, t.forwardSpeed());
        return z < r.top;
    });
    EXPECT_LT(took, 180.0f) << "never reached the top";
    std::printf("climbed in %.1f s, slowest %.1f km/h\n", static_cast<double>(took), static_cast<double>(slowest * 3.6f));
    EXPECT_FALSE(stalled);
    EXPECT_FALSE(outOfGear);
    // Under way up the grade it keeps going: it never rolls back or comes to a stop.
    EXPECT_GT(slowest, 3.0f);
}

TEST_F(Terrain, TheLoadedRigHoldsOnTheSteepestGradeWithTheHandbrakeAlone) {
    const Ramp r = ramp(scene);
    struct Case {
        const char* what;
        float z;    // where the truck stands, m along the ramp
        float yaw;  // 0 faces uphill
    };
    const Case cases[] = {{"facing uphill", 200.0f, 0.0f}, {"facing downhill", 200.0f, 180.0f}};
    float lane = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleController& t = rig(0, 13500.0f, r.at(c.z) + glm::vec3(lane, 0.5f, 0), c.yaw);
        lane += 16.0f;
        t.input().throttle = 0.0f;
        t.input().brake = 0.0f;
        t.input().handbrake = 1.0f;
        step(3.0f);
        const glm::vec3 from = t.transform().position();
        step(30.0f);
        EXPECT_LT(glm::distance(t.transform().position(), from), 0.01f);
        EXPECT_EQ(t.wheelsInContact(), t.wheelCount());
    }
}

}  // namespace
}  // namespace bh::test
