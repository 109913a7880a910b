/*
 * Tests three cameras that show a truck outside driving: an orbit, a showroom with numbered views
 * and a turntable. Each test adds one of them to the same camera object, sets its target and runs
 * frames, writing angles directly or injecting touches. Some tests run a frame before they write,
 * because a component takes its starting angles from the camera when it starts. Expected places
 * are worked out from the target's position and a rotation, apart from the camera's own code.
 */
#include <vector>

#include "CameraFixture.h"
#include "game/cameras/CameraMain.h"
#include "game/cameras/CameraMove.h"
#include "game/cameras/CameraTargetOrientationScript.h"
#include "platform/core/Euler.h"
#include "platform/render/Camera.h"

namespace bh::test {
namespace {

// q and -q are the same rotation, hence the absolute value. The limit allows about half a degree:
// 2 * acos(0.99999) is 0.51 degrees.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

class MenuCamera : public CameraTest {
protected:
    MenuCamera() {
        target.transform().setPosition({4.0f, 0.5f, -2.0f});
        cam.transform().setPosition({10.0f, 6.0f, 10.0f});
        cam.addComponent<Camera>();
    }
    GameObject& target = scene.createObject("Truck");
    GameObject& cam = scene.createObject("MenuCamera");
};

struct SpeedCase {
    int cameraSpeed;
    bool moves;
};

TEST_F(MenuCamera, OrbitSpeedZeroTurnsWithoutMovingAndOneOrMoreSitsOnTheOrbit) {
    auto& orbit = cam.addComponent<CameraMain>();
    orbit.target = &target;
    orbit.canDrag = true;
    // Starting the orbit reads its angles from the camera, so x and y written before this frame
    // would be lost.
    frame();
    // Speeds 1 and 5 give the same place, so the speed acts as a switch here and does not scale
    // the move.
    const std::vector<SpeedCase> cases = {{0, false}, {1, true}, {5, true}};
    for (const SpeedCase& c : cases) {
        cam.transform().setPosition({10.0f, 6.0f, 10.0f});
        orbit.cameraSpeed = c.cameraSpeed;
        orbit.x = 30.0f;
        orbit.y = 25.0f;
        frame();
        const glm::quat rotation = quatFromEuler({25.0f, 30.0f, 0.0f});
        EXPECT_TRUE(sameRotation(cam.transform().rotation(), rotation)) << "speed " << c.cameraSpeed;
        const glm::vec3 onOrbit = target.transform().position() + rotation * glm::vec3(0.0f, 0.0f, -orbit.distance);
        expectVec(cam.transform().position(), c.moves ? onOrbit : glm::vec3(10.0f, 6.0f, 10.0f), 1e-4f,
                  "speed " + std::to_string(c.cameraSpeed));
    }
}

struct PitchCase {
    float y;
    float expected;
};

TEST_F(MenuCamera, OrbitPitchLosesOneTurnThenClamps) {
    auto& orbit = cam.addComponent<CameraMain>();
    orbit.target = &target;
    orbit.canDrag = true;
    frame();
    // 400 - 360 = 40 stays, 500 - 360 = 140 clamps to 80, and -400 + 360 = -40 clamps to 10. 200
    // is within one turn, so it goes straight to the clamp.
    const std::vector<PitchCase> cases = {{400.0f, 40.0f}, {500.0f, 80.0f}, {-400.0f, 10.0f},
                                          {45.0f, 45.0f},  {5.0f, 10.0f},   {200.0f, 80.0f}};
    for (const PitchCase& c : cases) {
        orbit.y = c.y;
        frame();
        EXPECT_FLOAT_EQ(orbit.y, c.expected) << "pitch " << c.y;
    }
}

TEST_F(MenuCamera, OrbitStartsFromItsOwnAnglesReadAsSigned) {
    // Tilted ten degrees up: the Euler angles read 350, which is -10 and clamps to the lowest
    // pitch, not to the view from above.
    cam.transform().setEulerAngles({350.0f, 120.0f, 0.0f});
    auto& orbit = cam.addComponent<CameraMain>();
    orbit.target = &target;
    orbit.canDrag = true;
    frame();
    // The yaw has been through a quaternion and back, so it is only near 120; the pitch is the
    // clamp limit itself.
    EXPECT_NEAR(orbit.x, 120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(orbit.y, 10.0f);
}

TEST_F(MenuCamera, OrbitWithoutDragDoesNothing) {
    auto& orbit = cam.addComponent<CameraMain>();
    // The target is set as in the tests above, but canDrag keeps its default, and that alone holds
    // the orbit back.
    orbit.target = &target;
    const glm::quat before = cam.transform().rotation();
    frame();
    frame();
    expectVec(cam.transform().position(), {10.0f, 6.0f, 10.0f}, 0.0f, "kept its place");
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), before));
}

