/*
 * Checks the cabin camera's look limits, smoothing, shake and hand animation by feeding it made-up
 * truck states. Touches go through the fixture's input and a frame, while the truck's state is
 * handed straight to follow(), so a test decides exactly how many camera steps run. The first
 * follow() after enabling snaps and later ones smooth; several tests therefore switch the
 * component off and on to get a fresh start. The angles in _rot are pitch and yaw in degrees, and
 * they are kept through that.
 */
#include <cmath>
#include <vector>

#include "CameraFixture.h"
#include "game/cameras/cabinCamera.h"
#include "game/profile/ProfileKeys.h"
#include "platform/core/Euler.h"

namespace bh::test {
namespace {

class CabinCamera : public CameraTest {
protected:
    // The member initializers have already built the cab and the camera by now, so this frame
    // finds the component in place.
    CabinCamera() {
        frame();  // created and started
    }
    // Without an argument the truck is a default one. No scene frame runs here, only the camera's
    // own step of 0.02 s.
    void follow(const CabinTruckState& truck = {}) { cabin.follow(truck, kFrame); }

    static constexpr glm::vec3 kSeat{-0.6f, 0.4f, 1.2f};
    // The seat is where the camera was when the component was added.
    cabinCamera& addCabin() {
        cab.transform().setPosition({0.0f, 2.0f, 0.0f});
        cam.transform().setLocalPosition(kSeat);
        return cam.addComponent<cabinCamera>();
    }
    GameObject& cab = scene.createObject("Cab");
    GameObject& cam = scene.createObject("CabinCamera", &cab);
    // Must stay below cab and cam: addCabin() uses both, and members are initialized in the order
    // they are declared.
    cabinCamera& cabin = addCabin();
};

struct DragCase {
    // The whole drag of a case: the loop makes five moves of a fifth each, so 200 pixels become
    // five moves of 40.
    glm::vec2 perFrame;  // pixels
    glm::vec2 expectedRot;
};

// Every case starts at pitch 5 and yaw 0. Pitch must stay within 5 to 20 and yaw within -40 to 40,
// so the last case, which pulls below 5, ends where it began.
TEST_F(CabinCamera, DraggingFarStopsAtTheLookLimits) {
    const std::vector<DragCase> cases = {
        {{200.0f, 0.0f}, {5.0f, 40.0f}},    // far right
        {{-200.0f, 0.0f}, {5.0f, -40.0f}},  // far left
        {{0.0f, -200.0f}, {20.0f, 0.0f}},   // finger up: looks further down, stops at 20
        {{0.0f, 200.0f}, {5.0f, 0.0f}},     // finger down: stops at 5
    };
    int finger = 0;
    for (const DragCase& c : cases) {
        // Clears what the previous case left, so the order of the cases does not matter.
        cabin._rot = {5.0f, 0.0f};
        glm::vec2 at = kOpenScreen;
        down(finger, at);
        frame();
        for (int i = 0; i < 5; ++i) {
            at += c.perFrame * 0.2f;
            move(finger, at);
            frame();
            follow();
        }
        // The release needs a frame of its own, because the next case presses again with the same
        // finger number.
        up(finger, at);
        frame();
        EXPECT_FLOAT_EQ(cabin._rot.x, c.expectedRot.x) << c.perFrame.x << "," << c.perFrame.y;
        EXPECT_FLOAT_EQ(cabin._rot.y, c.expectedRot.y) << c.perFrame.x << "," << c.perFrame.y;
    }
}

TEST_F(CabinCamera, TheFirstFrameAfterEnablingSnapsToTheWantedDirection) {
    CabinTruckState truck;
    truck.rotation = quatFromEuler({0.0f, 70.0f, 0.0f});
    cabin._rot = {10.0f, 30.0f};
    follow(truck);
    EXPECT_EQ(cabin._lookDir, glm::normalize(cabin._newLookDir));

    // Later frames smooth: a new wanted direction is not reached at once.
    cabin._rot = {15.0f, -30.0f};
    follow(truck);
    // Between unit vectors a dot product of 0.999 is an angle of about 2.6 degrees; the yaw asked
    // for has just jumped by 60.
    EXPECT_LT(glm::dot(cabin._lookDir, cabin._newLookDir), 0.999f);

    cabin.setEnabled(false);
    cabin.setEnabled(true);
    follow(truck);
    expectVec(cabin._lookDir, cabin._newLookDir, 1e-6f, "snapped after enabling");
    EXPECT_EQ(cabin._rot, glm::vec2(15.0f, -30.0f)) << "the angles survive disabling";
    expectVec(cam.transform().forward(), cabin._lookDir, 1e-5f, "the camera looks along it");
}

TEST_F(CabinCamera, TheLookFollowsTheTrucksAxesOnlyWhenAskedTo) {
    CabinTruckState truck;
    truck.rotation = quatFromEuler({0.0f, 90.0f, 0.0f});
    cabin._rot = {5.0f, 0.0f};
    follow(truck);
    // A yaw of 90 turns +z into +x. The pitch of 5 degrees takes little away, as cos 5° is about
    // 0.996, so 0.9 leaves room.
    EXPECT_GT(cabin._lookDir.x, 0.9f) << "a truck heading +x takes the view with it";

    cabin.followTargetPitchAndYaw = false;
    // Makes the next follow() snap; otherwise the view would still be easing away from +x.
    cabin.setEnabled(false);
    cabin.setEnabled(true);
    follow(truck);
    EXPECT_GT(cabin._lookDir.z, 0.9f) << "world axes keep looking +z";
}

struct ShakeCase {
    float speed;
    float share;  // of the full displacement
};

// The expected share is speed / 2, held at 1: 0.5 gives 0.25, 1 gives 0.5, and 9 gives no more
// than 2 does.
TEST_F(CabinCamera, ShakeIsNothingAtRestAndFullFromTwoMetresPerSecond) {
    auto displacement = [this](float speed) {
        CabinTruckState truck;
        truck.localAcceleration = {30.0f, 10.0f, -60.0f};  // a hard stop with a swerve
        truck.speed = speed;
        cabin.setEnabled(false);
        cabin.setEnabled(true);
        // The smoothing state is cleared by hand so that each run starts alike and the
        // displacements can be compared.
        cabin._positionOffset = glm::vec3(0.0f);
        cabin._offsetChangeVelocity = cabin._accelerationChangeVelocity = glm::vec3(0.0f);
        cabin._acceleration = glm::vec3(0.0f);
        follow(truck);  // first frame: no shake
        EXPECT_EQ(cam.transform().localPosition(), kSeat) << "no shake on the first frame";
        // 20 steps of 0.02 s give the shake 0.4 s to build up.
        for (int i = 0; i < 20; ++i) follow(truck);
        return cam.transform().localPosition() - kSeat;
    };
    const glm::vec3 full = displacement(2.0f);
    // With no displacement at all, the comparisons below would hold without proving anything.
    ASSERT_GT(glm::length(full), 1e-6f);
    const std::vector<ShakeCase> cases = {{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 0.5f}, {2.0f, 1.0f}, {9.0f, 1.0f}};
    for (const ShakeCase& c : cases)
        expectVec(displacement(c.speed), full * c.share, 1e-3f * glm::length(full), "speed " + std::to_string(c.speed));
}

struct HandsCase {
    int showHands;
    float steering;
    HandParameters expected;
};

TEST_F(CabinCamera, HandsFollowTheSteeringWhileShown) {
    // 7 is a value no case expects to be written, so a 7 left in a field shows that the camera did
    // not touch it.
    const HandParameters untouched{true, true, 7.0f, 7.0f};
    // A stored 0 means the hands are shown. The amount is the angle's size over 40: 20 gives 0.5
    // on the right, -40 gives 1 on the left, and 0 counts as left. Only the active side's amount
    // is written.
    const std::vector<HandsCase> cases = {
        {0, 20.0f, {false, true, 7.0f, 0.5f}},
        {0, -40.0f, {true, false, 1.0f, 7.0f}},
        {0, 0.0f, {true, false, 0.0f, 7.0f}},
        {1, 20.0f, untouched},
    };
    for (const HandsCase& c : cases) {
        // No frame runs between this write and follow(), so the new setting must take effect at
        // once.
        store.setInt(profile::showHands, c.showHands);
        cabin.hands = untouched;
        CabinTruckState truck;
        truck.steeringAngle = c.steering;
        follow(truck);
        EXPECT_EQ(cabin.hands.left, c.expected.left) << c.steering;
        EXPECT_EQ(cabin.hands.right, c.expected.right) << c.steering;
        EXPECT_FLOAT_EQ(cabin.hands.steerLeft, c.expected.steerLeft) << c.steering;
        EXPECT_FLOAT_EQ(cabin.hands.steerRight, c.expected.steerRight) << c.steering;
    }
}

}  // namespace
}  // namespace bh::test
