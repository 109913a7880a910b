// A trailer hitched to its truck by a joint from the first frame of the scene.
#include <limits>
#include <string>

#include "game/missions/trailerJoint.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Joint.h"
#include "tests/game/missions/CargoHarness.h"

namespace bh::test {
namespace {

// A truck and a trailer on a ground; the coupling point is on the truck, 0.5 m ahead of the
// trailer's nose.
std::string rig(const std::string& jointFields) {
    // jointFields is pasted between the braces of the component's fields, so it has to be a
    // comma-separated list of members without braces of its own. The ground's top is at y 0: the
    // truck's box rests on it, and the trailer's box starts 0.2 m above it.
    return R"({"name": "rig", "objects": [
        {"name": "Ground", "transform": {"position": [0, -1, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [200, 2, 200]}}]},
        {"name": "Truck", "transform": {"position": [0, 1, 4]},
         "components": [{"type": "RigidBody", "fields": {"mass": 9000}},
                        {"type": "BoxCollider", "fields": {"size": [2.5, 2, 6]}}],
         "children": [{"name": "Hitch", "transform": {"position": [0, 0.5, -2]}}]},
        {"name": "Trailer", "transform": {"position": [0, 1.2, -4]},
         "components": [{"type": "RigidBody", "fields": {"mass": 6000}},
                        {"type": "BoxCollider", "fields": {"size": [2.5, 2, 10]}},
                        {"type": "trailerJoint", "fields": {)" +
           jointFields + R"(}}]}
    ]})";
}

// One set of component fields with the joint settings it should produce. Only angularZ, breakForce
// and the outcome of the jerk vary; the other settings are the same for each case.
struct JointCase {
    const char* what;
    std::string fields;
    int angularZ;
    float breakForce;
    bool holds;  // when the truck jerks the trailer to 3 m/s in one step
};

TEST(trailerJoint, TheJointIsMadeAtStartWithTheCouplingPointAsAnchor) {
    const float inf = std::numeric_limits<float>::infinity();
    // useHingeJoint changes just the angular z motion, from 2 to 0. Without a breakForce field the
    // limit is infinite, so the joint can't break.
    const JointCase cases[] = {
        {"the defaults", R"("Truck": "/Truck", "attachmentPoint": "/Truck/Hitch")", 2, inf, true},
        {"a hinge", R"("Truck": "/Truck", "attachmentPoint": "/Truck/Hitch", "useHingeJoint": true)", 0, inf, true},
        {"a finite break force", R"("Truck": "/Truck", "attachmentPoint": "/Truck/Hitch", "breakForce": 250000)", 2,
         250000.0f, false},
    };
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.what);
        CargoHarness h;
        ASSERT_EQ(h.load(rig(c.fields)), "");
        h.frame();
        auto& tj = h.get<trailerJoint>("/Trailer");
        ASSERT_TRUE(tj.attached);
        ASSERT_NE(tj.joint, nullptr);
        EXPECT_EQ(tj.joint, h.object("/Trailer").getComponent<ConfigurableJoint>());
        const ConfigurableJoint& j = *tj.joint;
        EXPECT_EQ(j.connectedBody, &h.get<RigidBody>("/Truck"));
        // The hitch is at (0, 1.5, 2) in the world, the truck's position plus the child's offset.
        // Less the trailer's (0, 1.2, -4) that gives (0, 0.3, 6).
        EXPECT_NEAR(glm::distance(j.anchor, glm::vec3(0.0f, 0.3f, 6.0f)), 0.0f, 1e-4f);  // trailer space
        EXPECT_EQ(j.xMotion, 0);
        EXPECT_EQ(j.yMotion, 0);
        EXPECT_EQ(j.zMotion, 0);
        EXPECT_EQ(j.angularXMotion, 2);
        EXPECT_EQ(j.angularYMotion, 2);
        EXPECT_EQ(j.angularZMotion, c.angularZ);
        EXPECT_TRUE(j.enableCollision);
        EXPECT_EQ(j.breakForce, c.breakForce);

        // The trailer follows the truck by the coupling point, unless the jerk breaks the joint.
        h.frame();
        ASSERT_NE(j.joint(), nullptr);
        EXPECT_TRUE(j.joint()->isActive());
        for (int i = 0; i < 50; ++i) {
            // Set again before each frame, so that neither friction nor the trailer's drag slows
            // the truck. The first time is the jerk: bringing the trailer's mass of 6000 to 3 m/s
            // takes an impulse of 18000, which a force of 250000 needs 0.072 s to deliver.
            h.get<RigidBody>("/Truck").setVelocity({0.0f, 0.0f, 3.0f});
            h.frame();
        }
        EXPECT_EQ(j.isBroken(), !c.holds);
        if (c.holds) {
            // The trailer started at z -4, so it must have been pulled more than 2 m forward, with
            // the two anchor points still less than 5 cm apart.
            EXPECT_GT(h.object("/Trailer").transform().position().z, -2.0f);
            EXPECT_LT(j.joint()->anchorError(), 0.05f);
        }
        EXPECT_TRUE(tj.attached);  // never taken back by code
    }
}

TEST(trailerJoint, WithoutATruckBodyNoJointIsMade) {
    // The first two cases share a message: a missing Truck and a Truck that names an object
    // without a RigidBody (the hitch point) are treated alike. The third has a valid truck but no
    // coupling point.
    const std::pair<const char*, const char*> cases[] = {
        {R"("attachmentPoint": "/Truck/Hitch")", "trailerJoint on /Trailer: Truck has no RigidBody"},
        {R"("Truck": "/Truck/Hitch", "attachmentPoint": "/Truck/Hitch")", "trailerJoint on /Trailer: Truck has no RigidBody"},
        {R"("Truck": "/Truck")", "trailerJoint on /Trailer: no attachmentPoint"},
    };
    for (const auto& [fields, line] : cases) {
        SCOPED_TRACE(fields);
        CargoHarness h;
        ASSERT_EQ(h.load(rig(fields)), "");
        h.frame();
        // The second frame shows that no joint turns up later and that the message is still the
        // last line of the log.
        h.frame();
        EXPECT_FALSE(h.get<trailerJoint>("/Trailer").attached);
        EXPECT_EQ(h.object("/Trailer").getComponent<ConfigurableJoint>(), nullptr);
        EXPECT_EQ(h.runtime.log().lines().back(), line);
    }
}

}  // namespace
}  // namespace bh::test
