// The loading bay of a pickup job, with real trigger physics: a trailer body driven into four
// sensors, the countdown on game time, the loading sequence on real time.
#include <string>
#include <vector>

#include "game/level/checkPointManager.h"
#include "game/missions/PickupMission.h"
#include "game/profile/ProfileKeys.h"
#include "game/missions/PickupTrigger.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "tests/game/missions/CargoHarness.h"

namespace bh::test {
namespace {

// The trailer parks with its centre on the origin (2.5 m wide, 12 m long). Sensor 4 is short and
// sits at the very rear corner: 0.8 m forward the trailer leaves it and keeps the other three.
constexpr const char* kBay = R"({"name": "bay", "objects": [
    {"name": "HUD", "children": [
        {"name": "LoadingFade", "active": false, "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0]}}]},
        {"name": "TrailerEmpty"},
        {"name": "TrailerLoaded", "active": false}]},
    {"name": "Waypoints", "children": [{"name": "ToBay"}, {"name": "ToDestination", "active": false}]},
    {"name": "Trailer", "tag": "Trailer", "transform": {"position": [0, 1, 30]},
     "components": [{"type": "RigidBody", "fields": {"mass": 5800, "isKinematic": true}},
                    {"type": "BoxCollider", "fields": {"size": [2.5, 2, 12]}},
                    {"type": "TrailerVehicle"}],
     "children": [{"name": "Cargo", "active": false}]},
    {"name": "LoadingBay", "components": [{"type": "PickupMission", "fields": {
        "wayPointCurr": "/Waypoints/ToBay", "wayPoint": "/Waypoints/ToDestination", "FadeScreen": "/HUD/LoadingFade",
        "TrailerUI": "/HUD/TrailerEmpty", "FinalTrailerUI": "/HUD/TrailerLoaded", "Cargo": "/Trailer/Cargo",
        "ParkingRenderer": "/LoadingBay/Marker", "trailerController": "/Trailer"}}],
     "children": [
        {"name": "Marker", "components": [{"type": "MeshRenderer", "fields": {"mesh": "plane",
            "materials": [{"shader": "Lit", "color": [0.3, 0.3, 0.3, 1]}]}}]},
        {"name": "Sensor1", "transform": {"position": [-1, 1, 4.5]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.6, 2, 3], "isTrigger": true}},
            {"type": "PickupTrigger", "fields": {"tNum": 1, "tManager": "/LoadingBay"}}]},
        {"name": "Sensor2", "transform": {"position": [1, 1, 4.5]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.6, 2, 3], "isTrigger": true}},
            {"type": "PickupTrigger", "fields": {"tNum": 2, "tManager": "/LoadingBay"}}]},
        {"name": "Sensor3", "transform": {"position": [-1, 1, -4.5]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.6, 2, 3], "isTrigger": true}},
            {"type": "PickupTrigger", "fields": {"tNum": 3, "tManager": "/LoadingBay"}}]},
        {"name": "Sensor4", "transform": {"position": [1, 1, -5.8]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.6, 2, 0.4], "isTrigger": true}},
            {"type": "PickupTrigger", "fields": {"tNum": 4, "tManager": "/LoadingBay"}}]}]}
]})";

// The trailer covers z -6 to 6 here and overlaps all four sensors.
const glm::vec3 kParked{0, 1, 0};
// The rear end is now at z -5.2. Sensor 4 ends at -5.6 and is free, while sensor 3 reaches from -6
// to -3 and is still touched.
const glm::vec3 kOffSensor4{0, 1, 0.8f};
// Also where the trailer starts; its rear at z 24 is far from the front sensors, which end at 6.
const glm::vec3 kAway{0, 1, 30};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// The bay scene, loaded and run for one frame so that its components have started. Loading is
// checked with EXPECT because ASSERT returns from the function, which a constructor does not
// allow.
struct Bay : CargoHarness {
    Bay() {
        EXPECT_EQ(load(kBay), "");
        frame();
    }
    PickupMission& bay() { return get<PickupMission>("/LoadingBay"); }
    GameObject& trailer() { return object("/Trailer"); }
    Color marker() { return get<MeshRenderer>("/LoadingBay/Marker").material(0)->color(); }
    float fade() { return get<Image>("/HUD/LoadingFade").alpha(); }
    float mass() { return get<RigidBody>("/Trailer").mass(); }
    bool active(const char* path) { return object(path).activeSelf(); }
    // Drives into the bay and returns the game time at which the bay saw all four sensors.
    double park(const glm::vec3& at = kParked) {
        // -1 means not yet seen, which works because game time is not negative.
        double full = -1.0;
        drive(trailer(), at, 5.0f, [&] {
            // Only the first moment counts. Coming from the front, the trailer reaches sensor 4 at
            // z 0.4, before the drive ends at 0, and the countdown runs from there. Taking the
            // time after the drive would put the later comparisons off. Once the bay has loaded,
            // isCargoLoaded stays true, so the time returned then says nothing about contact.
            if (full < 0.0 && bay().isCargoLoaded) full = gameTime();
        });
        EXPECT_GE(full, 0.0) << "the trailer never touched all four sensors";
        return full;
    }
};

