#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "InjectedInput.h"
#include "platform/ui/Pedal.h"
#include "platform/ui/SteerButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/TiltSteering.h"

namespace bh::test {
namespace {

// A driving HUD on the canvas: the wheel round (400,400) with a radius of 200, the brake and the
// throttle at the lower right, the steer buttons above the wheel.
class Driving : public InjectedInput {
protected:
    Driving() {
        brake.setKind(PedalKind::Brake);
        right.setSide(SteerSide::Right);
    }
    template <class C>
    C& control(const char* name, const glm::vec2& lowerLeft, const glm::vec2& size) {
        return panelAt(name, lowerLeft, size).addComponent<C>();
    }
    // The point on a circle of radius 150 round the wheel's centre, `degrees` clockwise from the top.
    static glm::vec2 onRim(float degrees) {
        const float a = glm::radians(degrees);
        return kCentre + 150.0f * glm::vec2(std::sin(a), std::cos(a));
    }
    // Drags a finger round the rim in steps of 10°, a frame each.
    void turn(PointerSource finger, float fromDegrees, float toDegrees) {
        const float step = toDegrees > fromDegrees ? 10.0f : -10.0f;
        const int steps = static_cast<int>(std::lround((toDegrees - fromDegrees) / step));
        for (int i = 1; i <= steps; ++i) {
            move(finger, onRim(fromDegrees + step * static_cast<float>(i)));
            frame();
        }
    }
    // The wheel picture's turn about z, counter-clockwise positive.
    float pictureTurn() const {
        const glm::vec3 x = wheel.transform().localRotation() * glm::vec3(1, 0, 0);
        return glm::degrees(std::atan2(x.y, x.x));
    }

