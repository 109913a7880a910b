/*
 * Runs the level's manager through parking, skipping, gears, control layouts, pausing and rewarded
 * ads, and checks what each leaves in the profile, on the HUD and in the analytics. A test first
 * fills the store and then calls start, because set-up reads the stored choices as the level is
 * created; what is written after that stands for changes made during play. A level is completed by
 * keeping all four sensor flags set for two seconds or by skipping, and both ways set isParked,
 * after which nothing more is paid for the job itself. Time moves only as the tests run frames.
 */
#include <string>
#include <vector>

#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "game/level/checkPointManager.h"
#include "game/level/parkingTrigger.h"
#include "game/missions/FuelManager.h"
#include "game/settings/SFXManager.h"
#include "game/profile/ProfileKeys.h"
#include "game/world/WiperComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardLight.h"
#include "platform/vehicle/FuelTank.h"
#include "tests/game/level/ControllerHarness.h"

namespace bh::test {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

// Checks each axis by itself, so a failure shows which one is off.
void expectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

double gameTime(ControllerHarness& h) { return h.runtime.time().time(); }

// Frames until the level is completed or `limit` seconds of game time have passed; the game
// time it took.
double runUntilParked(ControllerHarness& h, double limit) {
    // When the level does not complete, the result is the limit or slightly more, which looks like
    // a valid time; callers therefore check isParked before they use it.
    const double from = gameTime(h);
    while (!h.gm().isParked && gameTime(h) - from < limit) h.frame();
    return gameTime(h) - from;
}

// ---- The finish timer -------------------------------------------------------------------

TEST(GameManager, ASensorClearingAfterOnePointNineSecondsCancelsTheTimerAndANewContactStartsAFreshTwo) {
    ControllerHarness h;
    h.store.setInt(profile::PlayerMoney, 0);
    h.start();
    EXPECT_EQ(h.markerColor(), kWhite);

    // The flags are set directly, without a trailer; the next frame is the one in which the
    // manager notices them and starts its timer.
    h.setAllSensors(true);
    h.frame();
    EXPECT_TRUE(h.gm().finishTimerRunning());
    EXPECT_TRUE(h.gm().isLevelFinished);
    EXPECT_EQ(h.markerColor(), kGreen);
    // Measured from the frame that started the timer. The 1e-9 below absorbs rounding in the
    // summed frame times, which could otherwise add a frame to the 1.9 seconds.
    const double first = gameTime(h);
    while (gameTime(h) - first < 1.9 - 1e-9) h.frame();

    // One clear sensor of the four is enough to cancel, and the marker goes back to white with it.
    h.gm().setSensor(3, false);
    h.frame();
    EXPECT_FALSE(h.gm().finishTimerRunning());
    EXPECT_FALSE(h.gm().isLevelFinished);
    EXPECT_EQ(h.markerColor(), kWhite);
    // Goes past the moment at which the first contact would have completed: 1.9 + 1.0 is 2.9
    // seconds, beyond the 2 needed. A timer that was only hidden and not cancelled would pay here.
    h.runFor(1.0);
    EXPECT_FALSE(h.gm().isParked);
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 0);
    EXPECT_EQ(h.levelCompleteEvents(), 0);

    h.gm().setSensor(3, true);
    h.frame();
    // A timer that picked up where it stopped would need only about 0.1 seconds more, 2.0 less the
    // 1.9 already spent, and would fail the lower bound.
    const double took = runUntilParked(h, 5.0);
    ASSERT_TRUE(h.gm().isParked);
    // A fresh 2 s, not what was left of the first contact; the last frame may cross it.
    EXPECT_GE(took, 2.0 - 1e-6);
    EXPECT_LE(took, 2.02 + 1e-6);
}

TEST(GameManager, PausingHoldsTheFinishTimerAndOnlyUnpausedTimeCounts) {
    ControllerHarness h;
    h.store.setInt(profile::PlayerMoney, 100);
    h.start();
    h.setAllSensors(true);
    h.frame();
    h.runFor(1.0);

    h.gm().PauseGame();
    EXPECT_TRUE(h.object("/HUD/PauseMenu").activeSelf());
    EXPECT_EQ(h.get<Text>("/HUD/PauseMenu/MoneyText").text(), "$100");
    EXPECT_EQ(h.runtime.time().timeScale(), 0.0f);
    EXPECT_TRUE(h.audio.paused());
    // Ten seconds of frames with the time scale at 0 add nothing to the timer. It has to be held,
    // not cancelled, so it still reads as running afterwards.
    h.runFor(10.0);
    EXPECT_FALSE(h.gm().isParked);
    EXPECT_TRUE(h.gm().finishTimerRunning());

    h.gm().ResumeGame();
    EXPECT_FALSE(h.object("/HUD/PauseMenu").activeSelf());
    EXPECT_EQ(h.runtime.time().timeScale(), 1.0f);
    EXPECT_FALSE(h.audio.paused());
    // One second before the pause and 0.9 after it make 1.9, still short of 2; the 0.2 that
    // follows makes 2.1 and completes the level.
    h.runFor(0.9);
    EXPECT_FALSE(h.gm().isParked);
    h.runFor(0.2);
    EXPECT_TRUE(h.gm().isParked);
}

