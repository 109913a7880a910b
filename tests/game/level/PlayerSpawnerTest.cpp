/*
 * Runs the spawner inside a loaded level and checks where truck and trailer end up for a fresh
 * job, a resumed job, and a saved job that cannot be used. Each case writes the stored profile,
 * loads the scene and then inspects the objects, with a new harness so that nothing carries over.
 * A checkpoint meant for another place leaves the profile alone, one with impossible coordinates
 * is cleared, and a truck that fails to build sends the level to the menu with the job kept. A
 * table of headings fixes the trailer's place behind a resumed truck.
 */
#include <limits>
#include <string>
#include <vector>

#include "game/level/PlayerSpawner.h"
#include "game/profile/ProfileKeys.h"
#include "platform/vehicle/DashboardDisplay.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/ControllerHarness.h"

namespace bh::test {
namespace {

// Compares axis by axis, so a failure names the coordinate that is off; a coordinate that is not a
// number fails too.
void expectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(PlayerSpawner, FreshJobCreatesTheSelectedTruckAtTheSpawnPointAndHandsItToTheDashboard) {
    // The first, a middle and the last index of the scene's eight trucks.
    for (int id : {0, 3, 7}) {
        SCOPED_TRACE(id);
        LevelHarness h;
        h.store.setInt(profile::CurrentTruckID, id);
        ASSERT_EQ(h.load(), "");

        GameObject& truck = h.truck();
        EXPECT_EQ(truck.name(), "Truck" + std::to_string(id));
        expectNear(truck.transform().position(), kSpawnPoint);
        EXPECT_TRUE(sameRotation(truck.transform().rotation(), quatFromEuler({0, kSpawnHeading, 0})));
        expectNear(h.object("/Trailer").transform().position(), kTrailerStart);
        EXPECT_TRUE(h.object("/TrailerPrompt").activeSelf());

        auto& dashboard = *h.object("/Dashboard").getComponent<DashboardDisplay>();
        // The spawner sets Truck during the load, but the dashboard's vehicle is checked only
        // after a frame has run.
        EXPECT_EQ(dashboard.Truck, &truck);
        h.frame();
        EXPECT_EQ(dashboard.vehicle, truck.getComponent<VehicleController>());
        // Every component that starts finds the truck: the checkpoint manager took it.
        EXPECT_EQ(h.manager().Player, &truck);
    }
}

// A saved checkpoint that must not move the truck: the level is open world, or the checkpoint
// was saved in another level.
struct NoResumeCase {
    const char* why;
    bool openWorld;
    int savedScene;
};

TEST(PlayerSpawner, ACheckpointThatDoesNotBelongHereStartsAtTheSpawnPoint) {
    // Each row has a single reason to refuse the checkpoint: the first was saved in this very
    // level, the second is loaded as a level that is not open world.
    const NoResumeCase cases[] = {{"open world", true, kLevelIndex}, {"another level", false, kLevelIndex + 1}};
    for (const NoResumeCase& c : cases) {
        SCOPED_TRACE(c.why);
        LevelHarness h;
        h.saveResume({500, 2, 500}, 90, c.savedScene);
        nlohmann::json scene = levelScene();
        // The loop variable is a reference, so the flag is written into the scene that is loaded
        // next.
        for (auto& o : scene["objects"])
            if (o.value("name", "") == "Spawner") o["components"][0]["fields"]["isOpenWorld"] = c.openWorld;
        ASSERT_EQ(h.load(scene), "");

        expectNear(h.truck().transform().position(), kSpawnPoint);
        expectNear(h.object("/Trailer").transform().position(), kTrailerStart);
        EXPECT_TRUE(h.object("/TrailerPrompt").activeSelf());
        // The profile is left as it was: that job can still be resumed.
        EXPECT_EQ(h.store.getInt(profile::checkpoint), 5);
    }
}

struct OffLevelCase {
    const char* what;
    glm::vec3 at;
    float heading;
};

// The fixture's ground is 2000 m square around the origin; a checkpoint may lie 50 m past it.
TEST(PlayerSpawner, ACheckpointThatIsNoPlaceInTheLevelStartsAtTheSpawnPointAndIsCleared) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row spoils one value and keeps the others acceptable, so it shows that value being
    // checked by itself. With the ground reaching 1000 and a margin of 50, x = 1051 is just
    // outside. The ground's top is at y = 0, so -60 and 60 are both more than 50 away from it. The
    // value -1e30 is finite and must be caught by the range, not by a test for numbers that are
    // not finite.
    const OffLevelCase cases[] = {
        {"x not a number", {nan, 2, 500}, 90},     {"y infinite", {500, inf, 500}, 90},
        {"z far out", {500, 2, -1e30f}, 90},       {"heading not a number", {500, 2, 500}, nan},
        {"past the ground's edge", {1051, 2, 0}, 90}, {"far below the ground", {500, -60, 500}, 90},
        {"high above it", {500, 60, 500}, 90},     {"a few km away", {0, 0, 5000}, 90},
    };
    for (const OffLevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelHarness h;
        h.saveResume(c.at, c.heading);
        ASSERT_EQ(h.load(), "");

        expectNear(h.truck().transform().position(), kSpawnPoint);
        EXPECT_TRUE(sameRotation(h.truck().transform().rotation(), quatFromEuler({0, kSpawnHeading, 0})));
        expectNear(h.object("/Trailer").transform().position(), kTrailerStart);
        EXPECT_TRUE(h.object("/TrailerPrompt").activeSelf());
        // Unlike a checkpoint of another level, this one could never be used, so it is set to 0.
        EXPECT_EQ(h.store.getInt(profile::checkpoint), 0) << "not offered again at the next launch";
        // Counts the matching log lines, so a missing message and a repeated one both fail.
        int lines = 0;
        for (const std::string& line : h.runtime.log().lines())
            lines += line.find("is no place in scene 3, so the job starts at the spawn point") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
}

TEST(PlayerSpawner, ACheckpointNearTheGroundsEdgeIsStillResumed) {
    LevelHarness h;
    // The counterpart of the 1051 row above: 1049 and -1040 are off the ground but within the
    // margin of 50, so the job is resumed and its checkpoint kept.
    h.saveResume({1049, 2, -1040}, 90);
    ASSERT_EQ(h.load(), "");
    expectNear(h.truck().transform().position(), {1049, 2, -1040});
    EXPECT_EQ(h.store.getInt(profile::checkpoint), 5);
}

// The offset is in world axes and is not turned by the heading; the table itself chooses a place
// behind the truck. At heading 90 the trailer is 25 back along x, at 0 it is 25 back along z.
// Headings outside the listed ranges, such as 10.5, 200 or 281, get the common fallback (5, lift,
// -10). A height of 1.75 marks a row that uses the lift, while 1 and 1.25 are fixed.
struct PlacementRow {
    float heading;
    glm::vec3 offset;  // from the checkpoint, with the default trailer lift of 1.75
};

// Every row of the heading table, with the edges of the ranges.
const PlacementRow kRows[] = {
    {80, {-25, 1.75f, 0}},      {90, {-25, 1.75f, 0}},     {100, {-25, 1.75f, 0}},
    {100.5f, {-25, 1.75f, 8}},  {120, {-25, 1.75f, 8}},    {120.5f, {5, 1.75f, -10}},
    {0, {0, 1.75f, -25}},       {10, {0, 1.75f, -25}},     {10.5f, {5, 1.75f, -10}},
    {260, {25, 1, 0}},          {280, {25, 1, 0}},         {318, {18, 1, -20}},
    {325, {18, 1, -20}},        {175, {0, 1.25f, 25}},     {185, {0, 1.25f, 25}},
    {282, {20, 1.25f, -6}},     {290, {20, 1.25f, -6}},    {138, {-16, 1.25f, 20}},
    {146, {-16, 1.25f, 20}},    {250, {20, 1.75f, 5}},     {255, {20, 1.75f, 5}},
    {259.9f, {20, 1.75f, 5}},   {338, {5, 1.75f, -20}},    {346, {5, 1.75f, -20}},
    {355, {5, 1.75f, -10}},     {359.9f, {5, 1.75f, -10}}, {281, {5, 1.75f, -10}},
    {200, {5, 1.75f, -10}},     {79.9f, {5, 1.75f, -10}},
};

TEST(PlayerSpawner, ResumedJobStandsAtTheCheckpointWithTheTrailerPlacedByHeading) {
    // Has three different coordinates, so a swapped axis shows. At heading 90 the trailer belongs
    // at (95, 4.75, -40).
    const glm::vec3 checkpoint{120.0f, 3.0f, -40.0f};
    for (const PlacementRow& row : kRows) {
        SCOPED_TRACE(row.heading);
        LevelHarness h;
        h.store.setInt(profile::CurrentTruckID, 2);
        h.saveResume(checkpoint, row.heading);
        ASSERT_EQ(h.load(), "");

        GameObject& truck = h.truck();
        EXPECT_EQ(truck.name(), "Truck2");
        expectNear(truck.transform().position(), checkpoint);
        const glm::quat heading = quatFromEuler({0, row.heading, 0});
        EXPECT_TRUE(sameRotation(truck.transform().rotation(), heading));
        GameObject& trailer = h.object("/Trailer");
        expectNear(trailer.transform().position(), checkpoint + row.offset);
        EXPECT_TRUE(sameRotation(trailer.transform().rotation(), heading));
        // The prompt is hidden for a resumed job, while the fresh and refused jobs above leave it
        // showing.
        EXPECT_FALSE(h.object("/TrailerPrompt").activeSelf());
        EXPECT_EQ(h.object("/Dashboard").getComponent<DashboardDisplay>()->Truck, &truck);
    }
}

// Calls the placement function directly, without a level, using a lift of 3 in place of the
// default. Headings 90 and 355 give 10 + 3 = 13, and the second shows that the fallback uses the
// lift as well. Headings 260 and 180 keep their fixed heights of 1 and 1.25.
TEST(PlayerSpawner, TheTrailerLiftAppliesOnlyToTheRowsThatUseIt) {
    const glm::vec3 c{0, 10, 0};
    EXPECT_FLOAT_EQ(PlayerSpawner::trailerPlacement(c, 90, 3.0f).y, 13.0f);
    EXPECT_FLOAT_EQ(PlayerSpawner::trailerPlacement(c, 355, 3.0f).y, 13.0f);
    EXPECT_FLOAT_EQ(PlayerSpawner::trailerPlacement(c, 260, 3.0f).y, 11.0f);
    EXPECT_FLOAT_EQ(PlayerSpawner::trailerPlacement(c, 180, 3.0f).y, 11.25f);
}

TEST(PlayerSpawner, AnUnknownTruckIndexDrivesTheFirstTruck) {
    // One past the last index, a negative one and one far too large.
    for (int id : {8, -1, 1000}) {
        SCOPED_TRACE(id);
        LevelHarness h;
        h.store.setInt(profile::CurrentTruckID, id);
        ASSERT_EQ(h.load(), "");
        EXPECT_EQ(h.truck().name(), "Truck0");
        // The spawner's own index is corrected too, not just the choice of template, so whoever
        // reads it later sees the truck that was really created.
        EXPECT_EQ(h.spawner().TruckID, 0);
        h.frame();
        // Fuel saved later belongs to the truck actually driven.
        EXPECT_EQ(h.manager().TruckID, 0);
    }
}

// The real truck, then word that part of it could not be built, as from a template whose
// reference finds nothing in the level.
struct HalfBuiltTruck final : ObjectTemplate {
    // Keeps a reference and no copy, so the wrapped template must outlive this object.
    explicit HalfBuiltTruck(const ObjectTemplate& whole) : real(whole) {}
    const std::string& name() const override { return kName; }
    // Builds the complete truck and returns it, so the added problem is the only sign of failure.
    // A spawner that looked just at the returned object would take this truck for a good one.
    GameObject& build(Scene& scene, GameObject* parent, std::vector<std::string>* problems) const override {
        GameObject& o = real.build(scene, parent, problems);
        // The caller may pass no list, in which case the problem has nowhere to go.
        if (problems) problems->push_back("templates/trucks/Half.json: /Truck0: VehicleController.body: \"/Nowhere\": no object");
        return o;
    }
    const ObjectTemplate& real;
    const std::string kName = "trucks/Half";
};

TEST(PlayerSpawner, ATruckThatCannotBeBuiltTakesTheLevelBackToTheMenuAndKeepsTheSavedJob) {
    for (bool noTemplate : {false, true}) {
        SCOPED_TRACE(noTemplate ? "no template at all" : "a template that builds half a truck");
        ControllerHarness h;
        h.content.setBudget(BuildBudget{0.0, 0, true});
        // Gives the level a usable saved job, so the checks at the end can show that a failed
        // truck does not cost the player that job.
        h.saveResume({120.0f, 3.0f, -40.0f}, 90);
        nlohmann::json scene = levelSystemsScene();
        for (auto& o : scene["objects"])
            if (o.value("name", "") == "Spawner") o["active"] = false;  // it acts once its trucks are swapped
        ASSERT_EQ(h.load(scene), "");
        PlayerSpawner& spawner = h.spawner();
        // Wraps the level's real first truck and therefore has to be made before the list is
        // replaced on the next statement. The list holds pointers, so replacing them leaves the
        // wrapped template in place.
        HalfBuiltTruck half(*spawner.Trucks.at(0));
        spawner.Trucks = {noTemplate ? nullptr : &half};
        // Activating the spawner is what makes it act, now with the replaced list.
        h.object("/Spawner").setActive(true);

        EXPECT_EQ(spawner.GetSpawnedTruck(), nullptr);
        int lines = 0;
        for (const std::string& line : h.runtime.log().lines())
            lines += line.find("so the level goes back to the menu") != std::string::npos;
        EXPECT_EQ(lines, 1);
        // The change to the menu may take several frames. The loop stops as soon as scene 1 is
        // there and gives up after 200 frames, when the check below fails.
        for (int i = 0; i < 200 && h.scene().buildIndex() != 1; ++i) h.frame();
        EXPECT_EQ(h.scene().buildIndex(), 1);
        // The checkpoint, its scene and its position all survive, so the job can be resumed once
        // the truck builds again.
        EXPECT_EQ(h.store.getInt(profile::checkpoint), 5);
        EXPECT_EQ(h.store.getInt(profile::SaveScene), kLevelIndex);
        EXPECT_FLOAT_EQ(h.store.getFloat(profile::LastchkX), 120.0f);
    }
}

}  // namespace
}  // namespace bh::test
