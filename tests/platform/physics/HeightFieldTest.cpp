#include <cmath>
#include <vector>

#include "platform/physics/HeightFieldCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::test {
namespace {

using HeightField = PhysicsFixture;

// Hills and hollows with slopes both ways, off the origin, so a wrong corner, axis or diagonal
// shows as decimetres.
HeightFieldCollider& bumpyField(Scene& scene, const glm::vec3& corner, int columns, int rows, float spacing) {
    std::vector<float> h(static_cast<std::size_t>(columns * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            h[static_cast<std::size_t>(r * columns + c)] =
                3.0f * std::sin(static_cast<float>(c) * 0.7f) + 0.4f * static_cast<float>(r) + (c * 7 + r * 3) % 5 * 0.3f;
    GameObject& o = scene.createObject("Terrain");
    o.transform().setPosition(corner);
    auto& field = o.addComponent<HeightFieldCollider>();
    field.setHeights(columns, rows, spacing, std::move(h));
    return field;
}

TEST_F(HeightField, RaysFindTheSurfaceWhereHeightAtSaysItIs) {
    const glm::vec3 corner{-120.0f, 4.0f, 35.0f};
    HeightFieldCollider& field = bumpyField(scene, corner, 23, 17, 4.0f);
    steps(1);
    int tested = 0;
    for (float x = 0.3f; x < 88.0f; x += 2.9f) {
        for (float z = 0.2f; z < 64.0f; z += 3.3f) {
            SCOPED_TRACE(::testing::Message() << "at " << x << ", " << z);
            RaycastHit hit;
            ASSERT_TRUE(world.raycast(corner + glm::vec3(x, 60.0f, z), {0, -1, 0}, 200.0f, hit));
            EXPECT_NEAR(hit.point.y - corner.y, field.heightAt(x, z), 0.002f);
            // On a cell's diagonal either triangle's normal is right.
            const float u = std::fmod(x, 4.0f) / 4.0f, v = std::fmod(z, 4.0f) / 4.0f;
            if (std::abs(u - v) > 0.01f) {
                EXPECT_LT(glm::distance(hit.normal, field.normalAt(x, z)), 0.002f);
            }
            EXPECT_EQ(hit.collider, &field);
            ++tested;
        }
    }
    EXPECT_GT(tested, 100);
    // Beyond the grid there is nothing to stand on.
    RaycastHit hit;
    EXPECT_FALSE(world.raycast(corner + glm::vec3(-3.0f, 60.0f, 10.0f), {0, -1, 0}, 200.0f, hit));
    EXPECT_FALSE(world.raycast(corner + glm::vec3(10.0f, 60.0f, 66.0f), {0, -1, 0}, 200.0f, hit));
}

TEST_F(HeightField, ABoxDroppedOnAFlatFieldComesToRestOnItsSurface) {
    // A field of one height only: Bullet still needs a box of some height to find it in.
    GameObject& o = scene.createObject("Flat");
    o.transform().setPosition({-30.0f, 1.0f, -30.0f});
    o.addComponent<HeightFieldCollider>().setHeights(12, 12, 5.0f, std::vector<float>(144, 2.0f));
    GameObject& b = box("crate", {-2.5f, 5.0f, -2.5f}, {1, 1, 1}, 100.0f);
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 3.5f, 0.01f);
}

}  // namespace
}  // namespace bh::test