TEST(GameManager, TwoSecondsOnAllFourSensorsCompleteTheLevelExactlyOnce) {
    ControllerHarness h;
    h.store.setInt(profile::PlayerMoney, 300);
    h.store.setInt(profile::gameLevels, 3);
    h.start();
    // Spent during the level (a toll, fuel): the reward comes on top of what is left.
    h.store.setInt(profile::PlayerMoney, -200);
    // Not zero, so that the clearing of the checkpoint on completion can be seen.
    h.store.setInt(profile::checkpoint, 5);

    h.setAllSensors(true);
    h.runFor(2.1);
    ASSERT_TRUE(h.gm().isParked);
    EXPECT_TRUE(h.object("/HUD/Result").activeSelf());
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), -200 + kReward + kBonus);
    // The field keeps the balance as it was read on completion, before the pay: neither the 300
    // from the start of the level nor the new sum in the store.
    EXPECT_EQ(h.gm().PlayerMoney, -200);
    EXPECT_EQ(h.store.getInt(profile::checkpoint), 0);
    EXPECT_EQ(h.store.getInt(profile::gameLevels), kJob + 1);
    // The result screen totals what the job earned, not the player's balance, so the debt of 200
    // does not show in it.
    EXPECT_EQ(h.ui().total, kReward + kBonus);
    ASSERT_EQ(h.analytics.events().size(), 1u);
    EXPECT_EQ(h.analytics.events()[0],
              (AnalyticsEvent{"Level Complete", AnalyticsParameter{"Parked Successfully", kJob}}));

    // The trailer stays on the sensors: nothing more is paid or logged.
    h.runFor(5.0);
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), -200 + kReward + kBonus);
    EXPECT_EQ(h.levelCompleteEvents(), 1);
    EXPECT_FALSE(h.gm().finishTimerRunning());
}

TEST(GameManager, TheLevelsOwnTrailerParkedOnTheTargetBayCompletesIt) {
    ControllerHarness h;
    h.store.setInt(profile::PlayerMoney, 0);
    h.start();
    // Its origin is the kingpin; the deck reaches 5 m behind it on either side of its middle.
    GameObject& trailer = h.object("/Trailer");
    trailer.transform().setPosition(kTargetBay + glm::vec3(0, 0.2f, 5.05f));
    // GLM takes w first, so this is the identity rotation: the trailer faces +z, and with the
    // kingpin 5.05 m ahead of the bay its deck lies back over the sensors.
    trailer.transform().setRotation(glm::quat(1, 0, 0, 0));
    // Gives the physics time to report the contacts. The timer is already running when this ends,
    // so the further 2.0 seconds are enough to complete the level.
    h.runFor(0.2);
    EXPECT_TRUE(h.gm().t1 && h.gm().t2 && h.gm().t3 && h.gm().t4);
    h.runFor(2.0);
    EXPECT_TRUE(h.gm().isParked);
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), kReward + kBonus);
}

// ---- Parking sensors --------------------------------------------------------------------

struct SensorCase {
    const char* tag;
    int tNum;
    int sets;  // which of t1..t4 becomes set, 0 for none
};

TEST(ParkingTrigger, OnlyTheTrailerSetsItsOwnSensorAndLeavingClearsIt) {
    // The first four give the trailer each valid number. The next two have a valid number but the
    // wrong tag, and the last two the right tag with a number just outside 1 to 4.
    const SensorCase cases[] = {{"Trailer", 1, 1}, {"Trailer", 2, 2}, {"Trailer", 3, 3}, {"Trailer", 4, 4},
                                {"Player", 2, 0},  {"AI", 3, 0},      {"Trailer", 0, 0}, {"Trailer", 5, 0}};
    for (const SensorCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on a sensor numbered " + std::to_string(c.tNum));
        ControllerHarness h;
        h.start();
        // Sensor 2's volume, renumbered for the inert cases.
        const int volume = c.tNum >= 1 && c.tNum <= 4 ? c.tNum : 2;
        const std::string path = "/TargetBay/Sensor" + std::to_string(volume);
        h.get<parkingTrigger>(path.c_str()).tNum = c.tNum;

        GameObject& box = h.scene().createObject("Box");
        box.setTag(c.tag);
        box.transform().setPosition(sensorPosition(volume));
        // Kinematic, so that gravity does not pull the box off the sensor and it stays where the
        // test puts it.
        box.addComponent<RigidBody>().setKinematic(true);
        box.addComponent<BoxCollider>(glm::vec3(0.5f));
        h.runFor(0.1);
        const bool flags[] = {h.gm().t1, h.gm().t2, h.gm().t3, h.gm().t4};
        // Exactly the expected flag may be set. With sets at 0 no n matches, so all four have to
        // be false.
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(flags[n - 1], n == c.sets) << "t" << n;

        // Thirty metres up is clear of every sensor, so the box leaves the one it was in. The
        // inert cases have to stay clear through this too.
        box.transform().setPosition(kTargetBay + glm::vec3(0, 30, 0));
        h.runFor(0.1);
        EXPECT_FALSE(h.gm().t1 || h.gm().t2 || h.gm().t3 || h.gm().t4);
    }
}

// ---- Unlocking the next job -------------------------------------------------------------

enum class Path { Park, Skip };

// The two world flags choose which progress key is used; with both false it is world 1's. The
// stored and expected numbers are the highest open job before and after completion.
struct UnlockCase {
    const char* name;
    bool world2;
    bool world3;
    Path path;
    int levelnum;
    int stored;
    int expected;
};

