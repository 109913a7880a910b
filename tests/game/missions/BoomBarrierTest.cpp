/*
 * Checks the barrier's delayed movements in real time: an arrival or OpenGate lifts the arm, a
 * departure lowers it. The tests build a barrier by hand on the mission harness, then let a car
 * drive in, call OpenGate, or pass contacts straight to the trigger handlers. After that they step
 * the clock and compare the arm's local z angle and the stopper's active flag with the easing
 * curves. Movements may overlap, so the expected angle depends on which one finishes last and not
 * on which event came last.
 */
#include <optional>
#include <string>
#include <vector>

#include "game/missions/BoomBarrier.h"
#include "platform/tween/Ease.h"
#include "tests/game/missions/MissionHarness.h"

namespace bh::test {
namespace {

// Non-owning pointers to objects in the harness's scene; use them only while that harness is
// alive.
struct Barrier {
    BoomBarrier* barrier;
    GameObject* arm;
    GameObject* stopper;
};

// There is no scene file here, so the arm and stopper are created as children of the barrier and
// wired in by hand. This has to happen before the first frame and before any event.
Barrier makeBarrier(MissionHarness& h) {
    auto& b = h.feature<BoomBarrier>("BoomBarrier", {0, 0, 0}, {8, 3, 6});
    b.boom = &h.scene().createObject("Arm", &b.gameObject());
    b.TrafficStopper = &h.scene().createObject("TrafficStopper", &b.gameObject());
    return {&b, b.boom, b.TrafficStopper};
}

// Angle `seconds` after the arm starts to move, which is 2 s after the arrival. It holds for 0 to
// 3 s; with the usual out-bounce curve, lifted(0.25) is about 3.9 degrees.
float lifted(float seconds) { return 75.0f * evaluate(Ease::OutBounce, seconds / 3.0f); }
// Angle `seconds` into the 2 s lowering, which starts half a second after the car leaves. `from`
// is the angle at that start: lowered(75, 1) is 75 * (1 - 0.75) = 18.75 with an out-quad curve.
float lowered(float from, float seconds) { return from * (1.0f - evaluate(kDefaultEase, seconds / 2.0f)); }

TEST(BoomBarrier, ATrafficCarLiftsItTwoSecondsAfterArrivalAndItIsUpAtFiveEvenWhilePaused) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused on arrival" : "running");
        MissionHarness h;
        Barrier b = makeBarrier(h);
        // Notes the real time of the arrival. The car is still driving when it first touches the
        // area, so the end of the drive would be too late a zero point.
        auto& clock = b.barrier->gameObject().addComponent<ArrivalClock>();
        GameObject& car = h.mover("Car", "AI", {0, 0.5f, -20}, {2, 1, 4});
        h.frame();
        h.drive(car, {0, 0.5f, 0}, 15.0f);
        ASSERT_TRUE(clock.arrived);
        // Game time stops here while real time goes on, so a delay or tween that ran on scaled
        // time would leave the arm down and fail the checks below.
        if (paused) h.runtime.time().setTimeScale(0.0f);
        const double t0 = *clock.arrived;

        h.runUntilRealtime(t0 + 1.9);
        EXPECT_TRUE(b.stopper->activeSelf());
        EXPECT_NEAR(localZ(*b.arm), 0.0f, 1e-3f);
        h.runUntilRealtime(t0 + 2.1);
        EXPECT_FALSE(b.stopper->activeSelf());
        EXPECT_GT(localZ(*b.arm), 0.1f);
        // Just before the end the last small bounce is still under way: at 4.9 s the curve gives
        // about 73.9 degrees, so a lift that finished early would fail.
        h.runUntilRealtime(t0 + 4.9);
        EXPECT_LT(localZ(*b.arm), 74.5f);
        h.runUntilRealtime(t0 + 5.1);
        EXPECT_NEAR(localZ(*b.arm), 75.0f, 1e-2f);
        EXPECT_FALSE(b.stopper->activeSelf());
    }
}

TEST(BoomBarrier, TheLiftBouncesBackBeforeItSettlesAt75Degrees) {
    MissionHarness h;
    Barrier b = makeBarrier(h);
    h.frame(0.25);
    const double start = h.now();
    b.barrier->OpenGate();
    std::vector<float> angles;
    for (int quarter = 1; quarter <= 12; ++quarter) {
        // The lift starts 2 s after the call, so quarter 1 is sampled at 2.25 s and quarter 12 at
        // 5 s, the end of the 3 s movement.
        h.runUntilRealtime(start + 2.0 + 0.25 * quarter, 0.25);
        angles.push_back(localZ(*b.arm));
        EXPECT_NEAR(angles.back(), lifted(0.25f * static_cast<float>(quarter)), 0.05f) << quarter;
    }
    // Indexes 4 and 5 are 1.25 s and 1.5 s into the lift. The first touch comes at about 1.09 s,
    // after which the angle falls from about 65.7 to 57.4 degrees.
    EXPECT_LT(angles[5], angles[4]);  // it dropped back after the first touch
    EXPECT_NEAR(angles.back(), 75.0f, 1e-3f);
}

