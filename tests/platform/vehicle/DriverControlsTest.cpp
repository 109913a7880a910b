// Steering, gearbox and engine as the game drives them.
#include "tests/platform/vehicle/RigFixture.h"

namespace bh::test {
namespace {

using Controls = RigFixture;

// Each truck gets a hook with a constant factor and one step at full steer. The turn in that step
// must be steerRate times the factor times the step length, and the two turns must stand in the
// ratio of the factors.
TEST_F(Controls, TheTurningRateHookScalesEachStepsTurnInItsRatio) {
    float turned[2] = {};
    int askedOf[2] = {};
    const float factors[2] = {0.85f, 0.45f};
    for (int i = 0; i < 2; ++i) {
        VehicleController& t = truck(0, track.start + glm::vec3(30.0f * static_cast<float>(i), 0, 0));
        // Refers to a slot outside the loop: the first truck is not destroyed here, so its hook
        // may still be called while the second one steps.
        int& asked = askedOf[i];
        const float factor = factors[i];
        t.setTurnRateFactor([&asked, factor] {
            ++asked;
            return factor;
        });
        step(0.1f);
        // The hook has already been asked during the settling steps, so only the increase from
        // here counts.
        const int before = asked;
        const float from = t.steeringAngle();
        t.input().steer = 1.0f;
        step(0.02f);
        turned[i] = t.steeringAngle() - from;
        EXPECT_EQ(asked, before + 1);  // asked once every physics step
        EXPECT_NEAR(turned[i], t.steerRate * factor * 0.02f, 1e-4f);
    }
    // steerRate cancels out, leaving 0.85 / 0.45, about 1.89.
    EXPECT_NEAR(turned[0] / turned[1], 0.85f / 0.45f, 1e-4f);
}

// What the controlLayout callback returns, and the source that must be active once touch input is
// on.
struct SourceCase {
    int layout;
    SteeringSource expected;
};

TEST_F(Controls, TouchInputTakesTheSteeringSourceFromTheLayoutSetting) {
    const SourceCase cases[] = {
        {0, SteeringSource::SteeringWheel},
        {1, SteeringSource::Buttons},
        {2, SteeringSource::Tilt},
        {5, SteeringSource::Axis},  // unknown layout: the truck's own source
    };
    float x = 0.0f;
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.layout);
        // No truck is destroyed between cases, so each one gets its own lane 30 m further along.
        VehicleController& t = truck(0, track.start + glm::vec3(x += 30.0f, 0, 0));
        t.controlLayout = [&c] { return c.layout; };
        step(0.1f);
        EXPECT_EQ(t.activeSteeringSource(), SteeringSource::Axis);
        t.setTouchInputEnabled(true);
        EXPECT_EQ(t.activeSteeringSource(), c.expected);
        // Only the chosen source's channel turns the wheels.
        VehicleInput in;
        // Exactly one channel is at full right, so reaching maxSteerAngle shows that this channel
        // is the one being read.
        in.wheelAngle = c.expected == SteeringSource::SteeringWheel ? 1.0f : 0.0f;
        in.steerRight = c.expected == SteeringSource::Buttons;
        in.tilt = c.expected == SteeringSource::Tilt ? 1.0f : 0.0f;
        in.steer = c.expected == SteeringSource::Axis ? 1.0f : 0.0f;
        t.setInput(in);
        step(1.0f);
        EXPECT_NEAR(t.steeringAngle(), t.maxSteerAngle, 1e-3f);
        // The channels of the other on-screen sources do nothing.
        t.setInput(VehicleInput{.wheelAngle = c.expected == SteeringSource::SteeringWheel ? 0.0f : 1.0f,
                                .steerRight = c.expected != SteeringSource::Buttons,
                                .tilt = c.expected == SteeringSource::Tilt ? 0.0f : 1.0f});
        // `steer` keeps its default here, because the keys channel would turn the wheels as well.
        // One second is enough to come back from full lock to straight.
        step(1.0f);
        EXPECT_NEAR(t.steeringAngle(), 0.0f, 1e-3f);
        t.setTouchInputEnabled(false);
        EXPECT_EQ(t.activeSteeringSource(), SteeringSource::Axis);
    }
}

// The two channels are not added up: the larger magnitude wins and keeps its sign, so 0.3 on
// screen against -0.8 on the keys gives -0.8, not -0.5.
TEST_F(Controls, WithTouchInputTheKeysChannelSteersTooAndTheOneTurnedFurtherWins) {
    struct Mix {
        float screen;  // the chosen on-screen channel's share
        float keys;    // the keys' and pad's share
        float expected;
    };
    const Mix mixes[] = {{0.0f, 1.0f, 1.0f}, {0.5f, -0.2f, 0.5f}, {0.3f, -0.8f, -0.8f}, {-1.0f, 0.0f, -1.0f}};
    float x = 0.0f;
    // Both of these layouts take their share as a float; the button of layout 1 is only on or off
    // and could not carry 0.3.
    for (int layout : {0, 2}) {
        for (const Mix& m : mixes) {
            SCOPED_TRACE(layout);
            SCOPED_TRACE(m.keys);
            VehicleController& t = truck(0, track.start + glm::vec3(x += 30.0f, 0, 0));
            // Captured by value, since the loop variable ends before the truck does.
            t.controlLayout = [layout] { return layout; };
            step(0.1f);
            t.setTouchInputEnabled(true);
            VehicleInput in;
            (layout == 0 ? in.wheelAngle : in.tilt) = m.screen;
            in.steer = m.keys;
            t.setInput(in);
            step(1.5f);
            EXPECT_NEAR(t.steeringAngle(), m.expected * t.maxSteerAngle, 1e-3f);
        }
    }
}

