/*
 * Plays small generated jobs with the computer player and checks the money, stored progress and
 * behaviour at the wheel, barrier and pump. A test writes its starting values to the harness's
 * store, loads the job, then hands the player to drive(), which steps frames and samples the level
 * after each one into a Watch. The report and the store are compared once drive() returns. Store
 * values must be set before the level is loaded, and drive() also returns on timeout, so the
 * outcome is asserted first.
 */
#include <cmath>
#include <string>

#include "game/autopilot/Autopilot.h"
#include "game/level/GameManager.h"
#include "game/missions/BoomBarrier.h"
#include "game/missions/FuelManager.h"
#include "game/missions/PickupMission.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/SteerButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "tests/game/autopilot/AutopilotFixture.h"

namespace bh::test {
namespace {

// Game time, not wall time: at 60 frames a second this allows 18000 frames.
constexpr double kJobSeconds = 300.0;

// What the run looked like from the outside, frame by frame.
struct Watch {
    bool wheelUsed = false;
    bool buttonsUsed = false;
    bool tiltUsed = false;
    bool underLoweredArm = false;
    bool waitedAtArm = false;
    // Starts true and is cleared by a violation, while the other flags start false and are set by
    // a sighting. Without a loading bay it stays true.
    bool loadedBeforeParked = true;
};

// Both lookups give null when the layout leaves the object out, and the checks that need it are
// then skipped. The time limit counts from this call, so frames stepped earlier do not shorten it.
Watch drive(AutopilotHarness& h, Autopilot& pilot, double seconds = kJobSeconds) {
    Watch w;
    const double end = h.runtime.time().time() + seconds;
    GameObject* barrier = h.scene().findIncludingInactive("/Barrier");
    auto* bay = h.scene().findIncludingInactive("/LoadingBay");
    while (!pilot.report().done() && h.runtime.time().time() < end) {
        h.frame();
        // Through the controls themselves, held by a finger as a player's would be.
        if (auto* wheel = pilot.view().wheel) w.wheelUsed |= h.controls.wheel != 0.0f && wheel->isHeld();
        for (SteerButton* b : {pilot.view().steerLeft, pilot.view().steerRight})
            if (b) w.buttonsUsed |= b->isHeld() && (h.controls.steerLeft || h.controls.steerRight);
        w.tiltUsed |= h.input.tilt() != 0.0f;
        if (barrier) {
            // The truck's nose from the arm's line, along the east leg.
            const glm::vec3 nose = h.truck().transform().transformPoint(glm::vec3(0, 0, 4.9f));
            // The east leg runs along +x, so the difference in x alone is the signed distance: -10
            // is ten metres short of the arm, +3 is three metres past it.
            const float ahead = nose.x - barrier->transform().position().x;
            const bool up = LevelView::armUp(*barrier->getComponent<BoomBarrier>());
            const glm::quat arm = barrier->getComponent<BoomBarrier>()->boom->transform().localRotation();
            // A unit quaternion's w is the cosine of half the angle, so w = 0.924 gives 45
            // degrees. The absolute value treats q and -q as the same rotation, and the cap at 1
            // keeps a rounding error from turning acos into NaN.
            const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(arm.w))));
            if (ahead > -0.5f && ahead < 3.0f && angle < 45.0f) w.underLoweredArm = true;
            const float speed = std::abs(h.truck().getComponent<VehicleController>()->forwardSpeed());
            // Standing counts only within ten metres before the arm, so a halt at the toll or the
            // pump is not mistaken for waiting here.
            if (ahead > -10.0f && ahead < -0.5f && !up && speed < 0.2f) w.waitedAtArm = true;
        }
        // Checked on each frame because the order is lost at the end, when both flags are set.
        if (bay && h.manager().isParked && !bay->getComponent<PickupMission>()->isParked) w.loadedBeforeParked = false;
    }
    return w;
}

// The sum of both amounts spent, which callers take off the starting money: tolls of 500 and fuel
// of 400 give 900.
int tollsMinusFuel(const AutopilotReport& r) { return r.tollsPaid + r.fuelPaid; }

