// The computer player's pure parts: its driving line, its steering and its speed plan.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/FuelBudget.h"
#include "game/autopilot/LanePath.h"
#include "game/autopilot/Pursuit.h"
#include "game/autopilot/SpeedPlan.h"
#include "game/level/LevelRoute.h"

namespace bh::test {
namespace {

// 200 m north, then 200 m east, lanes 4 m wide.
struct Corner : LevelRoute {
    Corner() {
        points = {{0, 0, 0}, {0, 0, 200}, {200, 0, 200}};
        width = 8.0f;
        lanes = 2;
        rebuild();
    }
};

TEST(LanePath, KeepsRightAndBendsOverToAStopBesideTheLane) {
    const Corner road;
    LanePath path(road);
    path.addStop(150.0f, -3.0f);  // a bay left of the centreline at 150 m
    struct Case {
        float at;
        glm::vec3 point;
    };
    for (const Case& c : {Case{10, {2, 0, 10}},          // the right-hand lane
                          Case{150, {-3, 0, 150}},       // at the stop
                          Case{125, {-3, 0, 125}},       // held on the stop's line before it
                          Case{300, {100, 0, 198}},      // past the corner, right of eastwards
                          Case{-10, {2, 0, -10}},        // before the start: straight on
                          Case{420, {220, 0, 198}}}) {   // past the end: straight on
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(glm::length(path.point(c.at) - c.point), 0.0f, 0.05f);
    }
    // Where a position lies: along the road and to its side, also past the end.
    const LanePath::Place p = path.place({205, 0, 197});
    EXPECT_NEAR(p.distance, 405.0f, 0.01f);
    EXPECT_NEAR(p.offset, 3.0f, 0.01f);
}

TEST(Pursuit, SteersTowardsTheAimWhicheverWayTheTruckRolls) {
    const glm::vec3 axle(0, 0, 0), north(0, 0, 1);
    struct Case {
        glm::vec3 aim;
        int sign;  // of the steering angle: + right
    };
    for (const Case& c : {Case{{0, 0, 10}, 0}, Case{{3, 0, 10}, 1}, Case{{-3, 0, 10}, -1},
                          // Backing towards a point behind and to the right turns the wheels right.
                          Case{{3, 0, -10}, 1}, Case{{-3, 0, -10}, -1}}) {
        const float steer = pursuitSteer(axle, north, 3.8f, c.aim);
        SCOPED_TRACE(steer);
        EXPECT_EQ((steer > 0.01f) - (steer < -0.01f), c.sign);
    }
    EXPECT_NEAR(headingChange({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-3f);
}

TEST(SpeedPlan, SlowsForTheBendAndComesToAStop) {
    const Corner road;
    LanePath path(road);
    SpeedPlan plan;
    EXPECT_FLOAT_EQ(plan.limitAt(path, -300.0f), plan.cruise);  // nothing within the horizon
    // A square corner counts as a quarter turn over a dozen metres; before it, braking decides.
    const float corner = std::sqrt(plan.sidePull * 24.0f / 3.14159265f);
    EXPECT_NEAR(plan.limitAt(path, 200.0f), corner, 0.05f);
    EXPECT_LE(plan.limitAt(path, 150.0f), plan.approach(corner, 50.0f) + 0.01f);
    EXPECT_GT(plan.limitAt(path, 150.0f), corner);
    EXPECT_GT(plan.limitAt(path, 100.0f), plan.limitAt(path, 150.0f));
    plan.addPoint(60.0f, 0.0f);
    EXPECT_NEAR(plan.limitAt(path, 58.0f), std::sqrt(2.0f * plan.braking * 2.0f), 1e-3f);
    EXPECT_FLOAT_EQ(plan.limitAt(path, 61.0f), 0.0f);  // just past the stop: it still holds
    plan.clearPoints();
    plan.addPoint(20.0f, 5.0f, 40.0f);  // a slow zone
    EXPECT_FLOAT_EQ(plan.limitAt(path, 30.0f), 5.0f);
}

TEST(FuelBudget, NeedsWhatThisTruckBurnsPerMetreWithAMarginAndTheReserve) {
    FuelBudget b;
    EXPECT_FLOAT_EQ(b.needFor(1000.0f), FuelBudget::kGuessPerMetre * 1000.0f * FuelBudget::kMargin + FuelBudget::kReserve);
    b.update(50.0f, 0.0f);
    b.update(49.0f, 500.0f);   // 1 l over 500 m
    b.update(100.0f, 0.0f);    // a fill is not burning
    b.update(99.0f, 500.0f);
    EXPECT_FLOAT_EQ(b.perMetre(), 2.0f / 1000.0f);
    EXPECT_FLOAT_EQ(b.needFor(500.0f), 1.0f * FuelBudget::kMargin + FuelBudget::kReserve);
}

}  // namespace
}  // namespace bh::test
