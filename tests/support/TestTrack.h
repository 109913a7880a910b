#pragma once
// The test track the vehicle tests drive on: a large flat area, an 8° slope, a wall, and a
// loading bay with four sensor volumes. Built in code, as the ground of a fixture with the places
// the tests ask for; the content's test track scene is checked against it.

#include <array>

#include <glm/glm.hpp>

namespace bh {
class GameObject;
class Scene;
}  // namespace bh

namespace bh::test {

class TestTrack {
public:
    static TestTrack build(Scene& scene);

    static constexpr float kSlopeDegrees = 8.0f;
    glm::vec3 start{0.0f};  // on the flat, facing +z with 400 m clear ahead
    // A point on the slope's surface `metres` up from its foot, and the slope's uphill direction.
    glm::vec3 slopePoint(float metres) const;
    glm::vec3 slopeUphill() const;
    glm::vec3 wallFace{0.0f};  // middle of the wall's face, facing +z
    GameObject* wall = nullptr;
    glm::vec3 bayCentre{0.0f};
    std::array<GameObject*, 4> baySensors{};

private:
    glm::vec3 slopeFoot_{0.0f};
};

}  // namespace bh::test