TEST(Autopilot, FinishesTheJobWithEachControlLayout) {
    struct Case {
        int layout;
        bool pickup;
        SteeringSource source;
    };
    // The button layout also gets the pickup job, so loading is covered without a fourth run.
    for (const Case& c : {Case{0, false, SteeringSource::SteeringWheel}, Case{1, true, SteeringSource::Buttons},
                          Case{2, false, SteeringSource::Tilt}}) {
        SCOPED_TRACE("layout " + std::to_string(c.layout));
        AutopilotHarness h;
        // Stored before start(), which turns on the touch steering that follows this value.
        h.store.setInt(profile::gameController, c.layout);
        JobLayout job;
        job.pickup = c.pickup;
        Autopilot& pilot = h.start(job);
        const Watch w = drive(h, pilot);

        const AutopilotReport& r = pilot.report();
        ASSERT_EQ(r.outcome, AutopilotReport::Outcome::Finished) << r.reason;
        EXPECT_EQ(h.truck().getComponent<VehicleController>()->activeSteeringSource(), c.source);
        // Equality checks both ways: the chosen control must have been used and the other two must
        // have stayed untouched.
        EXPECT_EQ(w.wheelUsed, c.layout == 0);
        EXPECT_EQ(w.buttonsUsed, c.layout == 1);
        EXPECT_EQ(w.tiltUsed, c.layout == 2);

        EXPECT_TRUE(h.manager().isParked);
        EXPECT_EQ(r.moneyBefore, 5000);
        EXPECT_EQ(r.tollPasses, 1);
        EXPECT_EQ(r.reward, job.reward);
        EXPECT_EQ(r.bonus, job.bonus);
        // With 500 of tolls and no fuel this is 5000 - 500 + 1000 + 250 = 5750.
        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 5000 - tollsMinusFuel(r) + job.reward + job.bonus);
        EXPECT_EQ(r.moneyAfter, h.store.getInt(profile::PlayerMoney));
        EXPECT_EQ(h.levelCompleteEvents(), 1);
        // The fixture's job has levelnum 1, so finishing it opens job 2.
        EXPECT_EQ(h.store.getInt(profile::gameLevels), 2);
        EXPECT_EQ(h.store.getInt(profile::checkpoint), 0);
        if (c.pickup) {
            auto& bay = *h.object("/LoadingBay").getComponent<PickupMission>();
            EXPECT_TRUE(bay.isParked);
            EXPECT_TRUE(w.loadedBeforeParked);
            EXPECT_FLOAT_EQ(h.object("/Trailer").getComponent<RigidBody>()->mass(), PickupMission::kLoadedMass);
        }
    }
}

TEST(Autopilot, WaitsAtALoweredBarrierArmUntilItIsUp) {
    // An area that starts just before the arm: the truck arrives before the arm has lifted.
    AutopilotHarness h;
    JobLayout job;
    // The fixture turns 12 into a box 16 m long centred 4 m before the arm, so it reaches from 12
    // m before the arm to 4 m past it.
    job.barrierArea = 12.0f;
    Autopilot& pilot = h.start(job);
    const Watch w = drive(h, pilot);
    ASSERT_EQ(pilot.report().outcome, AutopilotReport::Outcome::Finished) << pilot.report().reason;
    EXPECT_TRUE(w.waitedAtArm);
    EXPECT_FALSE(w.underLoweredArm);
}

TEST(Autopilot, FillsAtThePumpOnlyWhenTheTankWillNotLastTheRoad) {
    struct Case {
        float stored;
        int fills;
    };
    for (const Case& c : {Case{100.0f, 0}, Case{10.0f, 1}}) {
        SCOPED_TRACE(c.stored);
        AutopilotHarness h;
        // Replaces the 100 litres the harness stored, and must come before start() loads the
        // level.
        h.store.setFloat(profile::truckFuel(0), c.stored);
        Autopilot& pilot = h.start();
        drive(h, pilot);
        const AutopilotReport& r = pilot.report();
        ASSERT_EQ(r.outcome, AutopilotReport::Outcome::Finished) << r.reason;
        EXPECT_EQ(r.fills, c.fills);
        EXPECT_EQ(r.freeFills, 0);
        if (c.fills > 0) {
            // Filled to the top at the quoted price: what was short of 100 litres, at 40.
            EXPECT_GT(r.fuelPaid, 0);
            // The exact sum depends on what was burned on the way to the pump, so only whole
            // litres are checked: 91 litres at 40 make 3640.
            EXPECT_EQ(r.fuelPaid % FuelManager::kPricePerLitre, 0);
            // Not compared with 100, since the road from the pump to the bay burns some again.
            EXPECT_GT(h.store.getFloat(profile::truckFuel(0)), 99.0f);
        } else {
            EXPECT_EQ(r.fuelPaid, 0);
        }
        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 5000 - tollsMinusFuel(r) + 1000 + 250);
    }
}

