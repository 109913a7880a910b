// The traffic set-up and the movers of the ambient world, on small scenes.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/missions/SpawnedTruckSource.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/CueSynth.h"
#include "game/world/AIVehicle.h"
#include "game/world/Move.h"
#include "game/world/TrafficComponent.h"
#include "game/world/TrainEngine.h"
#include "game/world/WaysideEvents.h"
#include "game/world/traficCarPrefs.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/traffic/TrafficService.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

// Hands the object called "Truck" over as the spawned truck.
class FixedSpawner : public SpawnedTruckSource {
public:
    static void describe(ComponentType<FixedSpawner>&) {}
    // Looked up by name on every call, so the spawner keeps no pointer to the truck.
    GameObject* GetSpawnedTruck() const override { return scene().find("Truck"); }
    int spawnedTruckId() const override { return 0; }
};

// The game runtime with sound played into a null backend, where the tests can count the plays. The
// backend is declared before the audio system because that is constructed from it.
struct World : GameRuntime {
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};
    World() {
        registry.add<FixedSpawner>("FixedSpawner");
        runtime.addSystem(audio);
        CueOptions quiet;
        quiet.allowSpeech = false;
        // The train scene's AudioSource refers to its clip by name, so the horn is added here,
        // before a test loads a scene.
        audio.clips().add(CueSynth(quiet).make(Cue::TrainHorn));
    }
    // Members are destroyed before the base class, so audio has to leave the runtime here, while
    // both still exist.
    ~World() { runtime.removeSystem(audio); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

// A level with a 2 km road, the truck at its middle and a traffic set-up with three pools.
std::string trafficLevel(const std::string& extraFields = "") {
    // extraFields is pasted in directly after the "pool" entry, so it must start with a comma, as
    // in `, "minDistanceToAdd": 60`. The ground box is 1 m thick and centred at y = -0.5, which
    // puts its top at 0, level with the road; along z it runs from -200 to 2200, past both ends of
    // the route.
    return R"({"name": "traffic", "objects": [
      {"name": "Ground", "transform": {"position": [0, -0.5, 1000]},
       "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 2400]}}]},
      {"name": "Route", "components": [{"type": "LevelRoute", "fields": {
        "points": [[0, 0, 0], [0, 0, 500], [0, 0, 1000], [0, 0, 1500], [0, 0, 2000]], "width": 8, "lanes": 2}}]},
      {"name": "Truck", "tag": "Player", "transform": {"position": [-2, 0, 1000]}},
      {"name": "Spawner", "components": [{"type": "FixedSpawner"}]},
      {"name": "Traffic", "components": [{"type": "TrafficComponent", "fields": {
        "playerSpawner": "/Spawner",
        "vehiclePool": [["traffic/Hatchback"], ["traffic/Saloon", "traffic/Van"], ["traffic/Pickup", "traffic/Bus"]],
        "pool": ["traffic/Estate"])" +
           extraFields + R"(}}]}
    ]})";
}

TEST(TrafficComponent, ThePresetPicksTheCountAndThePoolAndAnyOtherValueKeepsTheScenes) {
    struct Case {
        int preset;  // 0: none stored
        int cars;
        std::vector<std::string> pool;
    };
    // Presets 1 to 3 take entries 0 to 2 of vehiclePool. With no preset stored, or with 7, the
    // scene's own "pool" stays, and the count is 1 though the scene sets none.
    const Case cases[] = {{1, 8, {"traffic/Hatchback"}},
                          {2, 12, {"traffic/Saloon", "traffic/Van"}},
                          {3, 16, {"traffic/Pickup", "traffic/Bus"}},
                          {0, 1, {"traffic/Estate"}},
                          {7, 1, {"traffic/Estate"}}};
    for (const Case& c : cases) {
        World w;
        // Stored before the scene loads, and no frame runs before the checks, so the preset must
        // take effect during loading.
        if (c.preset != 0) w.store.setInt(profile::gameGraphic, c.preset);
        ASSERT_EQ(w.loadScene("traffic.json", trafficLevel()), "");
        auto& tc = w.get<TrafficComponent>("/Traffic");
        EXPECT_EQ(tc.nrOfVehicles, c.cars) << "preset " << c.preset;
        std::vector<std::string> names;
        // A null template becomes an empty name, so it shows up as a mismatch in the comparison
        // instead of being dereferenced.
        for (const ObjectTemplate* t : tc.pool) names.push_back(t ? t->name() : "");
        EXPECT_EQ(names, c.pool) << "preset " << c.preset;
    }
}

TEST(TrafficComponent, WhenItStartsTheTrafficRunsAroundTheSpawnedTruckWithTheLevelsDistances) {
    World w;
    w.store.setInt(profile::gameGraphic, 2);
    ASSERT_EQ(w.loadScene("traffic.json", trafficLevel(R"(, "minDistanceToAdd": 60, "distanceToRemove": 120)")), "");
    w.runFor(10.0);
    auto& tc = w.get<TrafficComponent>("/Traffic");
    EXPECT_EQ(tc.ActiveTruck, &w.object("/Truck"));
    EXPECT_EQ(tc.player, &w.object("/Truck"));
    auto* traffic = w.scene().findSystem<TrafficService>();
    ASSERT_NE(traffic, nullptr);
    ASSERT_TRUE(traffic->started());
    // Preset 2 asks for twelve cars. The list holds them whether or not they are on the road,
    // which is why the number in play is checked separately through activeCount().
    EXPECT_EQ(traffic->cars().size(), 12u);
    EXPECT_EQ(traffic->system()->settings().minDistanceToAdd, 60.0f);
    EXPECT_EQ(traffic->system()->settings().distanceToRemove, 120.0f);
    EXPECT_GT(traffic->system()->activeCount(), 4);
    for (GameObject* car : traffic->cars()) {
        // A car out of play is skipped, since its tag and position say nothing about the running
        // traffic.
        if (!car->activeSelf()) continue;
        EXPECT_EQ(car->tag(), "AI");
        // The truck stands still at (-2, 0, 1000), so its position can be written out here. The
        // limit is the 120 m removal distance plus 5 m of slack.
        EXPECT_LE(glm::length(car->transform().position() - glm::vec3(-2, 0, 1000)), 125.0f);
    }
}

// A traffic van towing a trailer with three cargo objects.
constexpr const char* kTrailerScene = R"({"name": "trailer", "objects": [
  {"name": "Van", "components": [{"type": "RigidBody", "fields": {"mass": 1800}},
                                 {"type": "BoxCollider", "fields": {"size": [2, 2, 5], "center": [0, 1.2, 0]}}],
   "children": [
    {"name": "Trailer", "transform": {"position": [0.3, 1.0, -5]},
     "components": [{"type": "AIVehicle", "fields": {"isTrailer": true, "rb": "/Van",
                                                      "cargo": ["/Van/Trailer/A", "/Van/Trailer/B", "/Van/Trailer/C"]}}],
     "children": [{"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C", "active": false}]}
  ]}
]})";

