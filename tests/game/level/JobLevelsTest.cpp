// The jobs of worlds 1 and 2 as the game loads them from their level files: every object the
// other components look for is there and wired, the truck stands on the ground at the start, a
// straight backing couples the trailer, a trailer stopped in a bay reaches all four sensors, and
// nothing solid stands on the carriageway.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/adTrigger.h"
#include "game/level/GameManager.h"
#include "game/level/LevelDocument.h"
#include "game/level/LevelRoute.h"
#include "game/level/PlayerSpawner.h"
#include "game/level/SavePoints.h"
#include "game/level/WorldMap.h"
#include "game/level/WorldRoads.h"
#include "game/level/checkPointManager.h"
#include "game/level/parkingTrigger.h"
#include "game/missions/BoomBarrier.h"
#include "game/missions/EntryGate.h"
#include "game/missions/FuelFiller.h"
#include "game/missions/Parking.h"
#include "game/missions/PickupMission.h"
#include "game/missions/PickupTrigger.h"
#include "game/missions/SpecialMissions.h"
#include "game/missions/TollGate.h"
#include "game/missions/Trailer.h"
#include "game/missions/gpsManager.h"
#include "game/profile/ProfileKeys.h"
#include "game/level/TruckUtils.h"
#include "game/level/TutorialManager.h"
#include "game/world/CraneRotate.h"
#include "game/world/DeskFan.h"
#include "game/world/Lighthouse.h"
#include "game/world/LevelCrossing.h"
#include "game/world/WorkerHammer.h"
#include "game/world/windTurbine.h"
#include "game/world/Lightning.h"
#include "game/world/Move.h"
#include "game/world/TrafficLightLamps.h"
#include "game/world/WaysideEvents.h"
#include "platform/core/Euler.h"
#include "platform/content/ContentReader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/traffic/TrafficService.h"
#include "platform/traffic/TrafficSystem.h"
#include "tests/content/VisualShell.h"
#include "tests/game/level/ControllerHarness.h"