// The cases follow one rule: progress becomes the larger of its old value and levelnum + 1, up to
// 8 in world 1 and 13 in the other two. Replaying job 2 with 5 open would give 3, so 5 stays; job
// 8 of world 1 would give 9, so 8 stays; skipping job 12 with only 1 open gives 13.
TEST(GameManager, CompletingAJobUnlocksTheNextUpToItsWorldsLimitAndNeverLowersProgress) {
    // Parking and skipping open the same jobs: world 3 counts to 13 either way, so its jobs 11 to
    // 13 can be reached by parking too.
    const UnlockCase cases[] = {
        {"world 1, job 3", false, false, Path::Park, 3, 3, 4},
        {"world 1, replaying job 2", false, false, Path::Park, 2, 5, 5},
        {"world 1, job 7 opens the last", false, false, Path::Park, 7, 7, 8},
        {"world 1, job 8 parked", false, false, Path::Park, 8, 8, 8},
        {"world 1, job 8 skipped", false, false, Path::Skip, 8, 8, 8},
        {"world 2, job 12", true, false, Path::Park, 12, 12, 13},
        {"world 2, job 13 parked", true, false, Path::Park, 13, 13, 13},
        {"world 2, job 13 skipped", true, false, Path::Skip, 13, 13, 13},
        {"world 2, skipping job 12", true, false, Path::Skip, 12, 1, 13},
        {"world 3, job 9 parked", false, true, Path::Park, 9, 9, 10},
        {"world 3, job 10 parked", false, true, Path::Park, 10, 10, 11},
        {"world 3, job 11 parked", false, true, Path::Park, 11, 11, 12},
        {"world 3, job 12 parked", false, true, Path::Park, 12, 12, 13},
        {"world 3, job 10 skipped", false, true, Path::Skip, 10, 10, 11},
        {"world 3, job 11 skipped", false, true, Path::Skip, 11, 11, 12},
        {"world 3, job 12 skipped", false, true, Path::Skip, 12, 12, 13},
        {"world 3, job 11 parked below progress", false, true, Path::Park, 11, 13, 13},
        {"world 3, job 11 skipped below progress", false, true, Path::Skip, 11, 13, 13},
        {"world 3, job 13 parked", false, true, Path::Park, 13, 13, 13},
        {"world 3, job 13 skipped", false, true, Path::Skip, 13, 13, 13},
        // The quick job is numbered 0: it opens nothing past job 1, which every profile has.
        {"the random job on a first-run profile", false, false, Path::Park, 0, 1, 1},
        {"the random job with job 4 open", false, false, Path::Park, 0, 4, 4},
        {"the random job skipped", false, false, Path::Skip, 0, 4, 4},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerHarness h;
        const char* key = c.world2 ? "gameLevels2" : c.world3 ? "gameLevels3" : "gameLevels";
        h.store.setInt(key, c.stored);
        // A scene with nothing but the manager: no HUD, truck or sensors, so completion also has
        // to work with those references unset. In the JSON library's initialiser lists, braces
        // that hold only name and value pairs make an object, and the extra pair around one makes
        // an array with a single entry.
        nlohmann::json scene = {
            {"name", "job"},
            {"objects",
             {{{"name", "GameManager"},
               {"components",
                {{{"type", "GameManager"},
                  {"fields", {{"levelnum", c.levelnum}, {"isWorld2", c.world2}, {"isWorld3", c.world3}, {"levelReward", 100}}}}}}}}}};
        h.start(scene);
        if (c.path == Path::Park) {
            h.setAllSensors(true);
            h.runFor(2.1);
        } else {
            h.gm().skipParkingFinished();
        }
        ASSERT_TRUE(h.gm().isParked);
        EXPECT_EQ(h.store.getInt(key), c.expected);
        // The other worlds' keys must not even be created; a stored zero would count as a failure.
        for (const char* other : {"gameLevels", "gameLevels2", "gameLevels3"})
            if (std::string(other) != key) {
                EXPECT_FALSE(h.store.has(other)) << other;
            }
    }
}

TEST(GameManager, AJobMarkedForWorldsTwoAndThreeCountsAsWorldTwo) {
    ControllerHarness h;
    // World 3 has its own progress of 4, which has to stay as it is, while world 2 starts without
    // any and gets 11 + 1.
    h.store.setInt(profile::gameLevels3, 4);
    nlohmann::json scene = levelSystemsScene();
    setField(scene, "GameManager", "GameManager", "isWorld2", true);
    setField(scene, "GameManager", "GameManager", "isWorld3", true);
    setField(scene, "GameManager", "GameManager", "levelnum", 11);
    h.start(scene);
    h.setAllSensors(true);
    h.runFor(2.1);
    EXPECT_EQ(h.store.getInt(profile::gameLevels2), 12);
    EXPECT_EQ(h.store.getInt(profile::gameLevels3), 4);
}

// ---- Skipping the parking ---------------------------------------------------------------

TEST(GameManager, SkippingPaysTheRewardWithoutTheBonusAndLogsTheSkip) {
    ControllerHarness h;
    h.store.setInt(profile::PlayerMoney, 50);
    h.store.setInt(profile::checkpoint, 5);
    h.start();
    // No sensor is set and no time passes: a skip completes the level within the call itself.
    h.gm().skipParkingFinished();
    EXPECT_TRUE(h.gm().isParked);
    EXPECT_TRUE(h.object("/HUD/Result").activeSelf());
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 50 + kReward);
    EXPECT_EQ(h.store.getInt(profile::checkpoint), 0);
    EXPECT_EQ(h.ui().total, kReward);
    ASSERT_EQ(h.analytics.events().size(), 1u);
    EXPECT_EQ(h.analytics.events()[0], (AnalyticsEvent{"Level Complete", AnalyticsParameter{"Skipped Parking", kJob}}));
}