TEST(PickupMission, LoadsThreeSecondsAfterTheTrailerReturnsNotAfterItFirstCame) {
    Bay h;
    EXPECT_EQ(h.marker(), kWhite);
    // At z 8 the trailer covers 2 to 14: over sensors 1 and 2, which span 3 to 6, and short of the
    // two at the rear.
    h.drive(h.trailer(), {0, 1, 8});  // the front sensors only
    EXPECT_TRUE(h.bay().t1 && h.bay().t2);
    EXPECT_FALSE(h.bay().t3 || h.bay().t4);
    EXPECT_EQ(h.marker(), kWhite);

    h.park();
    EXPECT_EQ(h.marker(), kGreen);
    EXPECT_TRUE(h.bay().countingDown());
    // Two of the three seconds pass before the trailer moves off, so a countdown that merely went
    // on after the return would end about a second too early.
    h.runFor(2.0);
    h.drive(h.trailer(), kOffSensor4);
    // Losing a single sensor is enough to drop the full contact, turn the marker white again and
    // stop the countdown.
    ASSERT_TRUE(h.runUntil([&] { return !h.bay().isCargoLoaded; }, 1.0));
    EXPECT_TRUE(h.bay().t1 && h.bay().t2 && h.bay().t3);
    EXPECT_FALSE(h.bay().t4);
    EXPECT_EQ(h.marker(), kWhite);
    EXPECT_FALSE(h.bay().countingDown());

    const double back = h.park();
    EXPECT_EQ(h.marker(), kGreen);
    ASSERT_TRUE(h.runUntil([&] { return h.bay().isParked; }, 5.0));
    // Measured from the return, so the whole countdown has to run again.
    EXPECT_NEAR(h.gameTime() - back, PickupMission::kCountdown, 0.03);
}

TEST(PickupMission, TheLoadingFadesOutPutsTheCargoOnAndFadesBackOnRealTimeEvenWhilePaused) {
    Bay h;
    h.park();
    ASSERT_TRUE(h.runUntil([&] { return h.bay().isParked; }, 4.0));
    // Real time, taken as the sequence begins; the checks below are set from it. The cargo changes
    // over at about 2.5 s, the fade back begins at 5.5 s and the fade screen is switched off at
    // about 8.5 s.
    const double start = h.now();
    h.pause(true);  // nothing of the sequence waits for game time
    const double pausedAt = h.gameTime();
    EXPECT_TRUE(h.active("/HUD/LoadingFade"));
    EXPECT_EQ(h.mass(), 5800.0f);

    h.runFor(0.75);
    EXPECT_GT(h.fade(), 0.0f);
    EXPECT_LT(h.fade(), 1.0f);
    // Runs up to a moment counted from start, not for a fixed length, so that rounding to whole
    // frames does not add up from step to step. The checks at 2.45 and 2.55 s close in on the
    // changeover from both sides.
    h.runFor(start + 2.45 - h.now());
    // The screen is fully black before anything is swapped, so the player does not see the cargo
    // appear.
    EXPECT_EQ(h.fade(), 1.0f);
    EXPECT_TRUE(h.active("/Waypoints/ToBay"));
    EXPECT_FALSE(h.active("/Trailer/Cargo"));

    h.runFor(start + 2.55 - h.now());
    EXPECT_FALSE(h.active("/Waypoints/ToBay"));
    EXPECT_TRUE(h.active("/Waypoints/ToDestination"));
    EXPECT_TRUE(h.active("/Trailer/Cargo"));
    EXPECT_FALSE(h.active("/HUD/TrailerEmpty"));
    EXPECT_TRUE(h.active("/HUD/TrailerLoaded"));
    // The body's mass changes together with the cargo object, the waypoints and the HUD picture,
    // all within the same 0.1 s.
    EXPECT_EQ(h.mass(), PickupMission::kLoadedMass);
    EXPECT_EQ(h.fade(), 1.0f);

    h.runFor(start + 6.25 - h.now());  // 0.75 s into the fade back
    EXPECT_GT(h.fade(), 0.0f);
    EXPECT_LT(h.fade(), 1.0f);
    h.runFor(start + 8.45 - h.now());
    EXPECT_EQ(h.fade(), 0.0f);
    // Fully transparent but still active: the object is switched off a moment later, as a step of
    // its own.
    EXPECT_TRUE(h.active("/HUD/LoadingFade"));
    h.runFor(start + 8.55 - h.now());
    EXPECT_FALSE(h.active("/HUD/LoadingFade"));
    EXPECT_EQ(h.gameTime(), pausedAt);  // all of it while paused
}