namespace bh::test {
namespace {

// One row of the tables below, an aggregate whose later members have defaults, so a world 1 row
// may stop after `pickup`. `buildIndex` is what the scene is loaded by, `pickup` says whether a
// loading bay is expected, and `crossing` whether the train test looks for a railway or for its
// absence.
struct Job {
    const char* file;
    int buildIndex;
    bool pickup;
    int world = 1;
    int levelnum = 0;       // 0: the build index less one, as in world 1
    bool crossing = true;   // the route runs over a railway
    // W1Job1 has build index 2 and no levelnum, so it gives 1; W2Job11 has index 23 but gives its
    // own 11. The quick job's result is not used, because the wiring test expects 0 for a random
    // job.
    int number() const { return levelnum ? levelnum : buildIndex - 1; }
    // Cuts the folder and the extension off: in "levels/W1Job1.json" the slash is at 6 and the dot
    // at 13, so 6 characters are taken from 7, giving "W1Job1". The loaded scene must carry this
    // name.
    std::string name() const {
        const std::string f = file;
        return f.substr(f.find('/') + 1, f.rfind('.') - f.find('/') - 1);
    }
};
// Later tests pick rows by position: [0] and [1] for the tutorial, [0] for the stale checkpoint,
// [7] for job 8 with its snow, junctions and traffic lights. Add a row at the end, or those tests
// run on another job.
const Job kJobs[] = {{"levels/W1Job1.json", 2, false}, {"levels/W1Job2.json", 3, true}, {"levels/W1Job3.json", 4, true},
                     {"levels/W1Job4.json", 5, false}, {"levels/W1Job5.json", 6, true}, {"levels/W1Job6.json", 7, false},
                     {"levels/W1Job7.json", 8, true}, {"levels/W1Job8.json", 9, false},
                     // The menu's quick job, on world 1's map.
                     {"levels/RandomJob.json", 22, false}};
// World 2's jobs run on its own map: jobs 1-10 at 12-21, 11-13 at 23-25; some never cross its railways.
const Job kWorld2Jobs[] = {
    {"levels/W2Job1.json", 12, false, 2, 1, false},  {"levels/W2Job2.json", 13, true, 2, 2, true},
    {"levels/W2Job3.json", 14, true, 2, 3, false},   {"levels/W2Job4.json", 15, false, 2, 4, true},
    {"levels/W2Job5.json", 16, false, 2, 5, true},   {"levels/W2Job6.json", 17, true, 2, 6, true},
    {"levels/W2Job7.json", 18, false, 2, 7, false},  {"levels/W2Job8.json", 19, false, 2, 8, true},
    {"levels/W2Job9.json", 20, true, 2, 9, true},    {"levels/W2Job10.json", 21, true, 2, 10, false},
    {"levels/W2Job11.json", 23, false, 2, 11, false}, {"levels/W2Job12.json", 24, true, 2, 12, true},
    {"levels/W2Job13.json", 25, false, 2, 13, true}};
// World 3's: job 7's route has no straight along x, so no railway is laid across it.
const Job kWorld3Jobs[] = {
    {"levels/W3Job1.json", 26, true, 3, 1},  {"levels/W3Job2.json", 27, false, 3, 2},
    {"levels/W3Job3.json", 28, false, 3, 3}, {"levels/W3Job4.json", 29, true, 3, 4},
    {"levels/W3Job5.json", 30, false, 3, 5}, {"levels/W3Job6.json", 31, false, 3, 6},
    {"levels/W3Job7.json", 32, true, 3, 7, false}, {"levels/W3Job8.json", 33, false, 3, 8},
    {"levels/W3Job9.json", 34, true, 3, 9},  {"levels/W3Job10.json", 35, false, 3, 10},
    {"levels/W3Job11.json", 36, true, 3, 11}, {"levels/W3Job12.json", 37, false, 3, 12},
    {"levels/W3Job13.json", 38, true, 3, 13}};

// Declared ahead of its body because the sanitized branch of everyJob() calls it.
std::vector<Job> jobsOfEachMap();
// Every job the content checks below look at: those of the three worlds and the quick job. The
// sanitized build, about ten times slower, checks its memory on the jobs of each map instead.
std::vector<Job> everyJob() {
#if defined(__SANITIZE_ADDRESS__)
    return jobsOfEachMap();
#else
    std::vector<Job> out(std::begin(kJobs), std::end(kJobs));
    out.insert(out.end(), std::begin(kWorld2Jobs), std::end(kWorld2Jobs));
    out.insert(out.end(), std::begin(kWorld3Jobs), std::end(kWorld3Jobs));
    return out;
#endif
}
// For what the level's own components do the same way on every map: world 1's jobs and the
// first and last of worlds 2 and 3 (loading all their big scenes again adds time, not faults).
std::vector<Job> jobsOfEachMap() {
    // Nine rows from world 1's table plus two from each of the other worlds make 13 jobs.
    std::vector<Job> out(std::begin(kJobs), std::end(kJobs));
    for (const Job* world : {kWorld2Jobs, kWorld3Jobs}) {
        out.push_back(world[0]);
        // The loop holds bare pointers, so the table size is not known here: 12 is the index of
        // the thirteenth and last row. Both tables must keep 13 rows for this to stay the last job
        // and inside the array.
        out.push_back(world[12]);
    }
    return out;
}

// Holds two views of one job: the level document read straight from its file, and the scene the
// runtime builds when startJob() is called. The tests compare the second with the first. The
// constructor does not load the scene, so a test can write to the store in between and have the
// job start from those values.
struct JobHarness : ControllerHarness {
    explicit JobHarness(const Job& j) : job(j) {
        const std::string text = content.readText(job.file);
        level = LevelDocument::read(ContentReader::parse(job.file, text)["level"], job.file, content.documentFiles());
        // The trailer starts at its stand, so that height is the first reference standTrailerAt()
        // measures a rise from.
        trailerGround = level.trailerStand.pose.position.y;
    }
    // Loads the job as the menu would and runs its first frame.
    std::string startJob() {
        // The result is the load error, empty on success. The first frame runs only after a
        // successful load, so callers assert on "" before touching the scene, and a failure prints
        // the reason.
        std::string e = runtime.loadSceneNow(job.buildIndex);
        if (e.empty()) frame();
        return e;
    }
    template <class T>
    T* component(const std::string& path) {
        // Inactive objects are searched too, since many things a job needs start hidden. A null
        // result means either that the path does not exist or that the object lacks the component,
        // so one null check covers both.
        GameObject* o = scene().findIncludingInactive(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Leaves height out, so a truck settling on its wheels does not count as having moved from its
    // spot.
    float horizontalGap(const glm::vec3& a, const glm::vec3& b) const { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    Job job;
    LevelDocument level;
    float trailerGround = 0.0f;  // height of the road where the trailer stands now
};

// Goes through the scene by path and checks that each component's references point to the very
// objects found there, not just that they are set. Values such as the reward and the road width
// are compared with the level document, so a changed level file needs no change here.
TEST(JobLevels, EveryObjectTheOtherComponentsLookForIsThereAndWired) {
    for (const Job& job : everyJob()) {
        SCOPED_TRACE(job.file);
        JobHarness h(job);
        ASSERT_EQ(h.startJob(), "");
        EXPECT_EQ(h.scene().name(), job.name());

        auto* gm = h.component<GameManager>("/LevelSystems/GameManager");
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->levelReward, h.level.reward);
        EXPECT_EQ(gm->parkBonus, h.level.bonus);
        EXPECT_EQ(gm->levelnum, h.level.levelnum);
        // The quick job carries number 0 in its document, and other jobs the number from their
        // table row.
        EXPECT_EQ(h.level.levelnum, h.level.randomJob ? 0 : job.number());
        EXPECT_EQ(gm->isWorld2, job.world == 2);
        EXPECT_EQ(gm->isWorld3, job.world == 3);
        // Worlds 2 and 3 hide their high vegetation until the setting asks for it.
        GameObject* high = h.scene().findIncludingInactive("/TreesHigh");
        EXPECT_EQ(high != nullptr, job.world != 1);
        EXPECT_EQ(gm->treesHigh, high);
        if (high) {
            EXPECT_FALSE(high->activeSelf());
        }
        EXPECT_EQ(gm->isRain, h.level.rain);
        // A stormy job flashes and thunders; the others are quiet.
        auto* storm = h.component<Lightning>("/Storm");
        // The storm object must be there exactly when the document asks for it, so a stray one in
        // a quiet job fails as well as a missing one.
        EXPECT_EQ(storm != nullptr, h.level.storm);
        if (storm) {
            EXPECT_TRUE(storm->isLightning);
            EXPECT_EQ(storm->lightning, h.scene().findIncludingInactive("/LightningFlash"));
            EXPECT_FALSE(storm->lightning->activeSelf());
            EXPECT_FALSE(storm->Thunder.empty());
            // A document that asks for a storm must ask for rain too.
            EXPECT_TRUE(h.level.rain);
        }
        EXPECT_EQ(gm->isOversized, h.level.oversized);
        EXPECT_EQ(gm->ParkingRenderer, h.component<MeshRenderer>("/TargetBay/Marker"));
        EXPECT_EQ(gm->Waypoints, h.scene().findIncludingInactive("/Waypoints"));
        auto* spawner = h.component<PlayerSpawner>("/Spawner");
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(gm->playerSpawner, spawner);
        EXPECT_EQ(spawner->Trailer, h.scene().find("/Trailer"));
        EXPECT_NE(spawner->GetSpawnedTruck(), nullptr);
        auto* checkPoints = h.component<checkPointManager>("/LevelSystems/CheckPoints");
        ASSERT_NE(checkPoints, nullptr);
        // A job with no saved checkpoint falls back on its start, so the start checkpoint must
        // match the spawn point to within a millimetre.
        EXPECT_LT(glm::length(checkPoints->startCheckPoint - h.level.spawn.pose.position), 1e-3f);

        auto* route = h.component<LevelRoute>("/Road");
        ASSERT_NE(route, nullptr);
        EXPECT_GE(route->length(), 1500.0f);
        // Along the centreline as it climbs and falls, sampled as the route keeps it.
        const std::vector<glm::vec3> centre = h.level.road.sample(4.0f);
        // Adds the straight pieces between samples 4 m apart, heights included, which is why the
        // route may differ from this sum by only half a metre.
        float climbing = 0.0f;
        for (std::size_t i = 1; i < centre.size(); ++i) climbing += glm::length(centre[i] - centre[i - 1]);
        EXPECT_NEAR(route->length(), climbing, 0.5f);
        // The road's own length is allowed a wider margin that grows with it: 0.5 m plus 0.2
        // percent, so 3.5 m on a route of 1500 m.
        EXPECT_NEAR(route->length(), h.level.road.length(), 0.5f + 0.002f * h.level.road.length());
        EXPECT_EQ(route->width, h.level.roadWidth);

        // The sensor's number must agree with its name, because the manager keeps a separate flag
        // for each of the four.
        for (int n = 1; n <= 4; ++n) {
            auto* sensor = h.component<parkingTrigger>("/TargetBay/Sensor" + std::to_string(n));
            ASSERT_NE(sensor, nullptr) << n;
            EXPECT_EQ(sensor->tNum, n);
            EXPECT_EQ(sensor->tManager, gm);
        }
        // A pickup job needs a loading bay wired to the trailer and its cargo. A delivery must
        // have no such bay, and its cargo must be showing from the start.
        if (job.pickup) {
            auto* bay = h.component<PickupMission>("/LoadingBay");
            ASSERT_NE(bay, nullptr);
            EXPECT_EQ(bay->ParkingRenderer, h.component<MeshRenderer>("/LoadingBay/Marker"));
            EXPECT_EQ(bay->Cargo, h.scene().findIncludingInactive("/Trailer/Cargo"));
            EXPECT_EQ(bay->trailerController, h.component<TrailerVehicle>("/Trailer"));
            for (int n = 1; n <= 4; ++n) {
                auto* sensor = h.component<PickupTrigger>("/LoadingBay/Sensor" + std::to_string(n));
                ASSERT_NE(sensor, nullptr) << n;
                EXPECT_EQ(sensor->tManager, bay);
            }
        } else {
            EXPECT_EQ(h.scene().findIncludingInactive("/LoadingBay"), nullptr);
            EXPECT_TRUE(h.scene().findIncludingInactive("/Trailer/Cargo")->activeSelf()) << "a delivery starts loaded";
        }
        for (const char* save : {"/SavePoint1", "/SavePoint2"}) {
            auto* s = h.component<SavePoints>(save);
            ASSERT_NE(s, nullptr) << save;
            EXPECT_EQ(s->checkPoint, checkPoints);
        }
        auto* toll = h.component<TollGate>("/Toll");
        ASSERT_NE(toll, nullptr);
        EXPECT_EQ(toll->MoneyDeductUI, h.scene().findIncludingInactive("/LevelSystems/HUD/MoneyDeduct"));
        EXPECT_NE(h.component<FuelFiller>("/GasStation"), nullptr);
        auto* barrier = h.component<BoomBarrier>("/Barrier");
        ASSERT_NE(barrier, nullptr);
        EXPECT_EQ(barrier->TrafficStopper, h.scene().findIncludingInactive("/Barrier/TrafficStopper"));
        EXPECT_NE(h.component<EntryGate>("/Gate"), nullptr);
        EXPECT_NE(h.component<adTrigger>("/AdArea"), nullptr);
        EXPECT_NE(h.component<SpecialMissions>("/Mission"), nullptr);
        EXPECT_NE(h.component<gpsManager>("/Destination"), nullptr);
        EXPECT_NE(h.component<Parking>("/ParkingArea"), nullptr);
        EXPECT_NE(h.component<Light>("/Sun"), nullptr);
        auto* trailer = h.component<Trailer>("/Trailer");
        ASSERT_NE(trailer, nullptr);
        EXPECT_EQ(trailer->trailerAttachGUI, h.scene().findIncludingInactive("/LevelSystems/HUD/TrailerAttach"));
    }
}

// Lets the truck settle, then checks it has not slid, sunk, tipped or kept moving, and that the
// trailer stands where a straight backing will meet it. The coupling test below depends on that
// last part.
TEST(JobLevels, TheTruckStandsOnTheGroundAtTheSpawnPointWithItsTrailerRightBehind) {
    for (const Job& job : everyJob()) {
        for (int truckId : {0, 2}) {  // two axles and three
            // Both trucks are checked on world 1; elsewhere only where a job stands differs.
            if (job.world != 1 && truckId == 0) continue;
            SCOPED_TRACE(std::string(job.file) + " truck " + std::to_string(truckId));
            JobHarness h(job);
            // Has to be stored before startJob(), because the truck is already spawned by the time
            // that call returns.
            h.store.setInt("CurrentTruckID", truckId);
            ASSERT_EQ(h.startJob(), "");
            // Three seconds let the suspension come to rest; the speed limit of 0.1 below would
            // fail while the truck is still bouncing.
            h.runFor(3.0);
            const GameObject& truck = h.truck();
            const glm::vec3 spawn = h.level.spawn.pose.position;
            EXPECT_LT(h.horizontalGap(truck.transform().position(), spawn), 0.3f);
            EXPECT_NEAR(truck.transform().position().y, spawn.y, 0.3f);
            EXPECT_LT(glm::length(truck.getComponent<RigidBody>()->velocity()), 0.1f);
            // The dot product is the cosine of the tilt, so 0.995 allows a lean of a little under
            // 6 degrees, room enough for a spawn point on a slope.
            EXPECT_GT(glm::dot(truck.transform().up(), glm::vec3(0, 1, 0)), 0.995f);

            // The kingpin waits on the truck's line, a short straight backing away.
            auto* hitch = truck.getComponent<TrailerHitch>();
            ASSERT_NE(hitch, nullptr);
            const GameObject& trailer = *h.scene().find("/Trailer");
            // The trailer's root serves as its kingpin here. Height is dropped, so only the
            // distance and the sideways offset on the ground are judged.
            glm::vec3 toKingpin = trailer.transform().position() - hitch->couplingPointWorld();
            toKingpin.y = 0.0f;
            const glm::vec3 back = -truck.transform().forward();
            // The part along the truck's backward direction is how far it must back: more than 1
            // m, so the trailer is not in reach at once, and less than 4 m.
            EXPECT_GT(glm::dot(toKingpin, back), 1.0f);
            EXPECT_LT(glm::dot(toKingpin, back), 4.0f);
            // With a direction of unit length the cross product's length is the sideways offset: a
            // kingpin 2 m behind and 0.2 m to one side gives about 0.2, whatever the distance
            // behind.
            EXPECT_LT(glm::length(glm::cross(toKingpin, back)), 0.3f) << "the trailer stands off the truck's line";
            // A cosine of 0.999 lets the two headings differ by about 2.5 degrees.
            EXPECT_GT(glm::dot(trailer.transform().forward(), truck.transform().forward()), 0.999f);
        }
    }
}

// Drives the real vehicle in reverse with no steering until the hitch reports a trailer, then
// couples. It passes only if the spawn point, the trailer stand and the hitch's reach fit
// together.
TEST(JobLevels, BackingStraightFromTheSpawnPointCouplesTheTrailer) {
    for (const Job& job : everyJob()) {
        SCOPED_TRACE(job.file);
        JobHarness h(job);
        ASSERT_EQ(h.startJob(), "");
        h.runFor(1.0);
        VehicleController& truck = h.vehicle();
        auto* hitch = h.truck().getComponent<TrailerHitch>();
        // If the trailer were already in reach, the loop below would end at once and the test
        // would pass without any backing.
        ASSERT_EQ(hitch->trailerInReach(), nullptr) << "in reach before backing";
        truck.engine().start();
        truck.shiftTo(-1);
        double waited = 0.0;
        // Ends on reach or after 15 s of game time, about 750 frames of 0.02 s, so a truck that
        // misses the trailer fails the check below instead of looping for ever. The light throttle
        // is set again before each frame.
        while (!hitch->trailerInReach() && waited < 15.0) {
            VehicleInput in;
            in.throttle = 0.25f;
            truck.setInput(in);
            h.frame();
            waited += 0.02;
        }
        ASSERT_NE(hitch->trailerInReach(), nullptr) << "backed for " << waited << " s";
        EXPECT_TRUE(hitch->couple());
        // Small articulation shows that the truck came back straight and did not push the trailer
        // round.
        EXPECT_LT(std::abs(hitch->articulation()), 3.0f);
    }
}

// Where the trailer's deck centre is, from its root.
glm::vec3 deckCentre(const GameObject& trailer) { return trailer.transform().find("Deck")->position(); }

// Stands the level's trailer with its deck centred `along` and `across` from a bay's centre. It
// is let down from half a metre up, so its parked wheels take hold where it now stands rather
// than where it stood.
void standTrailerAt(JobHarness& h, const LevelDocument::Pose& bay, float along, float across) {
    GameObject& trailer = *h.scene().find("/Trailer");
    // Heading is in degrees, with 0 facing +z and 90 facing +x: the sine goes to x and the cosine
    // to z.
    const float heading = glm::radians(bay.heading);
    const glm::vec3 forward(std::sin(heading), 0.0f, std::cos(heading));
    // Must come before the deck is read, since turning the root swings the deck round it. Setting
    // a pure heading also removes any pitch or roll left from the last stand.
    trailer.transform().setRotation(glm::angleAxis(heading, glm::vec3(0, 1, 0)));
    const glm::vec3 deck = deckCentre(trailer);
    const glm::vec3 want = bay.position + forward * along + LevelRoad::rightOf(forward) * across;
    // Bays lie higher or lower than where the trailer stood on a hilly map.
    const float rise = bay.position.y - h.trailerGround;
    // Remembered for the next call. Moving from a stand at height 10 to a bay at 14 gives a rise
    // of 4; a second stand in that bay then gives 0, not another 4.
    h.trailerGround = bay.position.y;
    // Across the ground the root moves by what the deck is short of its target. In height it moves
    // by the rise plus the half metre, counted from where the root is now, so callers must let the
    // trailer settle before they call again.
    trailer.transform().setPosition(trailer.transform().position() + glm::vec3(want.x - deck.x, rise + 0.5f, want.z - deck.z));
    auto* body = trailer.getComponent<RigidBody>();
    // Without this the trailer would carry the speed of its last drop into the new stand and could
    // roll off the spot.
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
}

// Puts one trailer in seven places in turn at each bay and compares the four sensor flags with
// what the place should give. The same scene serves all seven, so flags raised in the bay must
// also drop again once the trailer stands outside it.
TEST(JobLevels, ATrailerStoppedInABayTouchesAllFourSensorsAndOneBesideItDoesNot) {
    struct Stand {
        float along, across;
        bool inBay;
    };
    // Metres along and across from the bay's centre. The bay must accept 1.5 m too far or too
    // short and 0.6 m to either side, but not 9 m along or 3.5 m beside it.
    const Stand stands[] = {{0, 0, true}, {1.5f, 0, true}, {-1.5f, 0, true}, {0, 0.6f, true}, {0, -0.6f, true},
                            {9.0f, 0, false}, {0, 3.5f, false}};
    for (const Job& job : everyJob()) {
        JobHarness h(job);
        ASSERT_EQ(h.startJob(), "");
        auto* gm = h.component<GameManager>("/LevelSystems/GameManager");
        // Null on a delivery job, and so used only under `job.pickup`.
        auto* loading = h.component<PickupMission>("/LoadingBay");
        for (const Stand& s : stands) {
            SCOPED_TRACE(std::string(job.file) + " along " + std::to_string(s.along) + " across " + std::to_string(s.across));
            if (job.pickup) {
                // The loading bay reads the same trailer; try it there first.
                standTrailerAt(h, h.level.loadingBay->pose, s.along, s.across);
                h.runFor(1.0);
                // The flags are joined before the comparison, so outside the bay it is enough that
                // one sensor is clear; a trailer that clips a corner still counts as not parked.
                EXPECT_EQ(loading->t1 && loading->t2 && loading->t3 && loading->t4, s.inBay) << "loading bay";
            }
            standTrailerAt(h, h.level.targetBay.pose, s.along, s.across);
            h.runFor(1.0);
            EXPECT_EQ(gm->t1 && gm->t2 && gm->t3 && gm->t4, s.inBay) << "target bay";
        }
    }
}

// Counting from the trailer's arrival, the checks fall at 0.5 s (hidden), 1.5 s (shown), 6.5 s
// (shown at full size) and 9 s (hidden). One second of waiting and six of showing end at 7 s, so
// the last check leaves 2 s for the shrinking.
TEST(JobLevels, TheTrailerReachingTheDestinationShowsTheDestinationMessageForItsSixSeconds) {
    for (const Job& job : jobsOfEachMap()) {
        SCOPED_TRACE(job.file);
        JobHarness h(job);
        ASSERT_EQ(h.startJob(), "");
        GameObject& message = *h.scene().findIncludingInactive("/LevelSystems/HUD/DestinationText");
        // Time passes with the trailer still at its start, which proves that the arrival brings
        // the message up and not the level's start.
        h.runFor(2.0);
        EXPECT_FALSE(message.activeSelf()) << "nothing has arrived yet";

        standTrailerAt(h, h.level.destination.pose, 0.0f, 0.0f);
        h.runFor(0.5);
        ASSERT_TRUE(h.component<gpsManager>("/Destination")->isDesReached);
        EXPECT_FALSE(message.activeSelf()) << "the message waits a second";
        h.runFor(1.0);
        EXPECT_TRUE(message.activeSelf());
        h.runFor(5.0);
        EXPECT_TRUE(message.activeSelf());
        EXPECT_NEAR(message.transform().localScale().x, 1.0f, 1e-3f);
        h.runFor(2.5);
        EXPECT_FALSE(message.activeSelf()) << "shrunk and hidden after its six seconds";
    }
}

// Walks the box colliders under each scene root except the truck, trailer, ground and traffic
// cars. Each solid one must have something visible in its shape and keep its whole footprint clear
// of the job's road.
TEST(JobLevels, NothingSolidStandsOnTheCarriagewayAndEverySolidBoxShowsItself) {
    for (const Job& job : everyJob()) {
        SCOPED_TRACE(job.file);
        JobHarness h(job);
        ASSERT_EQ(h.startJob(), "");
        const GameObject* truck = &h.truck();
        const GameObject* trailer = h.scene().find("/Trailer");
        const GameObject* ground = h.scene().find("/Ground");
        // Counted so that the test cannot pass by finding nothing to check; a level must have more
        // than 50.
        int solids = 0;
        // Traffic cars drive on the road; they are not scenery.
        const auto* traffic = h.scene().findSystem<TrafficService>();
        // The first car's parent stands for the whole pool. With no traffic or no cars it stays
        // null, which equals no root, so nothing extra is skipped.
        const GameObject* trafficPool = traffic && !traffic->cars().empty()
                                            ? &traffic->cars().front()->transform().parent()->gameObject()
                                            : nullptr;
        for (const GameObject* root : h.scene().roots()) {
            if (root == truck || root == trailer || root == ground || root == trafficPool) continue;
            for (const BoxCollider* box : root->getComponentsInChildren<BoxCollider>()) {
                const Transform& t = box->transform();
                if (box->isTrigger()) {
                    // Triggers never stop a truck; the traffic stoppers are also out of every cast.
                    if (box->gameObject().name() == "TrafficStopper") {
                        EXPECT_EQ(box->gameObject().layer(), 2);
                    }
                    continue;
                }
                ++solids;
                EXPECT_NE(visualShell(box->gameObject()), nullptr) << box->gameObject().path() << " collides as a box it does not show";
                // The footprint, point by point every half metre or so, keeps off the carriageway.
                const glm::vec3 size = box->size() * t.lossyScale();
                // The collider's own offset is scaled and then turned with the object before it is
                // added; otherwise a rotated prop with an off-centre box would be tested in the
                // wrong place.
                const glm::vec3 centre = t.position() + t.rotation() * (box->center() * t.lossyScale());
                // A side of 2 m gives 1 + 4 = 5 steps of 0.4 m, and one of 0.3 m gives a single
                // step. The added 1 keeps the steps under half a metre and the divisions below
                // away from zero.
                const int nx = 1 + static_cast<int>(size.x / 0.5f), nz = 1 + static_cast<int>(size.z / 0.5f);
                float nearest = 1e9f;
                for (int i = 0; i <= nx; ++i)
                    for (int k = 0; k <= nz; ++k) {
                        // Runs from minus half to plus half of each side, edges included, in the
                        // box's own frame; the rotation is applied on the next line.
                        const glm::vec3 local((static_cast<float>(i) / static_cast<float>(nx) - 0.5f) * size.x, 0.0f,
                                              (static_cast<float>(k) / static_cast<float>(nz) - 0.5f) * size.z);
                        nearest = std::min(nearest, h.level.road.offsetFrom(centre + t.rotation() * local));
                    }
                // The distance is from the centreline, so half the width takes it to the road's
                // edge and the rest is a margin: on a road 8 m wide each point must lie more than
                // 4.5 m away.
                EXPECT_GT(nearest, h.level.roadWidth / 2.0f + 0.5f) << box->gameObject().path() << " stands on the road";
            }
        }
        EXPECT_GT(solids, 50);
    }
}

// A job saved before its level was changed: where the checkpoint lies is no longer on the road.
TEST(JobLevels, ACheckpointNoLongerOnTheRoadResumesAtTheNearestSavePointWithOneLogLine) {
    // Its build index is 2, the scene number that the log line searched for below contains.
    const Job& job = kJobs[0];
    struct Case {
        const char* what;
        // Counts from 0, while the scene and the log line number save points from 1; hence the
        // `near + 1` when the line is searched for.
        std::size_t near;  // the save point it lies near
        glm::vec3 beside;  // from that save point
        bool moved;
    };
    const Case cases[] = {
        {"60 m beside the first save point", 0, {-60, 0, 10}, true},
        {"in a field by the second", 1, {70, 0, -5}, true},
        {"on the road at the second", 1, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JobHarness h(job);
        const LevelDocument::Pose& save = h.level.savePoints[c.near].pose;
        const glm::vec3 at = save.position + c.beside;
        // A saved job is this flag, the scene it belongs to, and a position with a heading. They
        // are written before startJob() because the truck is placed while the job starts.
        h.store.setInt(profile::checkpoint, profile::kDone);
        h.store.setInt(profile::SaveScene, job.buildIndex);
        h.store.setFloat(profile::LastchkX, at.x);
        h.store.setFloat(profile::LastchkY, at.y);
        h.store.setFloat(profile::LastchkZ, at.z);
        // An arbitrary heading. When the truck is moved to a save point it must take that point's
        // heading and not this one.
        h.store.setFloat(profile::LastchkRotY, 33.0f);
        ASSERT_EQ(h.startJob(), "");
        const glm::vec3 truck = h.truck().transform().position();
        int lines = 0;
        // Each comparison adds 0 or 1, so `lines` counts the matches. Exactly one is expected
        // after a move, so a repeated message fails too.
        for (const std::string& line : h.runtime.log().lines())
            lines += line.find("off the road of scene 2, so the job resumes at its nearest save point, SavePoint" +
                               std::to_string(c.near + 1)) != std::string::npos;
        if (c.moved) {
            EXPECT_LT(h.horizontalGap(truck, save.position), 0.3f);
            EXPECT_NEAR(wrapDegrees360(eulerFromQuat(h.truck().transform().rotation()).y), save.heading, 1.0f);
            EXPECT_EQ(lines, 1);
        } else {
            // The third case is the counterpart: a checkpoint still on the road must be used as it
            // was stored, with nothing logged.
            EXPECT_LT(h.horizontalGap(truck, at), 0.3f);
            EXPECT_EQ(lines, 0);
        }
        EXPECT_EQ(h.store.getInt(profile::checkpoint), profile::kDone) << "the job is still the saved one";
    }
}

// Job 8 snows on the ridge and up to the quarry: the weather at the start follows where the
// truck stands (every snow boundary turns the snow on as the level starts), and driving into a
// region's start or end boundary sets it.
TEST(JobLevels, TheSnowOfJob8FollowsWhereTheTruckStartsAndTheBoundariesItDrivesInto) {
    const Job& job = kJobs[7];
    // Reads the effect on the truck itself, which is what both the start of the level and the
    // boundaries switch.
    auto snowing = [](JobHarness& h) { return h.truck().getComponent<TruckUtils>()->snowEffect->activeSelf(); };
    // Drops the truck from 1 m above the road at a given distance along it, with no speed, so it
    // comes down through whatever trigger stands there. Its rotation is left as it was.
    auto standTruckAt = [](JobHarness& h, float along) {
        const glm::vec3 p = h.level.road.pointAt(along);
        GameObject& truck = h.truck();
        truck.transform().setPosition(p + glm::vec3(0, 1.0f, 0));
        truck.getComponent<RigidBody>()->setVelocity(glm::vec3(0.0f));
    };
    {
        JobHarness h(job);
        // The rest of the test looks at the first region only, so a second one in the file would
        // go unchecked.
        ASSERT_EQ(h.level.snow.size(), 1u);
        const LevelDocument::SnowRegion region = h.level.snow[0];
        ASSERT_EQ(h.startJob(), "");
        h.runFor(1.0);
        EXPECT_FALSE(snowing(h)) << "the job starts before the snow";
        standTruckAt(h, region.from);
        h.runFor(0.5);
        EXPECT_TRUE(snowing(h)) << "into the region";
        // The end is tried after the start in the same scene, so this shows the snow being turned
        // off and not merely never turned on.
        standTruckAt(h, region.to);
        h.runFor(0.5);
        EXPECT_FALSE(snowing(h)) << "out of it";
    }
    // A fresh scene for each save point, because what is tested is the weather chosen while the
    // job starts.
    for (std::size_t save = 0; save < 3; ++save) {
        JobHarness h(job);
        const LevelDocument::Pose& at = h.level.savePoints[save].pose;
        // The start of the region counts as snow and its end does not: in a region from 100 to
        // 200, a save point at 100 is in and one at 200 is out. `along` is optional in the
        // document, so this job's save points must have it.
        const bool inSnow = *at.along >= h.level.snow[0].from && *at.along < h.level.snow[0].to;
        h.store.setInt(profile::checkpoint, profile::kDone);
        h.store.setInt(profile::SaveScene, job.buildIndex);
        h.store.setFloat(profile::LastchkX, at.position.x);
        h.store.setFloat(profile::LastchkY, at.position.y);
        h.store.setFloat(profile::LastchkZ, at.position.z);
        h.store.setFloat(profile::LastchkRotY, at.heading);
        ASSERT_EQ(h.startJob(), "");
        h.runFor(1.0);
        EXPECT_EQ(snowing(h), inSnow) << "resumed at save point " << save + 1;
        // Makes sure that at least one of the three resumes is in snow; otherwise the loop could
        // pass with the weather off throughout.
        if (save == 2) {
            EXPECT_TRUE(inSnow) << "the last save point lies in the snow";
        }
    }
}

// Ambient traffic drives the same roads: the scene hands the map's network over as it was read.
TEST(JobLevels, TheMapsRoadNetworkIsInTheSceneWithItsJunctionsForOthersToDriveOn) {
    JobHarness h(kJobs[7]);
    ASSERT_EQ(h.startJob(), "");
    auto* roads = h.component<WorldRoads>("/Ground");
    ASSERT_NE(roads, nullptr);
    const RoadNetwork& got = roads->network();
    const RoadNetwork& map = h.level.map->network;
    // Checked before the loops, which index both networks by the same number.
    ASSERT_EQ(got.nodes.size(), map.nodes.size());
    ASSERT_EQ(got.roads.size(), map.roads.size());
    for (std::size_t i = 0; i < map.roads.size(); ++i) {
        SCOPED_TRACE(map.roads[i].name);
        EXPECT_EQ(got.roads[i].name, map.roads[i].name);
        EXPECT_NEAR(got.roads[i].line.length(), map.roads[i].line.length(), 0.01f);
        EXPECT_EQ(got.roads[i].lanes, map.roads[i].lanes);
    }
    int junctions = 0;
    for (std::size_t n = 0; n < map.nodes.size(); ++n) {
        // The arms are compared pair by pair, so their order at a node must survive as well. Their
        // stop lines may differ by no more than a centimetre.
        const auto a = got.armsAt(static_cast<int>(n)), b = map.armsAt(static_cast<int>(n));
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) EXPECT_LT(glm::distance(a[k].stopLine, b[k].stopLine), 0.01f);
        if (got.isJunction(static_cast<int>(n))) {
            ++junctions;
            EXPECT_TRUE(got.nodes[n].lights) << got.nodes[n].name;
        }
    }
    EXPECT_EQ(junctions, 2);
    // The job's own route runs over them.
    EXPECT_EQ(map.resolve(h.level.routeRoads).error, "");
}

// What traffic is handed: every road of the map both ways, a junction with every turn but the
// U-turn wherever roads meet, lights where the map has them and each road coming in stopping at
// the map's own stop line; dead ends, where jobs start and park, stay clear.
TEST(JobLevels, TrafficDrivesTheMapsWholeNetworkWithItsJunctionsLightsAndStopLines) {
    // Follows the network through its three forms: the map's roads, the description handed to
    // traffic, and the lane graph built from that. The graph is built here so that its lanes and
    // turns can be checked one by one, and at the end its size is compared with the one in the
    // running scene.
    JobHarness h(kJobs[7]);
    ASSERT_EQ(h.startJob(), "");
    const auto* roads = h.component<WorldRoads>("/Ground");
    ASSERT_NE(roads, nullptr);
    const RoadNetwork& map = roads->network();
    const TrafficRoads given = roads->trafficRoads();
    ASSERT_EQ(given.roads.size(), map.roads.size());
    const LaneGraph graph(given);
    for (std::size_t r = 0; r < map.roads.size(); ++r) {
        SCOPED_TRACE(map.roads[r].name);
        int along = 0, against = 0;
        for (std::size_t i = 0; i < graph.lanes().size(); ++i) {
            const auto& l = graph.lanes()[i];
            if (l.road != static_cast<int>(r)) continue;
            // Measured halfway along the lane, away from its ends where it may leave the road's
            // shape.
            const float mid = 0.5f * l.length;
            const float d = map.roads[r].line.offsetFrom(graph.pointAt(static_cast<int>(i), mid));
            // A quarter of the width from the centreline is the middle of one half: 2 m out on a
            // road 8 m wide.
            EXPECT_NEAR(d, 0.25f * map.roads[r].width, 0.3f) << "in the middle of its half of the road";
            const glm::vec3 p = graph.pointAt(static_cast<int>(i), mid);
            // Which way it runs: compare with the map road's direction nearest to it.
            float best = 1e9f, at = 0.0f;
            // Looks at the road every 2 m for the point closest to the lane's middle. The sign of
            // the dot product of the two directions there tells a lane that runs with the road
            // from one that runs against it.
            for (float x = 0.0f; x <= map.roads[r].line.length(); x += 2.0f)
                if (const float e = glm::distance(map.roads[r].line.pointAt(x), p); e < best) best = e, at = x;
            (glm::dot(graph.directionAt(static_cast<int>(i), mid), map.roads[r].line.directionAt(at)) > 0.0f ? along : against)++;
        }
        // Half of the road's lanes must run each way, so a road of two lanes gives one and one.
        EXPECT_EQ(along, map.roads[r].lanes / 2);
        EXPECT_EQ(against, map.roads[r].lanes / 2);
    }
    int junctions = 0;
    for (std::size_t k = 0; k < map.nodes.size(); ++k) {
        const auto arms = map.armsAt(static_cast<int>(k));
        SCOPED_TRACE(map.nodes[k].name);
        if (arms.size() == 1) {
            // Nothing drives within the clearance of a dead end.
            for (const auto& l : graph.lanes())
                for (const glm::vec3& p : l.points)
                    ASSERT_GE(glm::length(glm::vec2(p.x - map.nodes[k].position.x, p.z - map.nodes[k].position.z)),
                              WorldRoads::kTrafficEndClearance - 6.0f);
            continue;
        }
        if (arms.size() == 2) continue;  // two roads that just meet run on into each other
        // A node with no arms also ends up here and fails, as no road would reach it.
        ASSERT_GE(arms.size(), 3u);
        // The junction whose ends are this node's arms.
        int j = -1;
        for (std::size_t g = 0; g < given.junctions.size(); ++g) {
            const auto& e = given.junctions[g].ends;
            // Junctions in the traffic description are matched by their arms: as many ends as
            // arms, and for each arm an end on the same road. An outbound arm starts at the node,
            // so it is the road's first end and `last` must be false; an inbound one is the last
            // end.
            if (e.size() == arms.size() && std::all_of(arms.begin(), arms.end(), [&](const RoadNetwork::Arm& a) {
                    return std::any_of(e.begin(), e.end(), [&](const TrafficJunction::End& x) { return x.road == a.road && x.last == !a.outbound; });
                }))
                j = static_cast<int>(g);
        }
        ASSERT_GE(j, 0) << "a junction with this node's arms";
        ++junctions;
        EXPECT_EQ(graph.junctions()[static_cast<std::size_t>(j)].lights, map.nodes[k].lights);
        // Each way in turns into each other arm, never back.
        for (const auto& a : arms) {
            int in = -1;
            // Finds the lane that comes in from this arm: the one on the arm's road that leads to
            // junction j.
            for (std::size_t i = 0; i < graph.lanes().size(); ++i)
                if (graph.lanes()[i].road == a.road && graph.lanes()[i].junction == j) in = static_cast<int>(i);
            ASSERT_GE(in, 0);
            const auto& lane = graph.lane(in);
            EXPECT_LT(glm::distance(graph.pointAt(in, lane.stopLine), a.stopLine), 1.0f) << "stops at the map's stop line";
            std::vector<int> exits;
            // Goes two steps on: each entry in `next` is a path across the junction, and the first
            // lane after that path is the exit. At a crossing of roads 0 to 3, coming in on 0 must
            // give exits 1, 2 and 3.
            for (int c : lane.next) exits.push_back(graph.lane(graph.lane(c).next.front()).road);
            std::sort(exits.begin(), exits.end());
            std::vector<int> others;
            for (const auto& b : arms)
                if (b.road != a.road) others.push_back(b.road);
            // Both lists are sorted because the order in which turns are listed does not matter
            // here, only that none is absent, doubled or leads back.
            std::sort(others.begin(), others.end());
            EXPECT_EQ(exits, others);
        }
    }
    EXPECT_EQ(junctions, 2);
    // The two crossroads, and where Gate Road runs on from the depot and the harbour gate.
    int meetings = 0;
    for (std::size_t k = 0; k < map.nodes.size(); ++k) meetings += map.armsAt(static_cast<int>(k)).size() == 2;
    // A node where two roads meet also becomes a junction in the traffic description, so the total
    // is the two crossings plus these meetings.
    EXPECT_EQ(given.junctions.size(), 2u + static_cast<std::size_t>(meetings));
    // And that is what the scene's traffic runs on.
    const auto* traffic = h.scene().findSystem<TrafficService>();
    ASSERT_TRUE(traffic && traffic->started());
    // Compares only the number of lanes, enough to notice if the scene's traffic ran on a
    // different network.
    EXPECT_EQ(traffic->system()->graph().lanes().size(), graph.lanes().size());
}

// Each post by a stop line shows the phase of the road coming in there, and only one lamp is lit.
TEST(JobLevels, TheLampsOfEveryTrafficLightFollowThePhaseOfTheRoadItStandsBy) {
    JobHarness h(kJobs[7]);
    ASSERT_EQ(h.startJob(), "");
    h.frame();
    const auto* traffic = h.scene().findSystem<TrafficService>();
    ASSERT_TRUE(traffic && traffic->started());
    std::vector<TrafficLightLamps*> posts;
    for (const auto& o : h.scene().objects())
        if (auto* l = o->getComponent<TrafficLightLamps>()) posts.push_back(l);
    ASSERT_EQ(posts.size(), 8u) << "four arms at each of the two crossings";
    std::vector<std::pair<int, int>> shown;
    for (const auto* p : posts) {
        ASSERT_GE(p->junction(), 0) << p->gameObject().name();
        // A post is identified by its junction and the approach it serves; below zero it would
        // belong to no junction.
        shown.emplace_back(p->junction(), p->approach());
    }
    std::sort(shown.begin(), shown.end());
    // `unique` only drops neighbours that are equal, which is why the pairs are sorted first. If
    // it returns the old end, no two posts serve the same approach.
    EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end()) << "every approach has its own post";
    // Returns 0, 1 or 2 for the lamp whose material has the largest sum of red, green and blue.
    // The order of the lamps must match the numbers `phase` returns, as the two are compared
    // directly.
    const auto brightest = [](const TrafficLightLamps& p) {
        const MeshRenderer* lamps[3] = {p.red, p.yellow, p.green};
        int best = -1;
        float most = -1.0f;
        for (int k = 0; k < 3; ++k) {
            const Color& c = lamps[k]->material(0)->color();
            if (const float sum = c.r + c.g + c.b; sum > most) most = sum, best = k;
        }
        return best;
    };
    const auto phase = [&](const TrafficLightLamps& p) {
        const auto c = traffic->system()->light(p.junction()).colour(p.approach());
        return c == TrafficLight::Colour::Red ? 0 : c == TrafficLight::Colour::Yellow ? 1 : 2;
    };
    // One flag for each colour, shared by the posts, so the last check shows that the run really
    // passed through red, yellow and green.
    std::vector<bool> seen(3, false);
    // Holds each post's phase from the frame before, filled once ahead of the loop so that the
    // first frame has something to compare with.
    std::vector<int> before(posts.size());
    for (std::size_t i = 0; i < posts.size(); ++i) before[i] = phase(*posts[i]);
    for (int f = 0; f < 1000; ++f) {  // 20 s: every colour comes round at each post
        h.frame();
        for (std::size_t i = 0; i < posts.size(); ++i) {
            // The lamps may show the phase of the frame's start when the traffic steps after them.
            const int now = phase(*posts[i]), lit = brightest(*posts[i]);
            ASSERT_TRUE(lit == now || lit == before[i]) << posts[i]->gameObject().name() << " at frame " << f;
            seen[static_cast<std::size_t>(now)] = true;
            before[i] = now;
        }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// Cars coming up to Mill Cross while their way has red queue at the line and go on green.
TEST(JobLevels, AQueueAtARedLightOfMillCrossHoldsThereAndGoesOnGreen) {
    JobHarness h(kJobs[7]);
    ASSERT_EQ(h.startJob(), "");
    const auto* roads = h.component<WorldRoads>("/Ground");
    ASSERT_NE(roads, nullptr);
    const RoadNetwork& map = roads->network();
    TrafficSettings settings;
    // With a count of 0 the system adds no cars of its own, and the huge removal distance keeps it
    // from taking ours away. The four cars placed below are then the whole traffic.
    settings.count = 0;
    settings.distanceToRemove = 1e6f;
    // A separate system on the map's lanes, stepped by hand, so the scene's own traffic and the
    // truck have no part in it. The four sizes are for cars 4.5 m long and 1.8 m wide.
    TrafficSystem t(LaneGraph(roads->trafficRoads()), settings, std::vector<glm::vec2>(4, glm::vec2(4.5f, 1.8f)));
    const int orchard = map.findRoad("Orchard Road");
    int lane = -1;
    // Orchard Road leads into a junction at both ends, so the road alone does not settle the lane;
    // requiring lights picks the end at the crossing.
    for (std::size_t i = 0; i < t.graph().lanes().size(); ++i)
        if (const auto& c = t.graph().lanes()[i];
            c.road == orchard && c.junction >= 0 && t.graph().junctions()[static_cast<std::size_t>(c.junction)].lights)
            lane = static_cast<int>(i);  // into Mill Cross, not on into Gate Road at the depot
    ASSERT_GE(lane, 0);
    const auto& l = t.graph().lane(lane);
    ASSERT_TRUE(t.graph().junctions()[static_cast<std::size_t>(l.junction)].lights);
    // A reference, so its colour follows each step of the system.
    const TrafficLight& light = t.light(l.junction);
    // Wait for the end of this way's green, then send a queue in.
    while (light.colour(l.approach) == TrafficLight::Colour::Red) t.step(0.05f);
    while (light.colour(l.approach) != TrafficLight::Colour::Red) t.step(0.05f);
    // The cars start 60, 75, 90 and 105 m before the line at a speed of 10, just after the light
    // has turned red, which leaves them room to brake and close up.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(t.place(i, lane, l.stopLine - 60.0f - 15.0f * static_cast<float>(i), 10.0f));
    int redSteps = 0;
    while (light.colour(l.approach) == TrafficLight::Colour::Red) {
        t.step(0.05f);
        ++redSteps;
        for (const auto& c : t.cars()) ASSERT_EQ(c.lane, lane) << "ran the red";
        // `s` is the middle of the car, so half its length is added to get the front bumper. It is
        // checked at each step, so a car that slips over the line and stops is caught too.
        for (const auto& c : t.cars()) ASSERT_LE(c.s + 0.5f * c.length, l.stopLine + 0.01f);
    }
    // More than 200 steps of 0.05 s is over 10 s of red, while the first car needs about 6 s to
    // cover its 60 m at full speed.
    ASSERT_GT(redSteps, 200) << "a long enough red to come to a stand";
    float front = 0.0f;
    for (const auto& c : t.cars()) {
        EXPECT_LT(c.v, 0.5f);
        front = std::max(front, c.s + 0.5f * c.length);
    }
    EXPECT_GT(front, l.stopLine - 2.0f) << "the first car waits at the line";
    for (int i = 0; i < 200; ++i) t.step(0.05f);  // 10 s of green
    int through = 0;
    // A car that has left the lane has driven on into the junction. Two of the four are enough,
    // since cars in a queue set off one after another.
    for (const auto& c : t.cars()) through += c.lane != lane;
    EXPECT_GE(through, 2) << "green lets the queue go";
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

// Starts the train directly and follows it frame by frame past the road: the crossing must be
// closed with its stoppers on while the train is near, and open again after it. Jobs with no
// railway on their route must have neither crossing nor trigger.
TEST(JobLevels, ATrainSentFromTheTracksideClosesTheLevelCrossingWhilePassingAndStopsTheTraffic) {
    for (const Job& job : everyJob()) {
        SCOPED_TRACE(job.file);
        JobHarness h(job);
        ASSERT_EQ(h.startJob(), "");
        auto* crossing = h.component<LevelCrossing>("/LevelCrossing");
        auto* trigger = h.component<WaysideEvents>("/TrainTrigger");
        if (!job.crossing) {
            EXPECT_EQ(crossing, nullptr) << "no railway crosses its route";
            EXPECT_EQ(trigger, nullptr);
            continue;
        }
        ASSERT_NE(crossing, nullptr);
        ASSERT_NE(trigger, nullptr);
        GameObject& train = *h.scene().findIncludingInactive("/Train");
        EXPECT_FALSE(train.activeSelf());
        // The trackside trigger and the crossing must both hold this same train; otherwise one
        // would send a train that the other does not watch.
        EXPECT_EQ(trigger->Train, &train);
        EXPECT_EQ(crossing->train, &train);
        // The track crosses the road on a straight, well clear of every feature.
        const glm::vec3 at = crossing->transform().position();
        // Points 30 m to either side of the crossing and the crossing itself must lie on the
        // centreline, which shows that the road is straight along x there. The train runs along z,
        // so it crosses at a right angle.
        for (float dx : {-30.0f, 0.0f, 30.0f})
            EXPECT_LT(h.level.road.offsetFrom(at + glm::vec3(dx, 0, 0)), 0.01f) << "the road runs across the track (along x)";
        // With the train still inactive, time alone must not close the crossing.
        h.runFor(2.0);
        EXPECT_TRUE(crossing->open());
        for (GameObject* s : crossing->stoppers) EXPECT_FALSE(s->activeSelf());

        train.setActive(true);
        bool closed = false, shut = false;
        float nearestWhileOpen = 1e9f;
        // Runs for at most 60 s of game time and stops early once the crossing has closed and
        // opened again. A crossing that never closes, or never reopens, uses up the time and fails
        // below.
        for (int i = 0; i < 60 * 60 && !(shut && crossing->open()); ++i) {
            h.frame(1.0 / 60.0);
            const float gap = std::abs(train.transform().position().z - at.z);
            // Keeps the closest the train came while the road was open, on the approach and after
            // it passed.
            if (crossing->open()) nearestWhileOpen = std::min(nearestWhileOpen, gap);
            if (crossing->closed()) {
                closed = true;
                for (GameObject* s : crossing->stoppers) EXPECT_TRUE(s->activeSelf());
            }
            // Stays true once the crossing has closed, so that the open state before the train
            // arrives does not end the loop.
            shut = shut || closed;
        }
        EXPECT_TRUE(closed);
        EXPECT_TRUE(crossing->open()) << "open again once the train is through";
        // One metre of slack covers the distance the train moves between two frames.
        EXPECT_GT(nearestWhileOpen, crossing->openAfter - 1.0f) << "never open with the train near the road";
        // The train heads towards +z, and its root must be a full train length beyond the road, so
        // that no wagon is left on the crossing when it opens.
        EXPECT_GT(train.transform().position().z, at.z + crossing->trainLength);
    }
}

TEST(JobLevels, TheCraneByTheDestinationRunsItsTrolleyToAndFroOffTheRoad) {
    for (const Job& job : jobsOfEachMap()) {
        SCOPED_TRACE(job.file);
        JobHarness h(job);
        ASSERT_EQ(h.startJob(), "");
        auto* mover = h.component<Move>("/Crane/Trolley");
        ASSERT_NE(mover, nullptr);
        ASSERT_EQ(mover->points.size(), 3u);
        // The three points the trolley runs between must be more than 20 m beyond the road's edge,
        // so its whole path is checked without watching it move.
        for (const glm::vec3& p : mover->points) EXPECT_GT(h.level.road.offsetFrom(p), h.level.roadWidth / 2.0f + 20.0f);
        int changes = 0;
        int last = mover->indexp;
        for (int i = 0; i < 60 * 40; ++i) {
            h.frame(1.0 / 60.0);
            // Adds 1 in each frame where the target point has changed. Three changes within the 40
            // s take it through all three points.
            changes += mover->indexp != last;
            last = mover->indexp;
        }
        EXPECT_GE(changes, 3) << "it has gone round its three points";
    }
}

TEST(JobLevels, TheMapsMovingPropsStandOffTheRouteAndTurnAndOnlyTheFirstJobOpensTheTutorial) {
    // The first job should open the tutorial and the second should not, so the pair covers both
    // outcomes; the moving props must be alike in both.
    for (const Job& job : {kJobs[0], kJobs[1]}) {
        SCOPED_TRACE(job.file);
        JobHarness h(job);
        ASSERT_EQ(h.startJob(), "");
        std::vector<GameObject*> turning;
        int cranes = 0, lamps = 0, turbines = 0, workers = 0, fans = 0;
        for (const auto& o : h.scene().objects()) {
            const bool crane = o->getComponent<CraneRotate>(), lamp = o->getComponent<Lighthouse>();
            const bool turbine = o->getComponent<windTurbine>(), fan = o->getComponent<DeskFan>();
            cranes += crane;
            lamps += lamp;
            turbines += turbine;
            fans += fan;
            // Workers are counted but not added to `turning`, since what they do is hammer and
            // their own rotation is not expected to change.
            workers += o->getComponent<WorkerHammer>() != nullptr;
            if (crane || lamp || turbine || fan) turning.push_back(o.get());
            // Fans are left out of the distance check because they stand in the toll booths, right
            // beside the road.
            if (crane || lamp || turbine || o->getComponent<WorkerHammer>()) {
                EXPECT_GT(h.level.road.offsetFrom(o->transform().position()), h.level.roadWidth / 2.0f + 10.0f) << o->name();
            }
        }
        // Two ports, a depot and a quarry, the wind farm, and a fan in every toll booth.
        EXPECT_EQ(cranes, 2);
        EXPECT_EQ(lamps, 2);
        EXPECT_EQ(turbines, 3);
        EXPECT_EQ(workers, 2);
        EXPECT_GE(fans, 1);
        std::vector<glm::quat> before;
        // Taken before the second of play, in the same order as `turning`, so the two lists can be
        // compared by index.
        for (GameObject* o : turning) before.push_back(o->transform().rotation());
        h.runFor(1.0);
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation. A dot product of 0.99999 corresponds to a turn of about half a degree, so each
        // prop must have turned by more than that.
        for (std::size_t i = 0; i < turning.size(); ++i)
            EXPECT_LT(std::abs(glm::dot(before[i], turning[i]->transform().rotation())), 0.99999f) << turning[i]->name();

        auto* tutorial = h.scene().findIncludingInactive("/LevelSystems/Tutorial");
        ASSERT_NE(tutorial, nullptr);
        // Build index 2 is W1Job1. The tutorial object must exist in both jobs and differ only in
        // being active, and its panel on the HUD must agree with it.
        EXPECT_EQ(tutorial->activeSelf(), job.buildIndex == 2);
        EXPECT_EQ(h.object("/LevelSystems/HUD/TutorialPanel").activeSelf(), job.buildIndex == 2);
    }
}

}  // namespace
}  // namespace bh::test