enum class Car { Arrive, Leave };

// `at` counts seconds from the start of the case. Keep the list in time order, since the loop
// below walks it only forwards.
struct Happening {
    double at;
    Car event;
};

// A moment at which the scene is checked, in seconds from the same start as the events.
struct Look {
    double at;
    bool stopperActive;
    std::optional<float> angle;  // nothing: somewhere between, not checked
};

struct TimelineCase {
    const char* what;
    std::vector<Happening> happenings;
    std::vector<Look> looks;
};

TEST(BoomBarrier, RoutinesRunToTheirEndAndTheMovementThatEndsLastSetsTheAngle) {
    // A lift ends 5 s after its arrival (2 + 3) and a lowering 2.5 s after its departure (0.5 +
    // 2). Leaving at 2 s therefore ends at 4.5, before the lift's 5, and the arm stays up; leaving
    // at 3 s ends at 5.5 and the arm stays down. The stopper follows the movement that started
    // last, so it can be shown under a raised arm.
    const TimelineCase cases[] = {
        {"arrive and stay",
         {{0.0, Car::Arrive}},
         {{1.75, true, 0.0f}, {2.25, false, lifted(0.25f)}, {5.0, false, 75.0f}, {9.0, false, 75.0f}}},
        {"leave 1 s after arriving: the lowering acts first, the lifting ends last",
         {{0.0, Car::Arrive}, {1.0, Car::Leave}},
         {{1.25, true, 0.0f}, {1.75, true, 0.0f}, {2.25, false, lifted(0.25f)}, {5.0, false, 75.0f},
          {9.0, false, 75.0f}}},
        {"leave long after: shown after half a second, down 2 s later",
         {{0.0, Car::Arrive}, {6.0, Car::Leave}},
         {{6.25, false, 75.0f}, {6.75, true, lowered(75.0f, 0.25f)}, {7.5, true, lowered(75.0f, 1.0f)},
          {8.5, true, 0.0f}, {12.0, true, 0.0f}}},
        {"leave 3 s after arriving: the lowering ends last",
         {{0.0, Car::Arrive}, {3.0, Car::Leave}},
         {{3.25, false, std::nullopt}, {3.75, true, std::nullopt}, {5.5, true, 0.0f}, {9.0, true, 0.0f}}},
        {"leave 2 s after arriving: the lowering starts last but the lift ends last",
         {{0.0, Car::Arrive}, {2.0, Car::Leave}},
         {{2.25, false, lifted(0.25f)}, {2.75, true, std::nullopt}, {5.25, true, 75.0f}}},
        {"come back while it lowers: lifted again",
         {{0.0, Car::Arrive}, {6.0, Car::Leave}, {6.75, Car::Arrive}},
         {{7.0, true, std::nullopt}, {8.5, true, 0.0f}, {9.0, false, std::nullopt}, {11.75, false, 75.0f}}},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.what);
        MissionHarness h;
        Barrier b = makeBarrier(h);
        h.frame(0.25);
        const double start = h.now();
        std::size_t next = 0;
        for (const Look& look : c.looks) {
            // Delivers the events due up to and including this look, each at its own time, before
            // the clock moves on to the look itself.
            while (next < c.happenings.size() && c.happenings[next].at <= look.at) {
                h.runUntilRealtime(start + c.happenings[next].at, 0.25);
                // A new object for each event, so the enter and the exit of one case do not share
                // an object.
                const Contact contact{&h.scene().createObject("car"), "AI"};
                if (c.happenings[next].event == Car::Arrive) b.barrier->onTriggerEnter(contact);
                else b.barrier->onTriggerExit(contact);
                ++next;
            }
            // Times in the table are multiples of 0.25 s, so these quarter-second frames land on
            // them.
            h.runUntilRealtime(start + look.at, 0.25);
            SCOPED_TRACE(look.at);
            EXPECT_EQ(b.stopper->activeSelf(), look.stopperActive);
            if (look.angle) {
                EXPECT_NEAR(localZ(*b.arm), *look.angle, 0.05f);
            }
        }
    }
}

}  // namespace
}  // namespace bh::test
