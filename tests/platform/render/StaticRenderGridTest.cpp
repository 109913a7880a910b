/*
 * Checks a spatial grid of renderers against a brute-force pass over the same objects. The fixture
 * scatters spheres from a fixed seed, puts each into the grid and keeps its own list of them, so a
 * test can work out the expected set itself. Queries take a frustum built from a pose and hand
 * entries to a callback. The tests compare what arrives with the list: exactly for plain queries,
 * as a lower bound when small things may be skipped, and again after removal and reinsertion.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticRenderGrid.h"

namespace bh {
namespace {

// Renderers scattered over 600 m × 600 m of ground and up a hillside, small stones to hills,
// some straddling the cell lines; each with the sphere the grid is told.
class StaticGrid : public ::testing::Test {
public:
    struct Pose {
        const char* name;
        glm::vec3 eye;
        glm::vec3 target;
        float fov;
        float far;
    };

protected:
    struct Placed {
        std::unique_ptr<MeshRenderer> renderer = std::make_unique<MeshRenderer>();
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };

    void SetUp() override {
        std::uint32_t seed = 12345u;
        // Linear congruential generator that relies on unsigned wraparound. Dropping the low 8
        // bits leaves 24, which a float holds exactly, so the result lies in [0, 1) and never
        // rounds up to 1. The fixed seed gives each test the same scene.
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 3000; ++i) {
            Placed p;
            p.center = {next() * 600.0f - 300.0f, next() * next() * 40.0f, next() * 600.0f - 300.0f};
            // Every 97th sphere is a big one of radius 30 to 90, the others run from 0.2 to 6.2.
            // The product of two draws favours small values, as it does for the height above.
            p.radius = i % 97 == 0 ? 30.0f + next() * 60.0f : 0.2f + next() * next() * 6.0f;
            placed.push_back(std::move(p));
        }
        for (Placed& p : placed)
            grid.insert(*p.renderer, glm::translate(glm::mat4(1.0f), p.center), p.center, p.radius);
    }

    // Also hands back the unit view direction, which the size test needs for depth. The up vector
    // is +y, so eye and target must not lie on one vertical line; poses that look down are
    // therefore shifted slightly sideways.
    static Frustum frustumOf(const Pose& pose, glm::vec3& forward) {
        forward = glm::normalize(pose.target - pose.eye);
        const glm::mat4 view = glm::lookAtLH(pose.eye, pose.target, glm::vec3(0, 1, 0));
        return Frustum(glm::perspectiveLH_NO(glm::radians(pose.fov), 16.0f / 9.0f, 0.3f, pose.far) * view);
    }

    // Declared before the grid, so the grid is destroyed first, while the renderers it was given
    // still exist.
    std::vector<Placed> placed;
    StaticRenderGrid grid;
};

const StaticGrid::Pose kPoses[] = {
    {"along the ground", {0, 2, -280}, {0, 2, 0}, 60, 700},
    {"short draw distance", {0, 2, -280}, {0, 2, 0}, 60, 60},
    {"diagonally from a corner", {290, 3, 290}, {0, 0, 0}, 50, 1000},
    {"straight down from high up", {10, 400, 10}, {10.5f, 0, 10}, 70, 1000},
    {"from outside, looking away", {0, 5, -400}, {0, 5, -800}, 60, 1000},
    {"a narrow mirror", {-100, 2, 50}, {-100, 2, -50}, 20, 300},
    {"tilted up at the hillside", {0, 0, 0}, {30, 40, 60}, 60, 500},
};

TEST_F(StaticGrid, AViewGetsExactlyTheRenderersABruteForceTestFinds) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        glm::vec3 forward;
        const Frustum frustum = frustumOf(pose, forward);
        std::set<const MeshRenderer*> expected, got;
        for (const Placed& p : placed)
            if (frustum.intersectsSphere(p.center, p.radius)) expected.insert(p.renderer.get());
        std::size_t visits = 0;
        const std::size_t skipped = grid.query(frustum, {}, [&](const StaticRenderGrid::Entry& e) {
            got.insert(e.renderer);
            ++visits;
        });
        EXPECT_EQ(got, expected);
        // The set swallows repeats, so only the separate count can reveal them.
        EXPECT_EQ(visits, got.size()) << "an entry was visited twice";
        // The return value counts the entries not handed to the callback, so both together must
        // make up the whole scene.
        EXPECT_EQ(skipped + visits, placed.size());
    }
}

TEST_F(StaticGrid, SkippingSmallCellsKeepsEveryRendererBigEnoughToDraw) {
    // The cells a small-object cull skips may hold only what the per-renderer test drops too.
    for (const float share : {0.002f, 0.01f, 0.05f}) {
        for (const Pose& pose : kPoses) {
            SCOPED_TRACE(pose.name);
            glm::vec3 forward;
            const Frustum frustum = frustumOf(pose, forward);
            const float tanHalf = std::tan(glm::radians(pose.fov) * 0.5f);
            const StaticRenderGrid::SmallCull small{pose.eye, forward, tanHalf, share};
            std::set<const MeshRenderer*> got;
            grid.query(frustum, small, [&](const StaticRenderGrid::Entry& e) { got.insert(e.renderer); });
            std::size_t bigEnough = 0;
            for (const Placed& p : placed) {
                if (!frustum.intersectsSphere(p.center, p.radius)) {
                    EXPECT_EQ(got.count(p.renderer.get()), 0u);
                    continue;
                }
                const float depth = glm::dot(p.center - pose.eye, forward);
                // Size is the radius as a share of half the view height at that depth. With a 60
                // degree view, radius 0.2 at depth 200 gives 0.2 / (200 × 0.577) = 0.0017, below
                // the 0.002 share. A sphere that reaches the eye's plane or lies behind it is
                // never too small, which also keeps the divisor positive.
                const bool tooSmall = depth > p.radius && p.radius / (depth * tanHalf) < share;
                if (tooSmall) continue;
                ++bigEnough;
                EXPECT_EQ(got.count(p.renderer.get()), 1u) << "share " << share << " at " << p.center.x << ", " << p.center.z;
            }
            // Not an equality: small renderers in a cell that is kept may still be handed out.
            EXPECT_GE(got.size(), bigEnough);
        }
    }
}

TEST_F(StaticGrid, ARemovedRendererIsNoLongerFoundAndTheRestStay) {
    // From 800 up, a 120 degree view reaches over 1300 to each side at ground level, so the whole
    // scene is in view and only removal can make a renderer go missing.
    const Pose everything{"everything", {0, 800, -1}, {0, 0, 0}, 120, 2000};
    glm::vec3 forward;
    const Frustum frustum = frustumOf(everything, forward);
    // Every third one leaves, in an order that empties slots in the middle of cells.
    std::set<const MeshRenderer*> kept;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (i % 3 == 1) EXPECT_TRUE(grid.remove(*placed[i].renderer));
        else kept.insert(placed[i].renderer.get());
    }
    EXPECT_FALSE(grid.remove(*placed[1].renderer)) << "a second removal finds nothing";
    std::set<const MeshRenderer*> got;
    grid.query(frustum, {}, [&](const StaticRenderGrid::Entry& e) { got.insert(e.renderer); });
    EXPECT_EQ(got, kept);
    EXPECT_EQ(grid.size(), kept.size());
    // Moved back in somewhere else: found there, once.
    Placed& back = placed[1];
    back.center = {0.0f, 0.0f, 0.0f};
    // The identity matrix matches the new centre at the origin.
    grid.insert(*back.renderer, glm::mat4(1.0f), back.center, 1.0f);
    std::size_t seen = 0;
    grid.query(frustum, {}, [&](const StaticRenderGrid::Entry& e) {
        if (e.renderer == back.renderer.get()) {
            ++seen;
            EXPECT_EQ(e.center, back.center);
        }
    });
    EXPECT_EQ(seen, 1u);
}

}  // namespace
}  // namespace bh