TEST(AIVehicle, ATrafficTrailerShowsBOrCNeverAAndNothingAfterItLeavesPlay) {
    World w;
    ASSERT_EQ(w.loadScene("trailer.json", kTrailerScene), "");
    GameObject& van = w.object("/Van");
    GameObject& trailer = w.object("/Van/Trailer");
    std::set<std::string> shown;
    // The choice of cargo varies from pass to pass, so it takes many passes to see both. If B and
    // C were equally likely, forty passes would miss one of them with a chance of about 2 in
    // 10^12.
    for (int pass = 0; pass < 40; ++pass) {
        van.setActive(false);
        // Reads each object's own flag, so the trailer must clear the last pass's choice when the
        // van goes out of play; otherwise two could be showing after the next one.
        for (const char* c : {"A", "B", "C"}) EXPECT_FALSE(w.object(std::string("/Van/Trailer/") + c).activeSelf());
        // Moves the trailer out of place so that the position checks below prove it is put back on
        // every activation, not only on the first.
        trailer.transform().setLocalPosition({1, 2, 3});
        van.setActive(true);
        int showing = 0;
        for (const char* c : {"A", "B", "C"})
            if (w.object(std::string("/Van/Trailer/") + c).activeSelf()) {
                ++showing;
                shown.insert(c);
            }
        // No frame has run since setActive(true), so both the choice and the placing must happen
        // within the activation itself.
        EXPECT_EQ(showing, 1);
        const glm::vec3 p = trailer.transform().localPosition();
        EXPECT_NEAR(p.y, AIVehicle::kTrailerY, 1e-5f);
        EXPECT_NEAR(p.z, AIVehicle::kTrailerZ, 1e-5f);
        EXPECT_NEAR(p.x, 0.0f, 1e-5f);
        w.frame();
    }
    // Comparing the whole set proves two things at once: B and C each turned up at least once, and
    // A never did.
    EXPECT_EQ(shown, (std::set<std::string>{"B", "C"}));
}