TEST_F(MenuCamera, ShowroomIgnoresAViewNumberItDoesNotHave) {
    auto& showroom = cam.addComponent<CameraMove>();
    showroom.target = &target;
    cam.transform().setEulerAngles({10.0f, 20.0f, 0.0f});
    const glm::quat before = cam.transform().rotation();
    showroom.CameraCustomize(7);
    // A known view closes in by a share each frame, so thirty frames would make a wrong move
    // plain.
    for (int i = 0; i < 30; ++i) frame();
    expectVec(cam.transform().position(), {10.0f, 6.0f, 10.0f}, 0.0f, "kept its place");
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), before));
}

TEST_F(MenuCamera, ShowroomEasesIntoAViewAndLeavesItsAnglesForTheFreeOrbit) {
    auto& showroom = cam.addComponent<CameraMove>();
    showroom.target = &target;
    // Values other than zero, so that the zeros expected below show they have been overwritten.
    showroom.x = 70.0f;
    showroom.y = 30.0f;
    showroom.CameraCustomize(4);
    frame();
    const glm::quat view = quatFromEuler({15.0f, 0.0f, 0.0f});
    // With the truck at (4, 0.5, -2) this is (5, 3.5, -5) plus the turned offset (-1, 2.07,
    // -7.73), about (4, 5.57, -12.73).
    const glm::vec3 wanted = target.transform().position() + glm::vec3(1.0f, 3.0f, -3.0f) + view * glm::vec3(-1.0f, 0.0f, -8.0f);
    const float firstGap = glm::length(cam.transform().position() - wanted);
    EXPECT_GT(firstGap, 0.5f) << "one frame covers only a share of the way";
    for (int i = 0; i < 400; ++i) frame();
    expectVec(cam.transform().position(), wanted, 1e-3f, "in view 4");
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), view));
    EXPECT_EQ(showroom.x, 0.0f);
    EXPECT_EQ(showroom.y, 0.0f);

    showroom.CameraDistance(12);
    showroom.CameraCustomize(0);
    showroom.CameraDrag(true);
    // One frame is enough: the free orbit places the camera at once, where a view eases towards
    // its place.
    frame();
    EXPECT_FLOAT_EQ(showroom.y, 10.0f) << "view 0's pitch 0 clamps to the orbit's lowest";
    const glm::quat r = quatFromEuler({10.0f, showroom.x, 0.0f});
    expectVec(cam.transform().position(),
              target.transform().position() + glm::vec3(0.0f, 2.0f, 0.0f) + r * glm::vec3(0.0f, 0.5f, -12.0f), 1e-3f,
              "free orbit at the new distance");
}

struct FieldOfViewCase {
    const char* what;
    float spreadPerFrame;  // pixels each finger moves apart
    float expected;
};

TEST_F(MenuCamera, TurntableFieldOfViewStaysWithinItsLimits) {
    auto& turntable = cam.addComponent<CameraTargetOrientationScript>();
    turntable.target = &target;
    Camera& lens = *cam.getComponent<Camera>();
    frame();
    // Spreading narrows the field of view and pinching widens it, both starting from 60.
    const std::vector<FieldOfViewCase> cases = {
        {"a wide spread", 40.0f, CameraTargetOrientationScript::kMinFieldOfView},
        {"a tight pinch", -40.0f, CameraTargetOrientationScript::kMaxFieldOfView},
    };
    for (const FieldOfViewCase& c : cases) {
        lens.setFieldOfView(60.0f);
        glm::vec2 a{200.0f, 300.0f};
        glm::vec2 b{800.0f, 300.0f};
        down(0, a);
        down(1, b);
        frame();
        for (int i = 0; i < 10; ++i) {
            // Each finger takes half, so the gap changes by spreadPerFrame: the pinch brings 600
            // pixels down to 200 in ten frames, and the fingers do not cross.
            a.x -= c.spreadPerFrame * 0.5f;
            b.x += c.spreadPerFrame * 0.5f;
            move(0, a);
            move(1, b);
            frame();
        }
        up(0, a);
        up(1, b);
        frame();
        EXPECT_FLOAT_EQ(lens.fieldOfView(), c.expected) << c.what;
    }
}

TEST_F(MenuCamera, TurntableSwingsAboutItsTargetKeepingItsDistance) {
    auto& turntable = cam.addComponent<CameraTargetOrientationScript>();
    turntable.target = &target;
    frame();
    // The fixture puts the camera (6, 5.5, 12) from the target, which is 14.5 away.
    const float radius = glm::length(cam.transform().position() - target.transform().position());
    glm::vec2 at{500.0f, 300.0f};
    down(0, at);
    frame();
    for (int i = 0; i < 40; ++i) {
        at.x += 5.0f;
        move(0, at);
        frame();
        // Checked on each frame, so a drift in the middle of the swing shows too. That a drag
        // moves this camera at all is left to the Turntable cases in TouchFilterTest.cpp.
        EXPECT_NEAR(glm::length(cam.transform().position() - target.transform().position()), radius, 1e-3f);
    }
    expectVec(cam.transform().forward(),
              glm::normalize(target.transform().position() - cam.transform().position()), 1e-4f, "facing the target");
}

}  // namespace
}  // namespace bh::test
