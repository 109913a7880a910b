/*
 * Feeds raw device events into Input and checks the touches, keys, axes and tilt that game code
 * reads. Events given to inject() wait until update() takes them in, and update() also moves
 * phases on and ramps the axes by the time passed. That makes inject, update, then read the order
 * in each test. DrivingKeyMap reads its actions from the same Input, and InputSystem calls for the
 * update as part of a runtime frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/input/DrivingKeyMap.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace bh {
namespace {

constexpr float kDt = 0.1f;

TEST(InputTouches, AFingerGoesThroughBeganMovedStationaryEnded) {
    Input in;
    in.inject(PointerDown{77, {100, 200}});
    in.update(kDt);
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    // The finger id is a small number handed out by Input, separate from the source id 77 that
    // came with the event.
    EXPECT_EQ(in.touches()[0].fingerId, 0);
    in.update(kDt);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    in.inject(PointerMove{77, {110, 190}});
    // Moves within one frame add up: from (100, 200) to (130, 180) is a delta of (30, -20), and
    // only the last position remains.
    in.inject(PointerMove{77, {130, 180}});
    in.update(kDt);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].deltaPosition, glm::vec2(30, -20));
    EXPECT_EQ(in.touches()[0].position, glm::vec2(130, 180));
    in.inject(PointerUp{77, {130, 180}});
    in.update(kDt);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays listed for one update so that readers can see it, and is dropped by the
    // next.
    in.update(kDt);
    EXPECT_EQ(in.touchCount(), 0u);
}

TEST(InputTouches, FingerIdsAreTheLowestFreeAndStayWithTheirFinger) {
    Input in;
    in.inject(PointerDown{500, {0, 0}});
    in.inject(PointerDown{501, {10, 0}});
    in.update(kDt);
    in.inject(PointerUp{500, {0, 0}});
    in.update(kDt);
    // The first update reports finger 500 as ended and this one drops it, which frees id 0 for
    // finger 502. Finger 501 keeps id 1 throughout.
    in.update(kDt);
    in.inject(PointerDown{502, {20, 0}});
    in.update(kDt);
    ASSERT_EQ(in.touchCount(), 2u);
    EXPECT_EQ(in.findTouch(1)->position, glm::vec2(10, 0));
    EXPECT_EQ(in.findTouch(0)->position, glm::vec2(20, 0));
}

TEST(InputTouches, ATapWithinOneFrameStillBeginsBeforeItEnds) {
    Input in;
    in.inject(PointerDown{1, {5, 5}});
    in.inject(PointerUp{1, {5, 5}});
    // Both events are waiting here, but the end is held back one update, so code that looks for
    // Began doesn't miss a quick tap.
    in.update(kDt);
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.update(kDt);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST(InputTouches, ACancelledTouchEndsAsCancelled) {
    Input in;
    in.inject(PointerDown{1, {5, 5}});
    in.update(kDt);
    in.inject(PointerCancel{1});
    in.update(kDt);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Canceled);
}

TEST(InputTouches, TheMouseIsAFingerOnlyWhileItsButtonIsDown) {
    Input in;
    in.inject(MouseMove{{40, 50}});
    in.update(kDt);
    EXPECT_EQ(in.touchCount(), 0u);
    EXPECT_EQ(in.mousePosition(), glm::vec2(40, 50));
    // The earlier mouse move set the pointer position without making a touch; it's the button that
    // takes a finger id, 0 here, ahead of the real finger's 1.
    in.inject(PointerDown{kMouseSource, {40, 50}});
    in.inject(PointerDown{9, {300, 300}});
    in.update(kDt);
    ASSERT_EQ(in.touchCount(), 2u);
    EXPECT_TRUE(in.findTouch(0)->fromMouse);
    EXPECT_FALSE(in.findTouch(1)->fromMouse);
    in.inject(PointerMove{kMouseSource, {60, 50}});
    in.update(kDt);
    EXPECT_EQ(in.findTouch(0)->deltaPosition, glm::vec2(20, 0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(60, 50));
}

TEST(InputKeys, DownAndUpLastOneFrameHeldLastsUntilRelease) {
    Input in;
    in.inject(KeyChange{Key::Space, true});
    in.update(kDt);
    EXPECT_TRUE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.key(Key::Space));
    EXPECT_TRUE(in.anyKeyDown());
    // Nothing new was injected, so only the one-frame down flag clears while the key stays held.
    in.update(kDt);
    EXPECT_FALSE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.key(Key::Space));
    in.inject(KeyChange{Key::Space, false});
    in.update(kDt);
    EXPECT_TRUE(in.keyUp(Key::Space));
    EXPECT_FALSE(in.key(Key::Space));
}

TEST(InputAxes, KeysRampTheAxisAndGravityBringsItBack) {
    Input in;
    in.inject(KeyChange{Key::D, true});
    // Sensitivity 3 per second: 0.3 per 0.1 s frame, capped at 1.
    const float rising[] = {0.3f, 0.6f, 0.9f, 1.0f};
    for (float expected : rising) {
        in.update(kDt);
        EXPECT_NEAR(in.axis("Horizontal"), expected, 1e-5f);
        EXPECT_EQ(in.axisRaw("Horizontal"), 1.0f);
    }
    in.inject(KeyChange{Key::D, false});
    in.update(kDt);
    // Gravity pulls back at the same 3 per second: 1.0 - 0.3 = 0.7, while the raw value drops to 0
    // at once.
    EXPECT_NEAR(in.axis("Horizontal"), 0.7f, 1e-5f);
    EXPECT_EQ(in.axisRaw("Horizontal"), 0.0f);
    // Pressing the other way snaps through zero first.
    in.inject(KeyChange{Key::Left, true});
    in.update(kDt);
    // Without the snap the axis would only have fallen from 0.7 to 0.4 in this frame.
    EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5f);
    // An unknown axis name reads as zero and isn't an error.
    EXPECT_EQ(in.axis("No Such Axis"), 0.0f);
}

TEST(InputAxes, GamepadCountsBeyondTheDeadZoneAndTriggersDriveVertical) {
    struct Case {
        GamepadAxis axis;
        float value;
        const char* name;
        float expected;
    };
    // The -0.595 case shows that the range beyond the dead zone is stretched back to 0..1: a dead
    // zone of 0.19 gives (0.595 - 0.19) / 0.81 = 0.5. A plain cut-off would have left 0.595.
    const Case cases[] = {
        {GamepadAxis::LeftX, 0.1f, "Horizontal", 0.0f},
        {GamepadAxis::LeftX, 1.0f, "Horizontal", 1.0f},
        {GamepadAxis::LeftX, -0.595f, "Horizontal", -0.5f},
        {GamepadAxis::RightTrigger, 1.0f, "Vertical", 1.0f},
        {GamepadAxis::LeftTrigger, 1.0f, "Vertical", -1.0f},
    };
    for (const Case& c : cases) {
        // A new Input for each case keeps the left stick or a trigger from staying pushed into the
        // next one.
        Input in;
        in.inject(GamepadAxisChange{c.axis, c.value});
        in.update(kDt);
        EXPECT_NEAR(in.axis(c.name), c.expected, 1e-3f) << c.name << " " << c.value;
    }
}

TEST(InputAxes, ScrollWheelCountsThisFramesNotches) {
    Input in;
    in.inject(WheelScroll{1.0f});
    in.inject(WheelScroll{1.0f});
    in.update(kDt);
    // Each notch is worth 0.1 and the two in this frame add up; with no new notch the axis is back
    // at zero on the next update.
    EXPECT_NEAR(in.axis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    in.update(kDt);
    EXPECT_EQ(in.axis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputAxes, AnOverrideHoldsTheAxisUntilCleared) {
    Input in;
    in.setAxisOverride("Vertical", 0.5f);
    // S pulls the same axis negative, so reading exactly 0.5 shows that the override wins over a
    // held key.
    in.inject(KeyChange{Key::S, true});
    in.update(kDt);
    EXPECT_EQ(in.axis("Vertical"), 0.5f);
    // An empty optional clears the override; S is still down, so the axis goes negative on the
    // next update.
    in.setAxisOverride("Vertical", std::nullopt);
    in.update(kDt);
    EXPECT_LT(in.axis("Vertical"), 0.0f);
}

TEST(InputTilt, KeysTiltAPretendDeviceUntilAnAccelerometerSpeaks) {
    Input in;
    in.inject(KeyChange{Key::D, true});
    for (int i = 0; i < 5; ++i) in.update(kDt);
    EXPECT_FALSE(in.hasAccelerometer());
    EXPECT_NEAR(in.tilt(), 1.0f, 1e-5f);
    // D is still held, yet from the first reading on the tilt follows the device: an x of -0.25
    // gives -0.5, twice the reading.
    in.inject(AccelerometerReading{{-0.25f, -0.3f, -0.9f}});
    in.update(kDt);
    EXPECT_TRUE(in.hasAccelerometer());
    EXPECT_NEAR(in.tilt(), -0.5f, 1e-5f);
}

TEST(DrivingKeyMap, ActionsFollowTheirKeysAndGamepadButtons) {
    DrivingKeyMap map;
    Input in;
    in.inject(KeyChange{Key::Up, true});
    // The horn is triggered from the gamepad alone, while the throttle comes from the second of
    // its two keys.
    in.inject(GamepadButtonChange{GamepadButton::B, true});
    in.update(kDt);
    EXPECT_TRUE(map.held(in, DriveAction::Throttle));
    EXPECT_TRUE(map.pressed(in, DriveAction::Throttle));
    EXPECT_TRUE(map.pressed(in, DriveAction::Horn));
    EXPECT_FALSE(map.held(in, DriveAction::Brake));
    in.update(kDt);
    EXPECT_FALSE(map.pressed(in, DriveAction::Throttle));
    EXPECT_TRUE(map.held(in, DriveAction::Throttle));

    const auto lines = map.describe();
    // There is one line per action in enum order, so an action's value is also the index of its
    // line.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(DriveAction::Count));
    EXPECT_EQ(lines[0], "Throttle: W / Up");
    EXPECT_EQ(lines[static_cast<std::size_t>(DriveAction::Pause)], "Pause: Escape / P");
}

TEST(InputSystem, TakesInjectedEventsAtTheStartOfEachFrame) {
    ManualClock clock;
    Runtime runtime(clock);
    InputSystem system(runtime, false);
    runtime.addSystem(system);
    runtime.createScene("input");
    Input& in = runtime.service<Input>();
    in.inject(KeyChange{Key::W, true});
    // Injecting alone changes nothing that can be read; the key shows up once frame() has run.
    EXPECT_FALSE(in.key(Key::W));
    clock.advance(0.1);
    runtime.frame();
    EXPECT_TRUE(in.key(Key::W));
    // The frame's 0.1 s reaches the axis ramp: 3 per second × 0.1 s = 0.3.
    EXPECT_NEAR(in.axis("Vertical"), 0.3f, 1e-4f);
    // The system is declared after the runtime and so is destroyed before it; it's taken out while
    // both still exist.
    runtime.removeSystem(system);
}

}  // namespace
}  // namespace bh