TEST(PickupMission, PausingHoldsTheCountdown) {
    Bay h;
    const double full = h.park();
    h.runFor(1.0);
    h.pause(true);
    const double pausedGameTime = h.gameTime();
    // Longer than the whole countdown, so one that ran on real time would have finished by now.
    h.runFor(5.0);
    EXPECT_FALSE(h.bay().isParked);
    EXPECT_TRUE(h.bay().countingDown());
    EXPECT_TRUE(h.bay().isCargoLoaded);  // no physics step while paused: the contact holds
    EXPECT_EQ(h.gameTime(), pausedGameTime);
    h.pause(false);
    ASSERT_TRUE(h.runUntil([&] { return h.bay().isParked; }, 3.0));
    // The difference is in game time, which stood still during the pause: one second before it and
    // about two after it make up the countdown.
    EXPECT_NEAR(h.gameTime() - full, PickupMission::kCountdown, 0.03);
}

TEST(PickupMission, OnceLoadedTheBayDoesNothingMoreAndTheMarkerKeepsItsColour) {
    Bay h;
    h.park();
    ASSERT_TRUE(h.runUntil([&] { return h.bay().isParked; }, 4.0));
    // Past the end of the loading sequence, so its last step has already switched the fade screen
    // off.
    h.runFor(9.0);
    h.drive(h.trailer(), kAway);
    h.runFor(4.0);
    // The four flags still follow the sensors after loading; it is the marker and isCargoLoaded
    // that no longer change.
    EXPECT_FALSE(h.bay().t1 || h.bay().t2 || h.bay().t3 || h.bay().t4);
    EXPECT_EQ(h.marker(), kGreen);
    EXPECT_TRUE(h.bay().isCargoLoaded);  // frozen with the bay
    EXPECT_FALSE(h.active("/HUD/LoadingFade"));

    // Back in: no second loading.
    h.park(kParked);
    // More than the three seconds a new countdown would need.
    h.runFor(4.0);
    EXPECT_FALSE(h.active("/HUD/LoadingFade"));
    EXPECT_FALSE(h.bay().countingDown());
}

TEST(PickupMission, ALoadingAskedForWithoutFullContactLoadsNothingAndTheBayWaitsForTheTrailer) {
    Bay h;
    h.drive(h.trailer(), kOffSensor4);
    h.runFor(0.5);
    // Asked for with sensor 4 free. The request is dropped, not kept for later: nothing has begun
    // after three seconds.
    h.bay().CargoPickup();
    h.runFor(3.0);
    EXPECT_FALSE(h.bay().isParked);
    EXPECT_FALSE(h.active("/HUD/LoadingFade"));
    EXPECT_EQ(h.mass(), 5800.0f);

    const double full = h.park();
    ASSERT_TRUE(h.runUntil([&] { return h.bay().isParked; }, 4.0));
    // The countdown starts at full contact as usual, so the earlier request neither shortened nor
    // blocked it.
    EXPECT_NEAR(h.gameTime() - full, PickupMission::kCountdown, 0.03);
}

// A series of contacts for one sensor, and the state of all four flags of the bay afterwards, so a
// sensor that sets a flag not its own is caught as well.
struct SensorCase {
    const char* what;
    int tNum;
    std::vector<std::pair<bool, const char*>> touches;  // stay (true) or exit (false), with the tag
    std::vector<bool> expected;                         // t1..t4 afterwards
};

