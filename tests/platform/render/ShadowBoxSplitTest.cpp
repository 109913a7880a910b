#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/ShadowBoxSplit.h"

namespace bh {
namespace {

// Ground of 1 m cells over x and z from -20 to 20, seen straight down by a sun whose box spans
// x and z from -5 to 5 (map x = x / 10 + 0.5, map y = z / 10 + 0.5).
class ShadowBoxSplitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<MeshVertex> v;
        std::vector<std::uint32_t> idx;
        for (int z = -20; z < 20; ++z)
            for (int x = -20; x < 20; ++x) {
                const auto base = static_cast<std::uint32_t>(v.size());
                for (const glm::vec2 c : {glm::vec2(x, z), glm::vec2(x + 1, z), glm::vec2(x + 1, z + 1), glm::vec2(x, z + 1)})
                    v.push_back({{c.x, 0.0f, c.y}, {0, 1, 0}, {0, 0}});
                idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        ground.addSubmesh(v, idx);
        box.toMap = glm::mat4(0.0f);
        box.toMap[0][0] = 0.1f;  // x to map x
        box.toMap[2][1] = 0.1f;  // z to map y
        box.toMap[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
        box.low = {0, 0, 0};
        box.high = {1, 1, 1};
        box.margin = 0.01f;
    }
    // Whether the map point of a world point lies in the box (as the shaders test it).
    bool inBox(const glm::vec3& p) const {
        const glm::vec3 m = glm::vec3(box.toMap * glm::vec4(p, 1.0f));
        return m.x >= box.low.x && m.y >= box.low.y && m.x <= box.high.x && m.y <= box.high.y && m.z <= box.high.z;
    }
    glm::vec3 corner(std::uint32_t index) const { return ground.vertices()[index].position; }
    ShadowReach split() { return splitAtShadowBox(ground, ground.submeshes()[0], model, box, inside, outside); }

    Mesh ground{"ground"};
    ShadowBox box;
    glm::mat4 model{1.0f};
    std::vector<std::uint32_t> inside, outside;
};

TEST_F(ShadowBoxSplitTest, OnlyTrianglesWhollyOutsideTheBoxAreDrawnWithoutItsShadows) {
    EXPECT_EQ(split(), ShadowReach::Some);
    EXPECT_EQ(inside.size() + outside.size(), ground.indices().size());
    // Every triangle with a point in the box takes its shadows; the box is 10 × 10 cells.
    for (std::size_t i = 0; i < outside.size(); i += 3) {
        const glm::vec3 a = corner(outside[i]), b = corner(outside[i + 1]), c = corner(outside[i + 2]);
        for (const glm::vec3& p : {a, b, c, (a + b + c) / 3.0f, (a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f})
            EXPECT_FALSE(inBox(p)) << p.x << "," << p.z;
    }
    EXPECT_GE(inside.size() / 3, 10u * 10u * 2u);
    EXPECT_LE(inside.size() / 3, 12u * 12u * 2u);
}

TEST_F(ShadowBoxSplitTest, FollowsThePlacingOfTheSurface) {
    model[3] = glm::vec4(30.0f, 0.0f, 0.0f, 1.0f);  // moved past the box: nothing of it is in
    EXPECT_EQ(split(), ShadowReach::None);
    EXPECT_TRUE(inside.empty());
    EXPECT_TRUE(outside.empty());
    model[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    model[0][0] = model[2][2] = 0.1f;  // shrunk into the box: all of it is in
    EXPECT_EQ(split(), ShadowReach::All);
}

TEST_F(ShadowBoxSplitTest, InTheBoxOnlyWhatLiesUnderACasterTakesTheShadowLookups) {
    // A 1 m cube standing at x 2, z -3: seen from above it darkens only the cells around it.
    Bounds cube{{-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
    glm::mat4 at(1.0f);
    at[3] = glm::vec4(2.0f, 0.0f, -3.0f, 1.0f);
    box.addCaster(cube, at);
    EXPECT_EQ(split(), ShadowReach::Some);
    EXPECT_EQ(inside.size() + outside.size(), ground.indices().size());
    ASSERT_FALSE(inside.empty());
    EXPECT_LE(inside.size() / 3, 4u * 4u * 2u);
    for (std::size_t i = 0; i < inside.size(); i += 3) {
        const glm::vec3 centre = (corner(inside[i]) + corner(inside[i + 1]) + corner(inside[i + 2])) / 3.0f;
        EXPECT_LT(glm::distance(glm::vec2(centre.x, centre.z), glm::vec2(2.0f, -3.0f)), 2.5f);
    }
    // The triangles under the cube itself are among them.
    bool under = false;
    for (std::size_t i = 0; i < inside.size(); i += 3) {
        const glm::vec3 a = corner(inside[i]);
        under = under || (a.x >= 1.0f && a.x <= 3.0f && a.z >= -4.0f && a.z <= -2.0f);
    }
    EXPECT_TRUE(under);
}

TEST_F(ShadowBoxSplitTest, ACasterOutsideTheBoxMarksNothing) {
    glm::mat4 far(1.0f);
    far[3] = glm::vec4(15.0f, 0.0f, 15.0f, 1.0f);
    box.addCaster({{-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}, far);
    EXPECT_EQ(split(), ShadowReach::None) << "in the box no cell holds a caster: every pixel there is lit in full";
}

}  // namespace
}  // namespace bh
