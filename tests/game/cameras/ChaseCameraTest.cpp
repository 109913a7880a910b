/*
 * Steps a chase camera through simulated frames and checks where it comes to rest, which way it
 * looks and how far touch and wheel input can move it. The fixture builds one truck and one
 * camera; a test changes a field, the truck's pose or the injected input, runs frames, and then
 * reads the camera's transform and its orbit state. The wall test leaves the fixture's scene alone
 * and builds a runtime and a scene of its own for each case. Table tests that stay on the fixture
 * carry state from case to case, so they set their starting values again.
 */
#include <cmath>
#include <vector>

#include "CameraFixture.h"
#include "game/cameras/CameraCol.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"

namespace bh::test {
namespace {

// A truck at (0, 0, 0) heading +z; the chase camera sits behind it, looking along the heading.
class ChaseCamera : public CameraTest {
protected:
    // This body runs after the member initialisers below, so both references are valid here, and
    // the target is set before a test steps its first frame.
    ChaseCamera() {
        chase.target = &truck;
        chase.targetOffset = {0.0f, 1.0f, 0.0f};
    }
    // The offset is added along the world axes without turning it by the truck's rotation. That
    // holds here because the offset is vertical and the truck only yaws.
    glm::vec3 pivot() const { return truck.transform().position() + chase.targetOffset; }