enum class Before { Skip, Park, Timing };

// Describes what happens before the skip that every case then makes, and what the profile and the
// analytics hold at the end.
struct SkipAgainCase {
    const char* name;
    Before before;
    int paid;
    std::vector<std::string> parameters;  // of the "Level Complete" events, in order
};

// A completed level is paid once: neither a second skip nor a skip after the parking pays again.
// A skip in the last seconds of a parking leaves that timer running; it pays nothing when it
// expires and only logs its event.
TEST(GameManager, ASkipAfterTheLevelIsCompletedPaysNothingMore) {
    const SkipAgainCase cases[] = {
        {"skip, skip", Before::Skip, kReward, {"Skipped Parking"}},
        {"parked, then skip", Before::Park, kReward + kBonus, {"Parked Successfully"}},
        {"skip while the timer runs", Before::Timing, kReward, {"Skipped Parking", "Parked Successfully"}},
    };
    for (const SkipAgainCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerHarness h;
        h.store.setInt(profile::PlayerMoney, 0);
        h.start();
        switch (c.before) {
            case Before::Skip: h.gm().skipParkingFinished(); break;
            case Before::Park:
                h.setAllSensors(true);
                h.runFor(2.1);
                ASSERT_TRUE(h.gm().isParked);
                break;
            case Before::Timing:
                h.setAllSensors(true);
                // Half of the two seconds: the timer is running, but the level is not completed
                // yet.
                h.runFor(1.0);
                break;
        }
        // In the third case this is the first skip and the one that pays; in the other two the
        // level is already completed.
        h.gm().skipParkingFinished();
        // Longer than the second left on the timer in the third case, so that timer expires in
        // here and logs its own event.
        h.runFor(3.0);
        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), c.paid);
        // Asserted before the loop, which indexes the events directly and would run past their end
        // if fewer had been logged.
        ASSERT_EQ(h.levelCompleteEvents(), static_cast<int>(c.parameters.size()));
        for (size_t i = 0; i < c.parameters.size(); ++i)
            EXPECT_EQ(h.analytics.events()[i].parameter->name, c.parameters[i]);
    }
}

// ---- Gears ------------------------------------------------------------------------------

enum class Lever { Reverse, Drive, Neutral };

struct GearStep {
    Lever press;
    int gear;
    const char* log;  // the diagnostic line it writes, or null
};

// The lever's names are not the gears it ends in. In this sequence Reverse and Drive both leave
// the truck in neutral, gear 0, while Neutral puts it into first or into reverse depending on the
// presses before it: after the first Reverse it gives -1, after the second it gives 1. All steps
// share one truck, so none can be moved or dropped without changing those after it.
TEST(GameManager, TheGearLeverShiftsTheTruckAsTheLeverSequenceSays) {
    ControllerHarness h;
    h.start();
    const GearStep steps[] = {
        {Lever::Neutral, 1, "Gear True"},  {Lever::Neutral, 1, "Gear False"}, {Lever::Reverse, 0, nullptr},
        {Lever::Neutral, -1, "Gear True"}, {Lever::Reverse, 0, nullptr},      {Lever::Neutral, 1, "Gear True"},
        {Lever::Drive, 0, nullptr},        {Lever::Neutral, 1, "Gear False"},
    };
    int step = 0;
    for (const GearStep& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        // The log and the list of sounds are emptied before each press, so that the checks below
        // see only what this step did.
        h.runtime.log().clear();
        h.backend.clearRecord();
        switch (s.press) {
            case Lever::Reverse: h.gm().GearReverse(); break;
            case Lever::Drive: h.gm().GearDrive(); break;
            case Lever::Neutral: h.gm().GearNeutral(); break;
        }
        h.runFor(0.1);  // the truck stands: nothing shifts by itself
        EXPECT_EQ(h.vehicle().currentGear(), s.gear);
        // A step without a line leaves the log unchecked; it does not demand silence.
        if (s.log) {
            EXPECT_TRUE(h.runtime.log().contains(s.log));
        }
        // One gearbox sound for each press, also when the truck stays in the gear it had.
        EXPECT_EQ(h.backend.countPlays(h.get<SFXManager>("/SFXManager").GearBoxSfx), 1);
    }
}

// The lit number is an index into the indicators R, N and D. All forward gears share the last one:
// gears 1 and 3 both light index 2, and only the label tells them apart.
struct GearDisplayCase {
    int gear;
    const char* label;
    int lit;  // which of the three indicators shows
};

