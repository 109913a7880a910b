#include "tests/support/TestTrack.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace bh::test {

namespace {

GameObject& block(Scene& scene, const char* name, const glm::vec3& centre, const glm::vec3& size,
                  float pitchDegrees = 0.0f) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(centre);
    o.transform().setEulerAngles({pitchDegrees < 0.0f ? 360.0f + pitchDegrees : pitchDegrees, 0.0f, 0.0f});
    o.addComponent<BoxCollider>(size);
    return o;
}

}  // namespace

TestTrack TestTrack::build(Scene& scene) {
    TestTrack t;
    // 3 km square of flat ground, its surface at y = 0.
    block(scene, "Ground", {0.0f, -1.0f, 0.0f}, {3000.0f, 2.0f, 3000.0f});
    t.start = {0.0f, 0.0f, -600.0f};

    // The slope rises towards +z from its foot at (600, 0, 0); its lower half is under the ground.
    const float a = glm::radians(kSlopeDegrees);
    t.slopeFoot_ = {600.0f, 0.0f, 0.0f};
    const glm::vec3 boxUp{0.0f, std::cos(a), -std::sin(a)};
    block(scene, "Slope", t.slopeFoot_ - boxUp * 1.0f, {60.0f, 2.0f, 400.0f}, -kSlopeDegrees);

    // A wall across the way at the far end of the straight.
    GameObject& wall = block(scene, "Wall", {0.0f, 2.0f, -800.0f}, {60.0f, 4.0f, 2.0f});
    wall.setTag("Wall");
    t.wall = &wall;
    t.wallFace = {0.0f, 2.0f, -799.0f};

    // The loading bay: four sensors at its corners, tall enough to reach a trailer's body.
    t.bayCentre = {-300.0f, 0.0f, 0.0f};
    const glm::vec2 corners[4] = {{-1.0f, 6.0f}, {1.0f, 6.0f}, {-1.0f, -6.0f}, {1.0f, -6.0f}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "BaySensor" + std::to_string(i + 1);
        GameObject& s = scene.createObject(name);
        s.setTag("BaySensor");
        s.transform().setPosition(t.bayCentre + glm::vec3(corners[i].x, 2.0f, corners[i].y));
        s.addComponent<BoxCollider>(glm::vec3(0.6f, 4.0f, 0.6f)).setTrigger(true);
        t.baySensors[static_cast<std::size_t>(i)] = &s;
    }
    return t;
}

glm::vec3 TestTrack::slopeUphill() const {
    const float a = glm::radians(kSlopeDegrees);
    return {0.0f, std::sin(a), std::cos(a)};
}

glm::vec3 TestTrack::slopePoint(float metres) const { return slopeFoot_ + slopeUphill() * metres; }

}  // namespace bh::test
