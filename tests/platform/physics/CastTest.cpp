/*
 * Casts rays and spheres through worlds of boxes and checks what is hit first and where. Each test
 * places its boxes, steps the world, then casts. Layers, ignored bodies and triggers are chosen
 * through CastFilter, while the two large worlds check precision over long distances and lookup
 * among thousands of objects.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::test {
namespace {

using Casts = PhysicsFixture;

struct CastCase {
    const char* what;
    LayerMask mask;
    bool sphere;
    bool expectHit;
    // Also compared with the hit centre's z, which works because these casts start at z = 0.
    float expectedDistance;  // along +z from the origin
};

TEST_F(Casts, StopAtTheWallAndNeverHitLayerTwo) {
    // A wall on layer 0 with its face at z = 9.5; a post on layer 2 right in the way.
    box("wall", {0, 1, 10}, {6, 2, 1});
    // Its near face is at z = 4.5, so a ray that met it would report 4.5 and not the wall's 9.5.
    GameObject& post = box("post", {0, 1, 5}, {1, 2, 1});
    post.setLayer(kIgnoreCastsLayer);
    GameObject& sensor = box("sensor", {0, 1, 3}, {2, 2, 1}, 0.0f, true);
    (void)sensor;
    steps(1);

    const CastCase cases[] = {
        {"ray, every layer", kAllLayers, false, true, 9.5f},
        {"sphere, every layer: the centre stops a radius short", kAllLayers, true, true, 9.0f},
        {"ray, only layer 2", layerBit(kIgnoreCastsLayer), false, false, 0.0f},
        {"sphere, every layer but the wall's", kAllLayers & ~layerBit(0), true, false, 0.0f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        CastFilter filter;
        filter.layers = c.mask;
        const glm::vec3 origin{0, 1, 0};
        const bool found = c.sphere ? world.sphereCast(origin, 0.5f, {0, 0, 1}, 30.0f, hit, filter)
                                    : world.raycast(origin, {0, 0, 1}, 30.0f, hit, filter);
        ASSERT_EQ(found, c.expectHit);
        if (!found) continue;
        EXPECT_EQ(hit.object->name(), "wall");
        EXPECT_NEAR(hit.centre.z, c.expectedDistance, 0.02f);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 0.02f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(Casts, SkipIgnoredBodiesAndSeeTriggersOnlyWhenAsked) {
    GameObject& truck = box("truck", {0, 1, 0}, {2, 2, 4}, 1000.0f);
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    box("sensor", {0, 0.25f, 0}, {4, 0.5f, 6}, 0.0f, true);
    // Without gravity the truck stays put during the step, so the heights used below hold.
    world.setGravity({0, 0, 0});
    steps(1);
    RigidBody* own[] = {truck.getComponent<RigidBody>()};
    CastFilter wheels;
    wheels.ignore = own;
    RaycastHit hit;
    // The ray starts inside the truck, which spans y = 0 to 2, and has to pass out of it to reach
    // the ground's top at 0.
    ASSERT_TRUE(world.raycast({0, 1.5f, 0}, {0, -1, 0}, 5.0f, hit, wheels));
    EXPECT_EQ(hit.object->name(), "ground");
    EXPECT_EQ(hit.body, nullptr);

    CastFilter withTriggers = wheels;
    withTriggers.hitTriggers = true;
    // The sensor's top, at 0.25 + 0.25 = 0.5, is above the ground's, so it is met first.
    ASSERT_TRUE(world.raycast({0, 1.5f, 0}, {0, -1, 0}, 5.0f, hit, withTriggers));
    EXPECT_EQ(hit.object->name(), "sensor");

    ASSERT_TRUE(world.raycast({0, 5.0f, 0}, {0, -1, 0}, 5.0f, hit));
    EXPECT_EQ(hit.object->name(), "truck");
    EXPECT_EQ(hit.body, truck.getComponent<RigidBody>());
}

TEST_F(Casts, AreExactOnAGroundSlabKilometresWide) {
    box("ground", {0, -1, 0}, {3000, 2, 3000});
    GameObject& crate = box("crate", {700, 0.5f, -400}, {1, 1, 1}, 10.0f);
    (void)crate;
    steps(1);
    const glm::vec3 origins[] = {{0, 0.77f, 0}, {-596, 0.77f, 1200}, {1400, 3.0f, -1400}};
    for (const glm::vec3& o : origins) {
        RaycastHit hit;
        ASSERT_TRUE(world.raycast(o, {0, -1, 0}, 5.0f, hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
        // The batched form used by the wheels finds the same.
        const Ray rays[] = {{o, {0, -1, 0}, 5.0f}, {o + glm::vec3(1, 0, 0), {0, -1, 0}, 0.5f}};
        RaycastHit hits[2];
        bool found[2] = {};
        EXPECT_EQ(world.raycastAll(rays, hits, found), 1);
        EXPECT_TRUE(found[0]);
        EXPECT_NEAR(hits[0].distance, hit.distance, 1e-4f);
        // The second ray is 0.5 long and each origin is at least 0.77 above the slab, so it falls
        // short and the count above is 1.
        EXPECT_EQ(found[1], o.y < 0.5f);
    }
}

// Scenery comes row by row, and Bullet's tree of new objects is rebuilt balanced as it grows:
// every post of a fence of 2,200 is still where casts find it.
TEST_F(Casts, FindEveryPostOfAFenceOfThousands) {
    constexpr int kPosts = 2200;  // past the first rebuild, at 2048
    std::vector<GameObject*> posts;
    for (int i = 0; i < kPosts; ++i) posts.push_back(&box("post", {static_cast<float>(i) * 2.0f, 0.5f, 0}, {1, 1, 1}));
    steps(1);
    // Both ends of the fence, and the posts on either side of 1024 and 2048.
    for (const int i : {0, 1, 1023, 1024, 2047, 2048, kPosts - 1}) {
        SCOPED_TRACE(i);
        RaycastHit hit;
        ASSERT_TRUE(world.raycast({static_cast<float>(i) * 2.0f, 0.5f, -5}, {0, 0, 1}, 10.0f, hit));
        // The posts share one name, so the position, 2 apart along x, tells which one was hit.
        EXPECT_EQ(hit.collider->gameObject().transform().position(), posts[static_cast<std::size_t>(i)]->transform().position());
        EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
    }
}

}  // namespace
}  // namespace bh::test