TEST(GameManager, TheGearDisplayShowsTheGearAndPunchesTheLabel) {
    const GearDisplayCase cases[] = {{-1, "R", 0}, {0, "N", 1}, {1, "1", 2}, {3, "3", 2}};
    ControllerHarness h;
    h.start();
    GameObject& label = h.object("/HUD/GearText");
    for (const GearDisplayCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The shift goes straight to the vehicle, so the display changes only through the
        // CurrentGear call after it.
        h.vehicle().shiftTo(c.gear);
        h.gm().CurrentGear();
        EXPECT_EQ(h.get<Text>("/HUD/GearText").text(), c.label);
        const char* indicators[] = {"/HUD/GearR", "/HUD/GearN", "/HUD/GearD"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(h.object(indicators[i]).activeSelf(), i == c.lit) << indicators[i];
        h.frame();
        h.frame();
        // Two frames in, the punch is under way and the label is off its normal size. After 0.6
        // seconds it has to be back at exactly 1, or every shift would leave it a little larger or
        // smaller.
        EXPECT_NE(label.transform().localScale(), glm::vec3(1.0f));
        h.runFor(0.6);
        EXPECT_EQ(label.transform().localScale(), glm::vec3(1.0f));
    }
    // A shift in the middle of a punch: the label is at full size at once and ends there.
    h.gm().CurrentGear();
    // Stops part way through the punch, while the label is still off its normal size. A second
    // punch that took that size as its base would also end there, so the scale has to be reset
    // before it starts.
    h.runFor(0.2);
    h.gm().CurrentGear();
    EXPECT_EQ(label.transform().localScale(), glm::vec3(1.0f));
    h.runFor(0.6);
    EXPECT_EQ(label.transform().localScale(), glm::vec3(1.0f));
}

TEST(GameManager, EngineOffStopsTheTrucksEngine) {
    ControllerHarness h;
    h.start();
    h.vehicle().startEngine();
    ASSERT_TRUE(h.vehicle().engineRunning());
    h.gm().EngineOff();
    EXPECT_FALSE(h.vehicle().engineRunning());
}

TEST(GameManager, TheHandbrakeIndicatorTurnsRedOnlyWhenTheHandbrakeIsFullyApplied) {
    // Just below full, 0.99, still counts as released. The 0.5 comes after the 1.0, so the
    // indicator also has to turn back from red.
    const std::pair<float, Color> cases[] = {{0.0f, kFuelUIColor}, {0.99f, kFuelUIColor}, {1.0f, kRed}, {0.5f, kFuelUIColor}};
    ControllerHarness h;
    h.start();
    for (const auto& [input, colour] : cases) {
        SCOPED_TRACE(input);
        h.vehicle().input().handbrake = input;
        h.frame();
        EXPECT_EQ(h.get<Image>("/HUD/Handbrake").color(), colour);
    }
    // The indicator keeps working after the level is completed.
    h.gm().skipParkingFinished();
    h.vehicle().input().handbrake = 1.0f;
    h.frame();
    EXPECT_EQ(h.get<Image>("/HUD/Handbrake").color(), kRed);
}

// ---- Set-up at creation ---------------------------------------------------------------

TEST(GameManager, AtCreationItSetsTheFrameRateTheInterstitialFlagAndAWhiteTarget) {
    ControllerHarness h;
    // A rate other than the expected 60, so that the check cannot pass on a value that was there
    // before.
    h.runtime.time().setTargetFrameRate(30);
    h.start();
    EXPECT_EQ(h.runtime.time().targetFrameRate(), 60);
    EXPECT_EQ(h.store.getInt(profile::showInterstitial), 1);
    EXPECT_EQ(h.markerColor(), kWhite);
    EXPECT_EQ(h.gm().ActiveTruck, &h.truck());
    EXPECT_EQ(h.gm().vController, &h.vehicle());
    // These two are the gear state that the lever starts from, so the first press in the lever
    // sequence depends on them.
    EXPECT_EQ(h.gm().previousGear, -1);
    EXPECT_TRUE(h.gm().isGearShift);
}

struct GraphicsCase {
    int stored;  // "gameGraphic"; -1 not stored
    int level;
    ShadowSetting shadows;
};

TEST(GameManager, TheStoredGraphicsPresetSetsQualityAndShadowsAndAnUnknownOneChangesNothing) {
    // Presets 1, 2 and 3 select quality levels 0, 2 and 4. The stored 0, the stored 7 and a
    // missing value all leave level 3, the one in force before the manager is created. Presets 2
    // and 3 also name their shadow setting, while the other cases keep the one that belongs to
    // their level.
    const GraphicsCase cases[] = {{1, 0, qualityLevel(0).shadowMap}, {2, 2, ShadowSetting::Medium},
                                  {3, 4, ShadowSetting::VeryHigh},   {0, 3, qualityLevel(3).shadowMap},
                                  {7, 3, qualityLevel(3).shadowMap}, {-1, 3, qualityLevel(3).shadowMap}};
    for (const GraphicsCase& c : cases) {
        SCOPED_TRACE(c.stored);
        ControllerHarness h;
        if (c.stored >= 0) h.store.setInt(profile::gameGraphic, c.stored);
        h.start();
        EXPECT_EQ(h.render.settings().qualityLevelIndex(), c.level);
        EXPECT_EQ(h.render.settings().shadows(), c.shadows);
    }
}

TEST(GameManager, ThePresetOperationsApplyWithoutStoringAChoice) {
    ControllerHarness h;
    h.store.setInt(profile::gameGraphic, 2);
    h.start();
    // Each call moves away from the state before it: the stored preset leaves level 2, then come
    // 4, 0 and 2 again, so a call that did nothing would show.
    h.gm().Ultra();
    EXPECT_EQ(h.render.settings().qualityLevelIndex(), 4);
    EXPECT_EQ(h.render.settings().shadows(), ShadowSetting::VeryHigh);
    h.gm().Low();
    EXPECT_EQ(h.render.settings().qualityLevelIndex(), 0);
    h.gm().High();
    EXPECT_EQ(h.render.settings().qualityLevelIndex(), 2);
    EXPECT_EQ(h.render.settings().shadows(), ShadowSetting::Medium);
    EXPECT_EQ(h.store.getInt(profile::gameGraphic), 2);
}

struct TreesCase {
    int vegetation;
    bool world2;
    bool world3;
    bool shown;
};

TEST(GameManager, HighDetailTreesShowOnlyWhenChosenAndOnlyInWorldsTwoAndThree) {
    // Only the value 1 counts as chosen: 2 in world 3 keeps the trees hidden, just as 0 does in
    // world 2, and world 1 hides them even with 1.
    const TreesCase cases[] = {{1, true, false, true}, {1, false, true, true}, {1, false, false, false},
                               {0, true, false, false}, {2, false, true, false}};
    for (const TreesCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.vegetation) + (c.world2 ? " world 2" : c.world3 ? " world 3" : " world 1"));
        ControllerHarness h;
        h.store.setInt(profile::VegetationDetails, c.vegetation);
        nlohmann::json scene = levelSystemsScene();
        // The world flags are written into the scene before it starts, because the trees are shown
        // or hidden as the manager is created.
        setField(scene, "GameManager", "GameManager", "isWorld2", c.world2);
        setField(scene, "GameManager", "GameManager", "isWorld3", c.world3);
        h.start(scene);
        EXPECT_EQ(h.object("/TreesHigh").activeSelf(), c.shown);
    }
}

