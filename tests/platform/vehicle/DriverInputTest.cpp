/*
 * Checks how on-screen controls, keyboard keys and gamepad axes become the inputs, gear and engine
 * state of a truck's VehicleController. A test writes fields of DrivingControls or injects key and
 * axis changes, then runs frames that each advance a manual clock by a sixtieth of a second, and
 * reads the controller afterwards. The DriverInput tests use a small harness, while the key and
 * pad tests drive on the test track, where speed, steering angle and gear changes take simulated
 * time to develop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vehicle/DriverInput.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/DrivingControls.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform/vehicle/RigFixture.h"
#include "tests/support/RigBuilder.h"

namespace bh {
namespace {

// Members are initialised in the order they are declared, and each leans on earlier ones: the
// runtime needs the clock, the scene the runtime, the truck the scene, and the controller
// reference the truck. Keep that order when adding fields.
struct Harness {
    ManualClock clock;
    Runtime runtime{clock};
    InputSystem input{runtime, false};
    DrivingControls touch;
    Scene& scene = runtime.createScene("drive");
    GameObject& truck = test::RigBuilder::buildTruck(scene, 0, {0, 0, 0}, 0.0f);
    VehicleController& controller = *truck.getComponent<VehicleController>();

    Harness() {
        runtime.addSystem(input);
        runtime.services().provide(touch);
        // The truck's template carries the player's DriverInput.
        EXPECT_NE(truck.getComponent<DriverInput>(), nullptr);
    }
    void frame() {
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
};

TEST(DriverInput, TheOnScreenControlsReachTheTruckEachFrame) {
    Harness h;
    h.frame();
    h.touch.wheel = -0.4f;
    h.touch.steerRight = true;
    h.touch.tilt = 0.25f;
    h.touch.throttle = 1.0f;
    h.frame();
    const VehicleInput& in = h.controller.input();
    EXPECT_EQ(in.wheelAngle, -0.4f);
    EXPECT_TRUE(in.steerRight);
    EXPECT_FALSE(in.steerLeft);
    EXPECT_EQ(in.tilt, 0.25f);
    EXPECT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.brake, 0.0f);

    // Assigning in place resets the very object that was handed to the runtime's services, so the
    // next frame sees the cleared values.
    h.touch = {};
    h.frame();
    EXPECT_EQ(h.controller.input().throttle, 0.0f);
    EXPECT_EQ(h.controller.input().wheelAngle, 0.0f);
}

TEST(DriverInput, TheHandbrakeKeySetsTheParkingBrakeAndTheNextPressReleasesIt) {
    Harness h;
    h.frame();
    // The brake toggles on the press alone: the first press gives 1, its release leaves 1, the
    // second press gives 0 and its release leaves 0.
    const struct {
        Key key;
        bool down;
        float expected;
    } steps[] = {{Key::Space, true, 1.0f}, {Key::Space, false, 1.0f}, {Key::Space, true, 0.0f}, {Key::Space, false, 0.0f}};
    for (const auto& s : steps) {
        h.input.input().inject(KeyChange{s.key, s.down});
        h.frame();
        h.frame();  // held or not, nothing more happens
        EXPECT_EQ(h.controller.input().handbrake, s.expected) << (s.down ? "press" : "release");
        EXPECT_EQ(h.controller.parkingBrake(), s.expected == 1.0f);
    }
}

TEST(DriverInput, TheFirstPressOfTheThrottleStartsAStoppedEngine) {
    Harness h;
    h.frame();
    ASSERT_FALSE(h.controller.engineRunning());
    h.touch.throttle = 1.0f;  // the gas pedal
    h.frame();
    EXPECT_TRUE(h.controller.engineRunning());
    // The pedal is still at 1 here, so the next frame sees no new press and the engine has to stay
    // off.
    h.controller.stopEngine();
    h.frame();
    EXPECT_FALSE(h.controller.engineRunning()) << "a held pedal does not start it again";
    // One frame with the throttle at zero has to pass before the key can count as a fresh press.
    h.touch.throttle = 0.0f;
    h.frame();
    h.input.input().inject(KeyChange{Key::W, true});
    h.frame();
    EXPECT_TRUE(h.controller.engineRunning()) << "the throttle key";
}

// The keys on a real truck on the test track, at 60 frames a second.
struct KeyDrive : test::RigFixture {
    InputSystem input{runtime, false};
    DrivingControls touch;
    VehicleController* t = nullptr;

    KeyDrive() {
        runtime.addSystem(input);
        runtime.services().provide(touch);
        t = &truck(0, track.start);
        // Starting the engine directly keeps the key tests independent of the rule that a throttle
        // press starts it.
        t->startEngine();
        frames(30);
    }
    // The input system belongs to this derived class and dies before the base fixture's runtime,
    // so it is taken out of the runtime first.
    ~KeyDrive() override { runtime.removeSystem(input); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60.0);
            runtime.frame();
        }
    }
    void key(Key k, bool down) { input.input().inject(KeyChange{k, down}); }
    void pad(GamepadAxis a, float v) { input.input().inject(GamepadAxisChange{a, v}); }
    // Holds throttle in first gear until the truck goes `mps`.
    void speedUp(float mps) {
        t->shiftTo(1);
        key(Key::W, true);
        // Gives up after 1800 frames, which is 30 seconds of game time, so a truck that cannot
        // reach the speed fails below instead of looping forever.
        for (int i = 0; i < 60 * 30 && t->forwardSpeed() < mps; ++i) frames(1);
        key(Key::W, false);
        // A fatal assertion needs a function returning void and leaves only this helper; the
        // calling test carries on with the failure recorded.
        ASSERT_GE(t->forwardSpeed(), mps);
    }
    // Seconds of holding a key until the wheels reach `share` of full lock.
    float secondsToLock(Key k, float share) {
        key(k, true);
        int n = 0;
        // The absolute angle serves both directions, so the wheels should start near the middle:
        // left at the opposite lock, they would end the loop at once. The cap of 600 frames makes
        // 10 seconds the longest result.
        while (std::abs(t->steeringAngle()) < share * t->maxSteerAngle && n < 600) {
            frames(1);
            ++n;
        }
        key(k, false);
        return static_cast<float>(n) / 60.0f;
    }
};

// A fresh rig for each case of a table.
struct KeyRig : KeyDrive {
    // The test base class leaves this pure virtual; an empty body lets a test create the rig as a
    // local object.
    void TestBody() override {}
};

TEST(DesktopKeys, TheBrakeKeyAtRestSelectsReverseFromNeutralOrDrive) {
    for (int gear : {0, 1}) {
        SCOPED_TRACE(gear);
        KeyRig r;
        r.t->shiftTo(gear);
        r.frames(5);
        r.key(Key::S, true);
        r.frames(2);
        EXPECT_EQ(r.t->currentGear(), -1);
        r.frames(120);
        EXPECT_LT(r.t->forwardSpeed(), -0.5f) << "it backs away";
        r.key(Key::S, false);
        r.key(Key::W, true);  // the throttle brings it to a stop, then into drive
        r.frames(300);
        EXPECT_GT(r.t->currentGear(), 0);
        EXPECT_GT(r.t->forwardSpeed(), 0.5f);
    }
}

TEST_F(KeyDrive, HoldingTheBrakeKeyAtSpeedBrakesToAStopBeforeItReverses) {
    speedUp(21.0f / 3.6f);
    key(Key::S, true);
    // Starts far above any real speed so that the first sample replaces it.
    float slowest = 1e9f;
    int frame = 0;
    for (; frame < 600 && t->currentGear() > 0; ++frame) {
        frames(1);
        // Leaves before the checks below, because on the frame that selects reverse the same key
        // no longer has to mean braking.
        if (t->currentGear() < 0) break;
        EXPECT_GT(t->input().brake, 0.0f);
        EXPECT_EQ(t->input().throttle, 0.0f);
        slowest = std::min(slowest, std::abs(t->forwardSpeed()));
    }
    ASSERT_EQ(t->currentGear(), -1) << "held long enough, it reverses";
    EXPECT_LT(slowest, DriverInput::kStandingSpeed) << "it stood before reversing";
    // The count runs from the key press to the shift, braking included, so it must exceed the
    // standing time alone.
    EXPECT_GT(static_cast<float>(frame) / 60.0f, DriverInput::kStandBeforeShift);
    frames(120);
    EXPECT_LT(t->forwardSpeed(), -0.3f);
}

TEST_F(KeyDrive, TheSteeringKeysRampInSlowerAtSpeedAndTheWheelsComeBackToTheMiddle) {
    const float atRest = secondsToLock(Key::D, 0.99f);
    frames(120);
    EXPECT_NEAR(t->steeringAngle(), 0.0f, 0.01f) << "let go, the wheels come back";
    EXPECT_GT(atRest, 0.9f) << "no longer a snap to full lock";
    speedUp(15.0f);
    const float fast = secondsToLock(Key::A, 0.99f);
    // The ramp grows linearly with speed, so at about 15 m/s full lock must take at least 0.8
    // seconds longer than at rest.
    EXPECT_GT(fast, atRest + 0.8f);
    EXPECT_NEAR(DriverInput::keyRampSeconds(15.0f), DriverInput::kRampAtRest + 15.0f * DriverInput::kRampPerMps, 1e-5f);
    // The on-screen controls are shown what the keys do.
    key(Key::D, true);
    frames(240);
    EXPECT_GT(touch.shownSteer, 0.1f);
    key(Key::D, false);
}

TEST_F(KeyDrive, APadsTriggersAreThrottleAndBrakeAndItsStickSteersAtOnce) {
    pad(GamepadAxis::RightTrigger, 0.8f);
    frames(2);
    // Nothing in this test shifts gear, so the trigger alone has to bring the truck into first.
    EXPECT_EQ(t->currentGear(), 1);
    EXPECT_NEAR(t->input().throttle, 0.8f, 1e-5f);
    frames(120);
    EXPECT_GT(t->forwardSpeed(), 1.0f);
    pad(GamepadAxis::RightTrigger, 0.0f);
    pad(GamepadAxis::LeftTrigger, 0.6f);
    frames(2);
    EXPECT_NEAR(t->input().brake, 0.6f, 1e-5f);
    pad(GamepadAxis::LeftTrigger, 0.0f);
    pad(GamepadAxis::LeftX, -1.0f);
    frames(2);
    EXPECT_EQ(t->input().steer, -1.0f) << "the stick is not ramped";
    pad(GamepadAxis::LeftX, 0.0f);
    frames(2);
    EXPECT_EQ(t->input().steer, 0.0f);
}

}  // namespace
}  // namespace bh