TEST(AIVehicle, WithOneCargoObjectOrNoneATrailerIsOnlyPutInPlace) {
    for (const char* cargo : {R"(["/Van/Trailer/A"])", "[]"}) {
        World w;
        std::string scene = kTrailerScene;
        // The searched text must match the cargo list in kTrailerScene character for character. If
        // the two drift apart, find returns npos and replace throws std::out_of_range.
        scene.replace(scene.find(R"(["/Van/Trailer/A", "/Van/Trailer/B", "/Van/Trailer/C"])"),
                      std::string(R"(["/Van/Trailer/A", "/Van/Trailer/B", "/Van/Trailer/C"])").size(), cargo);
        ASSERT_EQ(w.loadScene("trailer.json", scene), "");
        // A stays hidden even when it is the only cargo object listed.
        for (const char* c : {"A", "B", "C"}) EXPECT_FALSE(w.object(std::string("/Van/Trailer/") + c).activeSelf());
        EXPECT_NEAR(w.object("/Van/Trailer").transform().localPosition().z, AIVehicle::kTrailerZ, 1e-5f);
    }
}

// The train is turned 90 degrees about y, so moving along its own heading would change x; the test
// can then tell that apart from moving along the world's z. Its horn is the AudioSource on the
// same object.
constexpr const char* kTrainScene = R"({"name": "train", "objects": [
  {"name": "Train", "transform": {"position": [5, 0, 20], "rotation": [0, 90, 0]},
   "components": [{"type": "AudioSource", "fields": {"clipName": "trainHorn"}},
                  {"type": "TrainEngine", "fields": {"speed": 10, "horn": "/Train"}}]}
]})";

TEST(TrainEngine, ATrainRunsTenMetresAlongZInASecondWhateverItsHeadingAndHootsOnceAfterEightSecondsOfRealTime) {
    World w;
    ASSERT_EQ(w.loadScene("train.json", kTrainScene), "");
    w.frame();  // it starts
    const glm::vec3 from = w.object("/Train").transform().position();
    // Fifty frames make up one second, so a speed of 10 should carry the train 10 m.
    for (int i = 0; i < 50; ++i) w.frame();
    const glm::vec3 to = w.object("/Train").transform().position();
    EXPECT_NEAR(to.z - from.z, 10.0f, 1e-3f);
    EXPECT_NEAR(to.x, from.x, 1e-5f);
    // Paused: the train stands, the horn's real-time wait runs on.
    w.runtime.time().setTimeScale(0.0f);
    // About one second has already passed, so this brings the real time to roughly 7.5 s, just
    // short of the horn's eight. The 0.6 s that follow take it to about 8.1 s, and the horn must
    // have sounded by then.
    w.runFor(6.5);
    EXPECT_NEAR(w.object("/Train").transform().position().z, to.z, 1e-5f);
    EXPECT_EQ(w.backend.countPlays("trainHorn"), 0);
    w.runFor(0.6);
    EXPECT_EQ(w.backend.countPlays("trainHorn"), 1);
    w.runtime.time().setTimeScale(1.0f);
    // Long enough for two more waits of eight seconds, so a horn that repeated would be counted
    // again.
    w.runFor(20.0);
    EXPECT_EQ(w.backend.countPlays("trainHorn"), 1);
}

TEST(Move, AThreePointMoverVisitsOneTwoThreeOneTwoThreeAndTurnsTowardEachOrientation) {
    World w;
    ASSERT_EQ(w.loadScene("move.json", R"({"name": "move", "objects": [
      {"name": "Ferry", "components": [{"type": "Move", "fields": {
        "points": [[10, 0, 0], [10, 0, 10], [0, 0, 10]], "orients": [[0, 90, 0], [0, 180, 0], [0, 270, 0]],
        "accuracy": 0.25}}]}]})"),
              "");
    auto& mover = w.get<Move>("/Ferry");
    std::vector<int> visits;
    // The frame limit makes a mover that gets stuck fail the comparison below instead of looping
    // for ever. Seven entries cover two full rounds and the return to the first point.
    for (int i = 0; i < 20000 && visits.size() < 7; ++i) {
        w.frame();
        // indexp holds the same value for many frames, so only a change is recorded.
        if (visits.empty() || visits.back() != mover.indexp) visits.push_back(mover.indexp);
    }
    // The indices count from 0, and after 2 the mover must wrap to 0 rather than turn back through
    // 1.
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    // Heading for point 0 again, with its orientation as the target.
    EXPECT_EQ(mover.targetOr, glm::vec3(0, 90, 0));
}