// ---- Control layout ---------------------------------------------------------------------

struct LayoutCase {
    int layout;
    const char* group;  // the group shown, or null
    const char* hornParent;
    glm::vec3 horn;
    glm::vec3 leftBlinker;
    glm::vec3 rightBlinker;
    SteeringSource source;
};

// The pivot of `o` from its parent's pivot (the canvas centre for the canvas's children).
glm::vec2 offsetFromParent(GameObject& o) {
    GameObject& parent = o.transform().parent()->gameObject();
    const glm::vec2 from = parent.getComponent<Canvas>() ? parent.getComponent<Canvas>()->rect().center()
                                                         : parent.getComponent<RectTransform>()->worldPosition();
    return o.getComponent<RectTransform>()->worldPosition() - from;
}

// The stored 5 matches no layout: no group is shown, the horn stays on the HUD, nothing moves and
// the steering comes from the axis.
TEST(GameManager, TheControlLayoutShowsItsGroupAndPlacesTheHornAndBlinkers) {
    const glm::vec3 hornAsBuilt{0.0f};
    const glm::vec3 leftAsBuilt{-50.0f, -40.0f, 0.0f};  // anchoredPosition of the scene, at the top right
    const LayoutCase cases[] = {
        {0, "/HUD/Steering", "HUD", hornAsBuilt, leftAsBuilt, {70, 10, 0}, SteeringSource::SteeringWheel},
        {1, "/HUD/Buttons", "Buttons", {0, 100, 0}, {125, -80, 0}, {-110, -80, 0}, SteeringSource::Buttons},
        {2, "/HUD/Tilt", "Tilt", {100, 0, 0}, {150, -250, 0}, {-100, -250, 0}, SteeringSource::Tilt},
        {5, nullptr, "HUD", hornAsBuilt, leftAsBuilt, {70, 10, 0}, SteeringSource::Axis},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.layout);
        ControllerHarness h;
        h.store.setInt(profile::gameController, c.layout);
        h.start();
        for (const char* g : {"/HUD/Steering", "/HUD/Buttons", "/HUD/Tilt"})
            EXPECT_EQ(h.object(g).activeSelf(), c.group && std::string(c.group) == g) << g;

        GameObject& horn = *h.gm().Horn;
        EXPECT_EQ(horn.transform().parent()->gameObject().name(), c.hornParent);
        if (c.layout == 1 || c.layout == 2) {
            expectNear(horn.transform().localPosition(), c.horn);
            // The offset is worked out again from the world positions, so that a local position
            // which looks right but does not match where the control really sits on the screen
            // would fail.
            const glm::vec2 off = offsetFromParent(horn);
            EXPECT_NEAR(off.x, c.horn.x, 1e-3f);
            EXPECT_NEAR(off.y, c.horn.y, 1e-3f);
            for (auto [path, want] : {std::pair{"/HUD/LeftBlinker", c.leftBlinker}, std::pair{"/HUD/RightBlinker", c.rightBlinker}}) {
                SCOPED_TRACE(path);
                GameObject& blinker = h.object(path);
                expectNear(blinker.transform().localPosition(), want);
                const glm::vec2 b = offsetFromParent(blinker);
                EXPECT_NEAR(b.x, want.x, 1e-3f);
                EXPECT_NEAR(b.y, want.y, 1e-3f);
            }
        } else {
            EXPECT_EQ(h.get<RectTransform>("/HUD/LeftBlinker").anchoredPosition(), glm::vec2(leftAsBuilt));
            EXPECT_EQ(h.get<RectTransform>("/HUD/RightBlinker").anchoredPosition(), glm::vec2(70, 10));
        }

        // The source is read with touch input switched on, so that the on-screen layouts can be
        // told from the plain axis.
        h.vehicle().setTouchInputEnabled(true);
        EXPECT_EQ(h.vehicle().activeSteeringSource(), c.source);
    }
}