// Touch input is never switched on here, so a layout callback that names the wheel is not enough:
// all three on-screen channels at full leave the wheels straight.
TEST_F(Controls, TouchInputOffLeavesOnlyTheKeysChannel) {
    const SourceCase cases[] = {{0, SteeringSource::SteeringWheel}};
    float x = 0.0f;
    for (const SourceCase& c : cases) {
        VehicleController& t = truck(0, track.start + glm::vec3(x += 30.0f, 0, 0));
        t.controlLayout = [&c] { return c.layout; };
        step(0.1f);
        t.setInput(VehicleInput{.wheelAngle = 1.0f, .steerRight = true, .tilt = 1.0f});
        step(1.0f);
        EXPECT_NEAR(t.steeringAngle(), 0.0f, 1e-3f);
        t.setTouchInputEnabled(false);
        EXPECT_EQ(t.activeSteeringSource(), SteeringSource::Axis);
    }
}

TEST_F(Controls, TheWheelTurnsAtEightyFivePercentAndButtonsAndTiltAtTheSensitivity) {
    EXPECT_FLOAT_EQ(turnRateFactorForLayout(0, 1.0f), 0.85f);
    EXPECT_FLOAT_EQ(turnRateFactorForLayout(1, 0.45f), 0.45f);
    EXPECT_FLOAT_EQ(turnRateFactorForLayout(2, 0.7f), 0.7f);
}

TEST_F(Controls, ShiftingIntoReverseNeutralAndFirstHappensAtOnceAndDrivesThatWay) {
    const struct {
        int gear;
        // Also used as a factor, so that one comparison serves both ways of driving.
        float direction;  // sign of the speed under throttle, 0: stays
    } cases[] = {{-1, -1.0f}, {0, 0.0f}, {1, 1.0f}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gear);
        VehicleController& t = truck(0, track.start + glm::vec3(x += 30.0f, 0, 0));
        int changes = 0;
        t.onGearChanged.add([&] { ++changes; });
        t.startEngine();
        step(1.0f);
        // Going through second makes the shift to the tested gear a real change in every case,
        // first included, so two changes are counted.
        t.shiftTo(2);
        t.shiftTo(c.gear);
        EXPECT_EQ(t.currentGear(), c.gear);  // no step in between
        EXPECT_EQ(changes, c.gear == 0 ? 2 : 2);
        t.input().throttle = 0.5f;
        step(3.0f);
        if (c.direction == 0.0f) {
            EXPECT_LT(t.speed(), 0.05f);
            EXPECT_GT(t.rpm(), t.idleRpm + 100.0f);  // revs freely
        } else {
            // In reverse a forwardSpeed of -1.5 times -1 gives 1.5, which passes.
            EXPECT_GT(t.forwardSpeed() * c.direction, 1.0f);
        }
    }
}

// Samples the curve every 5 rpm and compares the highest torque and power found with the truck's
// figures.
TEST_F(Controls, TheTorqueCurveGivesEachTrucksPowerAndTorque) {
    for (int i = 0; i < truckCount(); ++i) {
        const TruckFigures& s = truckFigures(i);
        SCOPED_TRACE(s.name);
        const TorqueCurve curve(s.powerHp, s.torqueNm, 650.0f, 2200.0f);
        float peakTorque = 0.0f, peakPower = 0.0f;
        for (float rpm = 600.0f; rpm <= 2400.0f; rpm += 5.0f) {
            peakTorque = std::max(peakTorque, curve.torqueAt(rpm));
            // Watts are torque times angular speed: 1000 Nm at 1500 rpm is about 157 kW.
            peakPower = std::max(peakPower, curve.torqueAt(rpm) * rpm * 2.0f * 3.14159265f / 60.0f);
        }
        EXPECT_NEAR(peakTorque, s.torqueNm, 1.0f);
        // Power-limited engines reach their rating; the strongest are torque-limited below it.
        EXPECT_LE(peakPower, s.powerHp * 745.7f * 1.001f);
        // 0.10472 is 2π/60. With 700 hp and 2000 Nm the rating is 522 kW, but that torque at 2200
        // rpm gives only 461 kW, so the lower figure is the one to reach. The 1 % allows for a
        // peak between two samples.
        EXPECT_GT(peakPower, std::min(s.powerHp * 745.7f, s.torqueNm * 2200.0f * 0.10472f) * 0.99f);
        EXPECT_FLOAT_EQ(curve.torqueAt(2400.0f), 0.0f);  // governed
    }
}

TEST_F(Controls, EngineEventsComeOncePerChange) {
    VehicleController& t = truck(0, track.start);
    int started = 0, stopped = 0;
    t.onEngineStarted.add([&] { ++started; });
    t.onEngineStopped.add([&] { ++stopped; });
    // The listeners are already attached, so an engine start during settling would spoil the
    // count.
    step(0.1f);
    t.startEngine();
    t.startEngine();
    // Stops the running engine, which is the one stop counted; the stopEngine() after it changes
    // nothing, like the second startEngine() before it.
    t.toggleEngine();
    t.stopEngine();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(t.engineRunning());
}

}  // namespace
}  // namespace bh::test