TEST(Move, AMoverWithoutPointsStaysPut) {
    World w;
    ASSERT_EQ(w.loadScene("move.json", R"({"name": "move", "objects": [
      {"name": "Crane", "transform": {"position": [1, 2, 3]}, "components": [{"type": "Move"}]}]})"),
              "");
    w.runFor(2.0);
    // Compared exactly, without a tolerance, because a mover with no points should not change its
    // position at all.
    EXPECT_EQ(w.object("/Crane").transform().position(), glm::vec3(1, 2, 3));
}

TEST(WaysideEvents, OnlyThePlayersTruckDrawsAndADrawOfOneSendsTheTrainIfTheTriggerHasOne) {
    World w;
    ASSERT_EQ(w.loadScene("wayside.json", R"({"name": "wayside", "objects": [
      {"name": "Train", "active": false},
      {"name": "NoTrain", "components": [{"type": "WaysideEvents", "fields": {"isTrain": false, "Train": "/Train"}}]},
      {"name": "Trigger", "components": [{"type": "WaysideEvents", "fields": {"isTrain": true, "Train": "/Train"}}]}]})"),
              "");
    GameObject& other = w.scene().createObject("car");
    auto& none = w.get<WaysideEvents>("/NoTrain");
    auto& trigger = w.get<WaysideEvents>("/Trigger");
    // This trigger does name a train, so isTrain alone must hold it back. Fifty passes by the
    // player make it very unlikely that a lucky run of draws hides a mistake.
    for (int i = 0; i < 50; ++i) none.onTriggerEnter(Contact{&other, "Player"});
    EXPECT_FALSE(w.object("/Train").activeSelf());
    // The same object is used for every contact and only the tag differs, so the tag decides
    // whether a pass counts.
    for (int i = 0; i < 50; ++i) trigger.onTriggerEnter(Contact{&other, "AI"});
    EXPECT_FALSE(w.object("/Train").activeSelf());
    // One in three per pass: fifty passes send it (the chance of missing is below 1e-8).
    int passes = 0;
    while (!w.object("/Train").activeSelf() && passes < 50) {
        trigger.onTriggerEnter(Contact{&other, "Player"});
        ++passes;
    }
    EXPECT_TRUE(w.object("/Train").activeSelf());
    trigger.onTriggerEnter(Contact{&other, "Player"});
    EXPECT_TRUE(w.object("/Train").activeSelf()) << "an active train stays active";
}

TEST(traficCarPrefs, AnotherTrafficCarStartsOneFiveSecondTimerThatLeavingDoesNotStop) {
    World w;
    ASSERT_EQ(w.loadScene("prefs.json", R"({"name": "prefs", "objects": [
      {"name": "Car", "components": [{"type": "traficCarPrefs"}]}]})"),
              "");
    auto& prefs = w.get<traficCarPrefs>("/Car");
    GameObject& other = w.scene().createObject("other");
    // A contact tagged "Player" must not mark the car as collided.
    prefs.onTriggerEnter(Contact{&other, "Player"});
    EXPECT_FALSE(prefs.isCollided);
    prefs.onTriggerEnter(Contact{&other, "AI"});
    // The second contact arrives while the first one's timer is running and must not start
    // another, so the count below stays at 1.
    prefs.onTriggerEnter(Contact{&other, "AI"});
    EXPECT_TRUE(prefs.isCollided);
    EXPECT_EQ(prefs.timersStarted(), 1);
    w.runFor(1.0);
    // Leaving clears the collided flag at once, but the timer runs on.
    prefs.onTriggerExit(Contact{&other, "AI"});
    EXPECT_FALSE(prefs.isCollided);
    EXPECT_TRUE(prefs.timerRunning());
    // With the second already run this makes 5.1 s, just past the timer's five.
    w.runFor(4.1);
    EXPECT_FALSE(prefs.timerRunning());
    // Once the timer has run out, a new contact may start another; timersStarted() counts them
    // all, so it goes from 1 to 2.
    prefs.onTriggerEnter(Contact{&other, "AI"});
    EXPECT_EQ(prefs.timersStarted(), 2);
}

}  // namespace
}  // namespace bh::test