TEST(GameManager, TheHornKeepsItsOwnSizeWhenItMovesIntoTheTiltGroup) {
    ControllerHarness h;
    h.store.setInt(profile::gameController, 2);
    nlohmann::json scene = levelSystemsScene();
    h.start(scene);
    GameObject& horn = *h.gm().Horn;
    EXPECT_EQ(horn.transform().parent(), &h.object("/HUD/Tilt").transform());
    // Moving to another parent can change a child's local scale to make up for the parent's. The
    // scale and the size are both checked, since either could alter how large the horn looks.
    EXPECT_EQ(horn.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(horn.getComponent<RectTransform>()->sizeDelta(), glm::vec2(100, 100));
}

struct SteeringCase {
    int layout;
    float sensitivity;  // < 0: not stored
    float factor;
};

TEST(GameManager, TheTrucksTurningRateFollowsTheLayoutAndTheStoredSensitivity) {
    // The wheel layout has a fixed 0.85, whether 1.0 or 0.3 is stored. The others, the unknown 4
    // included, use the stored value as it is, and 0.45 when none is stored.
    const SteeringCase cases[] = {{0, 1.0f, 0.85f}, {0, 0.3f, 0.85f}, {1, 0.6f, 0.6f}, {2, 0.7f, 0.7f},
                                  {1, -1.0f, 0.45f}, {4, 0.5f, 0.5f}};
    for (const SteeringCase& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout) + ", sensitivity " + std::to_string(c.sensitivity));
        ControllerHarness h;
        h.store.setInt(profile::gameController, c.layout);
        if (c.sensitivity >= 0.0f) h.store.setFloat(profile::gameSensitivity, c.sensitivity);
        h.start();
        // The factor is a function and not a number, so it has to be set before it can be called.
        // Being called each time is what lets a changed setting act during play.
        ASSERT_TRUE(h.vehicle().steering().turnRateFactor);
        EXPECT_FLOAT_EQ(h.vehicle().steering().turnRateFactor(), c.factor);
    }
}

TEST(GameManager, ButtonSteeringTurnsTheWheelsAtTheSensitivityAndTheSliderActsAtOnce) {
    ControllerHarness h;
    h.store.setInt(profile::gameController, 1);
    h.store.setFloat(profile::gameSensitivity, 0.5f);
    h.start();
    VehicleController& v = h.vehicle();
    v.setTouchInputEnabled(true);
    v.input().steerRight = true;
    h.runFor(0.2);  // ten steps
    // The angle is rate times factor times time, as long as the steering lock is not reached. The
    // tolerance allows for the rounding of the steps.
    EXPECT_NEAR(v.steeringAngle(), v.steerRate * 0.5f * 0.2f, 0.05f);

    // Only the store changes, and the manager is not told. At the full factor 0.1 seconds must now
    // turn the wheels as far as 0.2 did at half, so the difference from the angle before is
    // measured, not the angle itself.
    h.store.setFloat(profile::gameSensitivity, 1.0f);
    const float before = v.steeringAngle();
    h.runFor(0.1);
    EXPECT_NEAR(v.steeringAngle() - before, v.steerRate * 1.0f * 0.1f, 0.05f);
}

// ---- Pause menu and leaving ------------------------------------------------------------

TEST(GameManager, HomeUnpausesClearsTheResumeFlagAndLoadsTheMenu) {
    ControllerHarness h;
    h.start();
    // Paused first, so that Home has something to undo: a menu loaded with the time scale at 0 and
    // the sound paused would stand still.
    h.gm().PauseGame();
    h.store.setInt(profile::checkpoint, 5);
    // The menu builds in one step once it is read, however busy the machine.
    h.content.setBudget(BuildBudget{0.0, 0, true});
    h.gm().Home();
    EXPECT_EQ(h.runtime.time().timeScale(), 1.0f);
    EXPECT_FALSE(h.audio.paused());
    EXPECT_EQ(h.store.getInt(profile::checkpoint), 0);
    // The load takes several frames, and the count of 200 keeps a load that never finishes from
    // hanging the test.
    for (int i = 0; i < 200 && h.scene().buildIndex() != 1; ++i) h.frame();
    EXPECT_EQ(h.scene().buildIndex(), 1);
}

TEST(GameManager, APauseMenuWithoutAMoneyLabelStillPauses) {
    ControllerHarness h;
    nlohmann::json scene = levelSystemsScene();
    // Clears the reference in the scene, so the manager has to pause without a label to write the
    // money to.
    setField(scene, "GameManager", "GameManager", "playerMoneyTxt", nullptr);
    h.start(scene);
    h.gm().PauseGame();
    EXPECT_TRUE(h.object("/HUD/PauseMenu").activeSelf());
    EXPECT_EQ(h.runtime.time().timeScale(), 0.0f);
}

// ---- Rewarded ads ----------------------------------------------------------------------

enum class Offer { Fuel, Tow, DoubleReward };

struct RewardCase {
    const char* name;
    Offer offer;
};

// Watches the rewarded ad now on screen to its end.
void watchToTheEnd(ControllerHarness& h) {
    h.frame();
    ASSERT_TRUE(h.ads.isShowing());
    ASSERT_NE(h.ads.overlayCloseButton(), nullptr);
    // Closing the overlay is what counts here as having watched the ad, and the frames after it
    // let the reward be paid out.
    h.ads.overlayCloseButton()->click();
    h.runFor(0.1);
}