TEST(PickupMission, EverySaveRecordsWhetherTheCargoIsOn) {
    Bay h;
    auto& saves = h.scene().createObject("CheckPoints").addComponent<checkPointManager>();
    // Lets the new component start before it is asked to save.
    h.frame();
    saves.SetCheckPoint({0, 1, 50}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(h.store.getInt(profile::checkpointCargo), 0);
    h.park();
    ASSERT_TRUE(h.runUntil([&] { return h.bay().isParked; }, 4.0));
    // Saved as soon as isParked is set, about 2.5 s before the cargo object itself is switched on,
    // and the record already says 1.
    saves.SetCheckPoint({0, 1, 80}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(h.store.getInt(profile::checkpointCargo), 1);
}

struct Resume {
    int checkpoint;
    int saveScene;  // the fixture bay is build index 2
    int cargo;
    bool loaded;
};

TEST(PickupMission, AJobResumedWhereTheCargoWasOnStartsWithItOnWithoutTheSequence) {
    // The first row meets every condition: a checkpoint, saved in this scene, with the cargo on.
    // Each of the others breaks just one of them: no cargo, checkpoint 0, or a save that belongs
    // to scene 3.
    for (const Resume& r : {Resume{5, 2, 1, true}, Resume{5, 2, 0, false}, Resume{0, 2, 1, false},
                            Resume{5, 3, 1, false}}) {
        CargoHarness h;
        // The profile is written before the scene is loaded, because the bay decides at its start
        // whether the cargo is on.
        h.store.setInt(profile::checkpoint, r.checkpoint);
        h.store.setInt(profile::SaveScene, r.saveScene);
        h.store.setInt(profile::checkpointCargo, r.cargo);
        ASSERT_EQ(h.load(kBay), "");
        h.frame();
        const std::string c = std::to_string(r.checkpoint) + "/" + std::to_string(r.saveScene) + "/" + std::to_string(r.cargo);
        EXPECT_EQ(h.get<PickupMission>("/LoadingBay").isParked, r.loaded) << c;
        EXPECT_EQ(h.object("/Trailer/Cargo").activeSelf(), r.loaded) << c;
        EXPECT_EQ(h.object("/HUD/TrailerLoaded").activeSelf(), r.loaded) << c;
        EXPECT_EQ(h.object("/Waypoints/ToDestination").activeSelf(), r.loaded) << c;
        EXPECT_EQ(h.get<RigidBody>("/Trailer").mass(), r.loaded ? PickupMission::kLoadedMass : 5800.0f) << c;
        // The resumed bay takes over the end state at once; the fade screen stays off even where
        // the cargo is on.
        EXPECT_FALSE(h.object("/HUD/LoadingFade").activeSelf()) << c;
    }
}

TEST(PickupTrigger, ASensorFollowsOnlyTheTrailerAndOnlyForItsOwnNumber) {
    // Only the tag and the number decide. In the fourth case the trailer is inside and others
    // leave, and flag 4 stays set. Numbers outside 1 to 4 match no flag and change nothing.
    const SensorCase cases[] = {
        {"the trailer inside sensor 2", 2, {{true, "Trailer"}}, {false, true, false, false}},
        {"the trailer in and out of sensor 3", 3, {{true, "Trailer"}, {false, "Trailer"}}, {false, false, false, false}},
        {"the truck and traffic are ignored", 1, {{true, "Player"}, {true, "AI"}}, {false, false, false, false}},
        {"so is their leaving", 4, {{true, "Trailer"}, {false, "Player"}, {false, "AI"}}, {false, false, false, true}},
        {"number 0", 0, {{true, "Trailer"}}, {false, false, false, false}},
        {"number 5", 5, {{true, "Trailer"}}, {false, false, false, false}},
    };
    for (const SensorCase& c : cases) {
        SCOPED_TRACE(c.what);
        CargoHarness h;
        // No scene file and no frame: the handlers are called directly, so the physics has no part
        // in the result.
        auto& bay = h.scene().createObject("Bay").addComponent<PickupMission>();
        auto& sensor = h.scene().createObject("Sensor").addComponent<PickupTrigger>();
        sensor.tNum = c.tNum;
        sensor.tManager = &bay;
        GameObject& other = h.scene().createObject("other");
        for (const auto& [stay, tag] : c.touches) {
            const Contact contact{&other, tag};
            stay ? sensor.onTriggerStay(contact) : sensor.onTriggerExit(contact);
        }
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ((std::vector<bool>{bay.t1, bay.t2, bay.t3, bay.t4}), c.expected);
    }
    CargoHarness h;  // a sensor without a bay does nothing at all
    auto& lone = h.scene().createObject("Sensor").addComponent<PickupTrigger>();
    lone.tNum = 1;
    // tManager was never set; the check is simply that the call returns.
    lone.onTriggerStay(Contact{&h.scene().createObject("t"), "Trailer"});
}

}  // namespace
}  // namespace bh::test
