// The computer player on the hills of world 1: the longest job climbs the map's steepest grade
// loaded and comes down the ridge, and the player keeps to the speed it planned.
#include <algorithm>
#include <cstdio>

#include "game/level/LevelRoute.h"
#include "tests/game/autopilot/AutopilotFixture.h"

namespace bh::test {
namespace {

// Loads one job scene, adds an Autopilot to it and steps frames until the pilot reports done or
// the time budget runs out. Each frame reads the pilot's progress along the route, derives the
// local grade from it and folds speed, engine and gear readings into running extremes. The
// expectations judge those extremes only after the run, so one bad frame anywhere fails it.
TEST(AutopilotGrades, DownhillItStaysWithin5KmhOfItsPlanAndUphillItKeepsAForwardGearLoaded) {
    AutopilotHarness h;
    ASSERT_EQ(h.content.open(), "");
    const std::string file = "levels/W1Job8.json";
    ASSERT_EQ(h.loadScene(file, h.content.readText(file), 9), "");
    h.frame();
    h.truck().getComponent<VehicleController>()->setTouchInputEnabled(true);
    Autopilot& pilot = h.scene().createObject("Autopilot").addComponent<Autopilot>();
    const LevelRoute& route = *h.object("/Road").getComponent<LevelRoute>();
    const VehicleController& truck = *h.truck().getComponent<VehicleController>();

    // A run that never met a slope would leave these start values in place and pass both speed
    // checks; the steepness expectations fail in that case, as their values stay 0.
    float worstOver = -1e9f, slowestClimb = 1e9f, steepestDown = 0.0f, steepestUp = 0.0f;
    bool stalled = false, outOfGear = false;
    const double end = h.runtime.time().time() + 900.0;
    while (!pilot.report().done() && h.runtime.time().time() < end) {
        h.frame();
        const float at = pilot.progress();
        // Rise over a 12-unit span centred on the truck: a drop of 0.84 gives -0.07, a 7 %
        // descent.
        const float grade = (route.pointAt(at + 6.0f).y - route.pointAt(at - 6.0f).y) / 12.0f;
        const float v = truck.forwardSpeed();
        if (grade < -0.03f) {
            steepestDown = std::min(steepestDown, grade);
            worstOver = std::max(worstOver, v - pilot.speedLimitHere());
        }
        // Well up a climb, once the rig is under way on it.
        if (grade > 0.05f && at > 1000.0f) {
            steepestUp = std::max(steepestUp, grade);
            slowestClimb = std::min(slowestClimb, v);
            stalled = stalled || !truck.engineRunning();
            outOfGear = outOfGear || truck.currentGear() <= 0;
        }
    }
    // Fails when the loop ended on the 900-second limit instead.
    ASSERT_TRUE(pilot.report().done());
    EXPECT_EQ(pilot.report().outcome, AutopilotReport::Outcome::Finished) << pilot.report().reason;
    std::printf("descents down to %.1f %%: at most %.2f km/h over the plan; climbs up to %.1f %%: slowest %.1f km/h\n",
                static_cast<double>(steepestDown * 100.0f), static_cast<double>(worstOver * 3.6f),
                static_cast<double>(steepestUp * 100.0f), static_cast<double>(slowestClimb * 3.6f));
    EXPECT_LT(steepestDown, -0.065f) << "the route comes down the ridge";
    EXPECT_GT(steepestUp, 0.07f) << "the route climbs to the quarry";
    EXPECT_LE(worstOver, 5.0f / 3.6f);
    EXPECT_FALSE(stalled);
    EXPECT_FALSE(outOfGear);
    // In m/s, so 7.2 km/h.
    EXPECT_GT(slowestClimb, 2.0f);
}

}  // namespace
}  // namespace bh::test