TEST(GameManager, ARewardedAdWatchedToTheEndPaysTheRewardItWasStartedForThenAsksForTheNext) {
    const RewardCase cases[] = {{"free fuel", Offer::Fuel}, {"free tow", Offer::Tow}, {"double reward", Offer::DoubleReward}};
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerHarness h;
        h.store.setInt(profile::PlayerMoney, 0);
        h.start();
        h.runFor(0.5);  // the first rewarded ad loads
        FuelTank& tank = *h.truck().getComponent<FuelTank>();
        // A nearly empty tank tells the offers apart: fuel has to fill it to 100, while a tow has
        // to leave the 3 as they were.
        tank.setAmount(3.0f);
        const glm::vec3 away{300, 1, 300};
        switch (c.offer) {
            case Offer::Fuel:
                h.get<FuelManager>("/FuelManager").RunOutOfFuel();
                h.gm().FillFreeFuel();
                // The two flags record what the ad was started for, since the same kind of ad
                // serves all three offers. Only one may be set at a time, and both have to be
                // cleared once the reward is paid, or the next ad would pay for the wrong thing.
                EXPECT_TRUE(h.gm().isFuelReward);
                EXPECT_FALSE(h.gm().isFreeTow);
                break;
            case Offer::Tow:
                h.truck().transform().setPosition(away);
                h.gm().FreeTowService();
                EXPECT_FALSE(h.gm().isFuelReward);
                EXPECT_TRUE(h.gm().isFreeTow);
                break;
            case Offer::DoubleReward:
                h.gm().skipParkingFinished();
                h.runFor(2.0);  // the result screen counts up and shows its interstitial
                // The interstitial has to be gone before the rewarded ad starts, because
                // watchToTheEnd closes whatever ad is on screen.
                if (h.ads.isShowing()) h.ads.overlayCloseButton()->click();
                h.runFor(0.5);
                h.get<AdsManager>("/AdsManager").ShowRewardAD();
                break;
        }
        // Counted after this ad was started and before it ends, so the one request more can only
        // come from finishing it.
        const int requests = h.rewardedLoadRequests();
        watchToTheEnd(h);
        EXPECT_FALSE(h.gm().isFuelReward);
        EXPECT_FALSE(h.gm().isFreeTow);
        EXPECT_EQ(h.rewardedLoadRequests(), requests + 1);
        switch (c.offer) {
            case Offer::Fuel:
                EXPECT_FLOAT_EQ(tank.getFuel(), 100.0f);
                EXPECT_FALSE(h.object("/HUD/OutOfFuel").activeSelf());
                EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 0);
                break;
            case Offer::Tow:
                // Half a metre of tolerance, as the truck may settle on its wheels after it is put
                // down.
                expectNear(h.truck().transform().position(), kStartCheckPoint, 0.5f);
                EXPECT_FLOAT_EQ(tank.getFuel(), 3.0f);
                EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 0);
                break;
            case Offer::DoubleReward:
                // The skip has already paid the reward once, and the ad pays the same amount
                // again. The button then disappears, so the reward cannot be doubled twice.
                EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 2 * kReward);
                EXPECT_FALSE(h.object("/HUD/Result/DoubleReward").activeSelf());
                break;
        }
    }
}

// ---- Trailer coupling and wipers -------------------------------------------------------

TEST(GameManager, CouplingHidesThePromptAndShowsTheRouteWithTheCouplingSound) {
    ControllerHarness h;
    h.start();
    h.gm().TrailerAttachGUIOFF();
    EXPECT_FALSE(h.object("/HUD/TrailerAttach").activeSelf());
    h.gm().ShowWaypoints();
    EXPECT_TRUE(h.object("/Waypoints").activeSelf());
    // One sound for the two calls together: hiding the prompt and showing the route must not each
    // play it.
    EXPECT_EQ(h.backend.countPlays(h.get<SFXManager>("/SFXManager").trailerAth), 1);
}

TEST(GameManager, TheWiperButtonTogglesTheWipersOfTheTruckAndATruckWithoutThemIgnoresIt) {
    ControllerHarness h;
    h.start();
    // Every truck comes with wipers: take them off to see a truck without them.
    for (WiperComponent* w : h.truck().getComponentsInChildren<WiperComponent>()) h.scene().destroy(w->gameObject());
    // Lets the destruction take effect, so that the press after it meets a truck without wipers.
    // That press has no check of its own: it only has to return normally.
    h.frame();
    h.gm().runWipers();

    GameObject& rig = h.scene().createObject("WiperRig", &h.truck());
    // The wipers are added after set-up and after a press that found none, so runWipers has to
    // look for them at each press and cannot rely on what the truck had when the level was
    // created.
    WiperComponent& wiper = rig.addComponent<WiperComponent>();
    h.frame();
    DashboardLight& light = h.get<DashboardLight>("/Dashboard/Wiper");
    h.gm().runWipers();
    EXPECT_TRUE(wiper.isRunning);
    EXPECT_TRUE(light.isOn());
    h.gm().runWipers();
    EXPECT_FALSE(wiper.isRunning);
    EXPECT_FALSE(light.isOn());
}

}  // namespace
}  // namespace bh::test
