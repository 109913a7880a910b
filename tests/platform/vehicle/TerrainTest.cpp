// Rigs on a height-field terrain: the wheels stand on the surface that is drawn, on grades and
// cross slopes alike.
#include <cmath>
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

}  // namespace
}  // namespace bh::test