TEST(Autopilot, PaysForADryTankOrWatchesTheAdWhenTheMoneyIsShort) {
    struct Case {
        int money;
        int paidFills;
        int freeFills;
    };
    // A full tank costs 100 * 40 = 4000, which 5000 covers even after a toll of 500 and 100 does
    // not.
    for (const Case& c : {Case{5000, 1, 0}, Case{100, 0, 1}}) {
        SCOPED_TRACE(c.money);
        AutopilotHarness h;
        h.store.setInt(profile::PlayerMoney, c.money);
        JobLayout job;
        job.gasStation = false;
        Autopilot& pilot = h.start(job);
        // A leak past the toll, where no pump is left on the road.
        while (pilot.progress() < 120.0f && h.runtime.time().time() < 60.0) h.frame();
        // Slightly above zero, so the truck burns the last of it while driving.
        h.truck().getComponent<FuelTank>()->setAmount(0.01f);
        drive(h, pilot);

        const AutopilotReport& r = pilot.report();
        ASSERT_EQ(r.outcome, AutopilotReport::Outcome::Finished) << r.reason;
        EXPECT_EQ(r.fills, c.paidFills);
        EXPECT_EQ(r.freeFills, c.freeFills);
        EXPECT_EQ(r.fuelPaid, c.paidFills * 100 * FuelManager::kPricePerLitre);
        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), c.money - tollsMinusFuel(r) + 1000 + 250);
        EXPECT_FALSE(h.object("/LevelSystems/HUD/OutOfFuel").activeSelf());
    }
}

TEST(Autopilot, GivesUpAndSaysWhyWhenTheJobCannotBeDone) {
    struct Case {
        const char* what;
        float timeLimit;
        bool removeBay;
        const char* reason;
    };
    // The limit of 900 s lies far beyond the 30 s given to drive() below, so the missing bay has
    // to be the reason for giving up. The limit of 5 s lies well within them.
    for (const Case& c : {Case{"no target bay", 900.0f, true, "target bay"},
                          Case{"too little time", 5.0f, false, "not finished within 5 s"}}) {
        SCOPED_TRACE(c.what);
        AutopilotHarness h;
        nlohmann::json scene = jobScene();
        if (c.removeBay) {
            auto& objects = scene["objects"];
            for (auto it = objects.begin(); it != objects.end(); ++it)
                if (it->value("name", "") == "TargetBay") {
                    // Erasing invalidates the iterator, so the loop must end here.
                    objects.erase(it);
                    break;
                }
        }
        // The scene was edited, so the steps of start() are repeated by hand. The frame comes
        // before truck(), which throws while no truck has been spawned.
        ASSERT_EQ(h.load(scene), "");
        h.frame();
        h.truck().getComponent<VehicleController>()->setTouchInputEnabled(true);
        Autopilot& pilot = h.scene().createObject("Autopilot").addComponent<Autopilot>();
        pilot.timeLimit = c.timeLimit;
        drive(h, pilot, 30.0);
        const AutopilotReport& r = pilot.report();
        EXPECT_EQ(r.outcome, AutopilotReport::Outcome::GaveUp);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_NE(r.lines().front().find(r.reason), std::string::npos);
        // It lets the truck stand.
        for (int i = 0; i < 30; ++i) h.frame();
        // Half a second after giving up; the absolute value also catches a truck rolling
        // backwards.
        EXPECT_LT(std::abs(h.truck().getComponent<VehicleController>()->forwardSpeed()), 0.5f);
    }
}

}  // namespace
}  // namespace bh::test