    static constexpr glm::vec2 kCentre{400, 400};
    SteeringWheel& wheel = control<SteeringWheel>("Wheel", {200, 200}, {400, 400});
    Pedal& brake = control<Pedal>("Brake", {1450, 100}, {150, 300});
    Pedal& throttle = control<Pedal>("Throttle", {1700, 100}, {150, 300});
    SteerButton& left = control<SteerButton>("Left", {50, 700}, {200, 150});
    SteerButton& right = control<SteerButton>("Right", {350, 700}, {200, 150});
    const glm::vec2 onThrottle{1775, 250};
    const glm::vec2 onBrake{1525, 250};
    const glm::vec2 onLeft{150, 775};
    const glm::vec2 onNothing{1000, 900};
};

TEST_F(Driving, DraggingTheWheelTurnsItAndItSpringsBackAfterRelease) {
    down(1, onRim(0));
    frame();
    turn(1, 0, 90);
    EXPECT_NEAR(wheel.angle(), 90.0f, 1e-2f);
    EXPECT_NEAR(wheel.value(), 0.2f, 1e-4f);
    EXPECT_NEAR(controls().wheel, 0.2f, 1e-4f);
    EXPECT_NEAR(pictureTurn(), -90.0f, 1e-2f);  // clockwise on screen

    // Two more turns: it stops at 450°, and turning back moves it back at once.
    turn(1, 90, 810);
    EXPECT_NEAR(wheel.angle(), 450.0f, 1e-3f);
    EXPECT_NEAR(controls().wheel, 1.0f, 1e-5f);
    turn(1, 810, 720);
    EXPECT_NEAR(wheel.angle(), 360.0f, 1e-2f);

    // Held still, it stays.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NEAR(wheel.angle(), 360.0f, 1e-2f);

    // Let go, it turns back at 720°/s (of real time), one step per frame, and stops at the middle.
    up(1, onRim(720));
    float previous = wheel.angle();
    for (int i = 1; i <= 15; ++i) {
        frame();
        EXPECT_LT(wheel.angle(), previous) << "frame " << i;
        previous = wheel.angle();
    }
    EXPECT_NEAR(wheel.angle(), 180.0f, 0.05f);
    EXPECT_FALSE(wheel.isHeld());
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(wheel.angle(), 0.0f);
    EXPECT_EQ(controls().wheel, 0.0f);
    EXPECT_NEAR(pictureTurn(), 0.0f, 1e-3f);
}

TEST_F(Driving, TheWheelTurnsLeftNegativeIgnoresItsHubAndASecondFinger) {
    // Down on the hub, where the finger's direction means nothing: no jump on the way out.
    down(1, kCentre + glm::vec2(5, 5));
    frame();
    move(1, onRim(0));
    frame();
    EXPECT_EQ(wheel.angle(), 0.0f);
    turn(1, 0, -60);
    EXPECT_NEAR(wheel.angle(), -60.0f, 1e-2f);
    EXPECT_NEAR(controls().wheel, -60.0f / 450.0f, 1e-4f);

    // A second finger on the wheel does not steer it, and its lifting does not let go.
    down(2, onRim(90));
    frame();
    turn(2, 90, 180);
    EXPECT_NEAR(wheel.angle(), -60.0f, 1e-2f);
    up(2, onRim(180));
    frame();
    frame();
    EXPECT_TRUE(wheel.isHeld());
    EXPECT_NEAR(wheel.angle(), -60.0f, 1e-2f);
}

TEST_F(Driving, PedalsStayHeldByTheirFingerWhileAnotherFingerSteers) {
    down(10, onThrottle);
    frame();
    down(20, onRim(0));
    frame();
    const int pedalFinger = input().touches()[0].fingerId;
    const int wheelFinger = input().touches()[1].fingerId;
    turn(20, 0, 90);
    EXPECT_EQ(controls().throttle, 1.0f);
    EXPECT_EQ(throttle.value(), 1.0f);
    EXPECT_NEAR(controls().wheel, 0.2f, 1e-4f);
    EXPECT_TRUE(events.isPointerOverControl(pedalFinger));
    EXPECT_TRUE(events.isPointerOverControl(wheelFinger));

    // The steering finger slides off the wheel: it is over nothing, yet the wheel keeps it.
    move(20, onNothing);
    frame();
    EXPECT_FALSE(events.isPointerOverControl(wheelFinger));
    EXPECT_TRUE(events.isPointerOverControl(pedalFinger));
    EXPECT_EQ(events.pressTarget(wheelFinger), &wheel);
    EXPECT_TRUE(wheel.isHeld());

    up(20, onNothing);
    frame();
    EXPECT_FALSE(wheel.isHeld());
    EXPECT_EQ(controls().throttle, 1.0f);

    // Both pedals at once, then the throttle's finger lifts.
    down(30, onBrake);
    frame();
    EXPECT_EQ(controls().brake, 1.0f);
    EXPECT_EQ(controls().throttle, 1.0f);
    up(10, onThrottle);
    frame();
    EXPECT_EQ(controls().throttle, 0.0f);
    EXPECT_EQ(controls().brake, 1.0f);
    up(30, onBrake);
    frame();
    EXPECT_EQ(controls().brake, 0.0f);
}

struct HoldEnd {
    const char* how;
    std::function<void()> end;
};

TEST_F(Driving, ASteerButtonSteersUntilItsHoldEndsHoweverItEnds) {
    const HoldEnd cases[] = {
        {"lifted over it", [this] { up(1, onLeft); }},
        {"lifted elsewhere", [this] {
             move(1, onNothing);
             frame();
             EXPECT_TRUE(controls().steerLeft) << "still held off the button";
             up(1, onNothing);
         }},
        {"taken away", [this] { input().inject(PointerCancel{1}); }},
        {"hidden", [this] { left.gameObject().setActive(false); }},
        {"made non-interactable", [this] { left.setInteractable(false); }},
    };
    for (const HoldEnd& c : cases) {
        down(1, onLeft);
        frame();
        EXPECT_TRUE(controls().steerLeft) << c.how;
        EXPECT_FALSE(controls().steerRight) << c.how;
        EXPECT_EQ(controls().buttonSteer(), -1.0f) << c.how;
        c.end();
        frame();
        EXPECT_FALSE(controls().steerLeft) << c.how;
        EXPECT_EQ(controls().buttonSteer(), 0.0f) << c.how;

        // Back to the start for the next case: no finger down, the button usable.
        up(1, onNothing);
        frame();
        left.gameObject().setActive(true);
        left.setInteractable(true);
    }
}

TEST_F(Driving, TiltSteeringFollowsTheDevice) {
    auto& tilt = scene.createObject("Tilt").addComponent<TiltSteering>();
    input().inject(AccelerometerReading{{0.25f, 0.0f, -0.97f}});
    frame();
    EXPECT_NEAR(controls().tilt, 0.5f, 1e-5f);
    input().inject(AccelerometerReading{{-0.1f, 0.0f, -0.99f}});
    tilt.setSensitivity(2.0f);
    frame();
    EXPECT_NEAR(controls().tilt, -0.4f, 1e-5f);
    input().inject(AccelerometerReading{{0.4f, 0.0f, -0.9f}});
    frame();
    EXPECT_EQ(controls().tilt, 1.0f);
    tilt.setEnabled(false);
    EXPECT_EQ(controls().tilt, 0.0f);
}

}  // namespace
}  // namespace bh::test