    // Declaration order matters: lens and chase are components of cam, so cam has to be
    // initialised before them.
    GameObject& truck = scene.createObject("Truck");
    GameObject& cam = scene.createObject("ChaseCamera");
    Camera& lens = cam.addComponent<Camera>();
    CameraCol& chase = cam.addComponent<CameraCol>();
};

TEST_F(ChaseCamera, WithNothingBehindItSitsAtTheOrbitDistanceLessTheNearClip) {
    frame();
    frame();
    EXPECT_FLOAT_EQ(chase.m_orbitDistance, 10.0f);
    // Heading +z puts the camera on the -z side of the pivot, at the pivot's height. It stops one
    // near clip short of the full orbit distance.
    expectVec(cam.transform().position(), pivot() + glm::vec3(0.0f, 0.0f, -(10.0f - lens.nearClip())), 1e-4f,
              "behind the truck");
    expectVec(cam.transform().forward(), {0.0f, 0.0f, 1.0f}, 1e-5f, "looking along the heading");
}

struct WallCase {
    const char* what;
    int layer;
    int mask;
    bool pulledIn;
};

TEST_F(ChaseCamera, AWallBetweenTruckAndCameraPullsItInToTheHit) {
    // Every layer bit but the ignore-casts one. The second case passes -1 instead, which includes
    // that bit, so it shows that the layer is skipped even when the mask names it.
    const int everything = ~(1 << kIgnoreCastsLayer);
    const std::vector<WallCase> cases = {
        {"a wall on the default layer", 0, everything, true},
        {"a wall on the ignore-casts layer", kIgnoreCastsLayer, -1, false},
        {"a wall on a layer the mask leaves out", 5, ~(1 << 5), false},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene per case: walls must not pile up.
        ManualClock caseClock;
        Runtime caseRuntime{caseClock};
        Scene& s = caseRuntime.createScene("wall");
        GameObject& t = s.createObject("Truck");
        GameObject& w = s.createObject("Wall");
        w.setLayer(c.layer);
        w.transform().setPosition({0.0f, 1.0f, -4.0f});
        // The box is centred at z = -4 and 0.2 thick, so it reaches 0.1 to either side. At 20 by
        // 20 its edges are far from the line between pivot and camera.
        w.addComponent<BoxCollider>(glm::vec3{20.0f, 20.0f, 0.2f});
        GameObject& camObject = s.createObject("ChaseCamera");
        Camera& camera = camObject.addComponent<Camera>();
        auto& col = camObject.addComponent<CameraCol>();
        col.target = &t;
        col.targetOffset = {0.0f, 1.0f, 0.0f};
        col.collisionMask = c.mask;
        for (int i = 0; i < 3; ++i) stepFrame(caseClock, caseRuntime, kFrame);
        // Half the height of the near plane plus a margin of 0.05. With a near clip of 0.3 and a
        // 60 degree view, for example, this is 0.3 * 0.577 + 0.05 = 0.223, so a pulled-in camera
        // would rest at z = -3.677.
        const float radius = camera.nearClip() * std::tan(glm::radians(camera.fieldOfView()) * 0.5f) + 0.05f;
        // The wall's near face is at z = -3.9; the sphere's centre stops a radius short of it.
        const float expected = c.pulledIn ? 3.9f - radius : 10.0f - camera.nearClip();
        const glm::vec3 p = camObject.transform().position();
        EXPECT_NEAR(p.z, -expected, 0.01f);
        EXPECT_NEAR(p.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    }
}

TEST_F(ChaseCamera, WithoutCollisionsItOnlyTurns) {
    // With collisions off the position set by the test has to survive the frames, while the
    // rotation is still driven towards the truck's heading.
    chase.cameraCollisions = false;
    cam.transform().setPosition({3.0f, 4.0f, 5.0f});
    frame();
    frame();
    expectVec(cam.transform().position(), {3.0f, 4.0f, 5.0f}, 1e-6f, "kept its place");
    expectVec(cam.transform().forward(), {0.0f, 0.0f, 1.0f}, 1e-5f, "but turned");
}

struct ClampCase {
    const char* what;
    float startDistance;
    glm::vec2 finger0Step;  // pixels per frame
    glm::vec2 finger1Step;
    bool twoFingers;
    float expectedDistance;
    float expectedOrbitY;
};

// The steps overshoot on purpose. Twenty drags of 60 pixels make 1200 pixels, which must stop at
// 80 or -20 degrees; the pinch brings the fingers from 400 to 80 pixels apart and may add only 1
// to the distance of 49.
TEST_F(ChaseCamera, DistanceAndVerticalAngleStayWithinTheirLimits) {
    const std::vector<ClampCase> cases = {
        {"a spread at the closest distance", 5.0f, {-8.0f, 0.0f}, {8.0f, 0.0f}, true, 5.0f, 0.0f},
        {"a pinch at the farthest distance", 49.0f, {8.0f, 0.0f}, {-8.0f, 0.0f}, true, 50.0f, 0.0f},
        {"a long drag up", 10.0f, {0.0f, -60.0f}, {}, false, 10.0f, 80.0f},
        {"a long drag down", 10.0f, {0.0f, 60.0f}, {}, false, 10.0f, -20.0f},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one camera, so distance and angle are put back before the fingers go
        // down.
        chase.distance = c.startDistance;
        chase.m_orbitY = 0.0f;
        glm::vec2 a{300.0f, 300.0f};
        glm::vec2 b{700.0f, 300.0f};
        down(0, a);
        if (c.twoFingers) down(1, b);
        // The touch gets a frame at its starting point before it moves.
        frame();
        for (int i = 0; i < 20; ++i) {
            a += c.finger0Step;
            b += c.finger1Step;
            move(0, a);
            if (c.twoFingers) move(1, b);
            frame();
        }
        // Fingers are lifted in the same pattern as they went down; one left down would turn the
        // next case's drag into a two-finger gesture.
        up(0, a);
        if (c.twoFingers) up(1, b);
        frame();
        EXPECT_FLOAT_EQ(chase.distance, c.expectedDistance);
        EXPECT_FLOAT_EQ(chase.m_orbitY, c.expectedOrbitY);
        EXPECT_FLOAT_EQ(chase.m_orbitDistance, c.expectedDistance) << "the default damping reaches it at once";
    }
}

TEST_F(ChaseCamera, TheMouseWheelZoomsByATenthANotchWithinTheDistanceLimits) {
    struct WheelCase {
        const char* what;
        float startDistance;
        float notchesPerFrame;  // positive: away from the player, in
        int frames;
        float expectedDistance;
    };
    // From 10, one notch in gives 10 * 0.9 = 9 and one notch out gives 10 * 1.1 = 11, so a step
    // out is not the exact inverse of a step in. The spun cases run into the limits of 5 and 50.
    const std::vector<WheelCase> cases = {
        {"one notch in", 10.0f, 1.0f, 1, 9.0f},
        {"one notch out", 10.0f, -1.0f, 1, 11.0f},
        {"spun in past the closest", 8.0f, 3.0f, 10, 5.0f},
        {"spun out past the farthest", 40.0f, -3.0f, 10, 50.0f},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.what);
        chase.distance = c.startDistance;
        for (int i = 0; i < c.frames; ++i) {
            // The scroll is injected again before each frame, so three notches a frame for ten
            // frames is a spin of thirty.
            input().inject(WheelScroll{c.notchesPerFrame});
            frame();
        }
        frame();  // a still wheel changes nothing
        EXPECT_NEAR(chase.distance, c.expectedDistance, 1e-4f);
        EXPECT_NEAR(chase.m_orbitDistance, c.expectedDistance, 1e-4f);
    }
}

TEST_F(ChaseCamera, TheOrbitTurnsWithTheTruck) {
    // A yaw of 90 degrees turns +z into +x, so the camera should end on the -x side of the pivot.
    // The tolerances are wider than in the resting test because smoothing only approaches its
    // goal.
    truck.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    for (int i = 0; i < 60; ++i) frame();  // the look smoothing settles
    expectVec(cam.transform().forward(), {1.0f, 0.0f, 0.0f}, 1e-3f, "looking along the new heading");
    expectVec(cam.transform().position(), pivot() + glm::vec3(-(10.0f - lens.nearClip()), 0.0f, 0.0f), 1e-2f,
              "behind the truck");
}

}  // namespace
}  // namespace bh::test
