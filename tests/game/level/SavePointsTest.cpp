/*
 * Checks when driving into a save point writes a checkpoint and when it must not. Each case builds
 * its own LevelHarness, so a profile key is absent until that case writes it. The level is loaded
 * and run for a frame, an object is moved into the trigger volume by its transform, and the
 * results are read from the profile store, the manager's lastCheckPoint and the saving notice. One
 * test skips the trigger and hands poses straight to the manager.
 */
#include <limits>
#include <string>
#include <utility>

#include "game/level/SavePoints.h"
#include "game/profile/ProfileKeys.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/FuelTank.h"
#include "tests/game/level/LevelHarness.h"

namespace bh::test {
namespace {

const glm::vec3 kSecondSavePoint{-300.0f, 2.0f, 600.0f};

nlohmann::json withSecondSavePoint() {
    nlohmann::json scene = levelScene();
    // Iterates over a copy, because push_back on the array being walked could invalidate the
    // loop's iterators. The new object keeps the first save point's components and differs only in
    // name and pose.
    const nlohmann::json objects = scene["objects"];
    for (const auto& o : objects)
        if (o.value("name", "") == "SavePoint") {
            nlohmann::json second = o;
            second["name"] = "SavePoint2";
            second["transform"] = {{"position", {kSecondSavePoint.x, kSecondSavePoint.y, kSecondSavePoint.z}},
                                   {"rotation", {0, 90, 0}}};
            scene["objects"].push_back(second);
        }
    return scene;
}

// Puts the truck at `at` at rest and lets the physics report what it now touches.
void driveTo(LevelHarness& h, const glm::vec3& at) {
    GameObject& truck = h.truck();
    truck.transform().setPosition(at);
    truck.getComponent<RigidBody>()->setVelocity(glm::vec3(0.0f));
    // Callers read the store as soon as this returns, so the contact has to be reported and
    // handled within these two frames.
    h.frame();
    h.frame();
}

// A spot inside the save point's volume, away from its centre and turned another way.
glm::vec3 insideOf(const glm::vec3& savePoint) { return savePoint + glm::vec3(0.5f, -0.5f, 0.8f); }

TEST(SavePoints, TheFirstPassSavesTheSavePointsPoseTheSceneAndTheFuel) {
    // Fuel is stored under a key built from the truck's id; id 5 shows that the selected truck's
    // key is used and not always that of truck 0.
    for (int id : {0, 5}) {
        SCOPED_TRACE(id);
        LevelHarness h;
        h.store.setInt(profile::CurrentTruckID, id);
        ASSERT_EQ(h.load(), "");
        h.frame();
        h.truck().getComponent<FuelTank>()->setAmount(37.5f);

        // The truck stops 0.5, -0.5 and 0.8 off the save point, so the position checks below fail
        // if the truck's own pose is saved instead of the save point's.
        driveTo(h, insideOf(kSavePoint));

        EXPECT_EQ(h.store.getInt(profile::checkpoint), 5);
        EXPECT_EQ(h.store.getInt(profile::SaveScene), kLevelIndex);
        EXPECT_FLOAT_EQ(h.store.getFloat(profile::LastchkX), kSavePoint.x);
        EXPECT_FLOAT_EQ(h.store.getFloat(profile::LastchkY), kSavePoint.y);
        EXPECT_FLOAT_EQ(h.store.getFloat(profile::LastchkZ), kSavePoint.z);
        EXPECT_NEAR(h.store.getFloat(profile::LastchkRotY), kSavePointHeading, 1e-3f);
        EXPECT_FLOAT_EQ(h.store.getFloat(profile::truckFuel(id)), 37.5f);
        EXPECT_TRUE(h.object("/SavingNotice").activeSelf());
        EXPECT_TRUE(h.object("/SavePoint").getComponent<SavePoints>()->isTriggered);
        // The tow now returns here.
        EXPECT_EQ(h.manager().lastCheckPoint, kSavePoint);
    }
}

TEST(SavePoints, DrivingThroughAgainDoesNotSaveAgainButASecondSavePointOverwrites) {
    LevelHarness h;
    ASSERT_EQ(h.load(withSecondSavePoint()), "");
    h.frame();
    driveTo(h, insideOf(kSavePoint));
    // Leaves the volume, so that the next drive is a fresh entry and not a contact that merely
    // continues.
    driveTo(h, kSpawnPoint);
    // Anything the first save wrote would be written again by a second firing.
    h.store.setFloat(profile::LastchkX, -1.0f);
    h.store.setFloat(profile::truckFuel(0), -1.0f);
    driveTo(h, insideOf(kSavePoint));
    EXPECT_FLOAT_EQ(h.store.getFloat(profile::LastchkX), -1.0f);
    EXPECT_FLOAT_EQ(h.store.getFloat(profile::truckFuel(0)), -1.0f);

    // The first save point has already fired, yet this one still does: the triggered state belongs
    // to each save point. X goes from the -1 marker to -300.
    driveTo(h, insideOf(kSecondSavePoint));
    EXPECT_FLOAT_EQ(h.store.getFloat(profile::LastchkX), kSecondSavePoint.x);
    EXPECT_FLOAT_EQ(h.store.getFloat(profile::LastchkZ), kSecondSavePoint.z);
    EXPECT_NEAR(h.store.getFloat(profile::LastchkRotY), 90.0f, 1e-3f);
    EXPECT_EQ(h.manager().lastCheckPoint, kSecondSavePoint);
}

TEST(SavePoints, APoseThatIsNotANumberIsNotSaved) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad value per pose: a NaN and an infinity in the position, then a NaN in the rotation,
    // so a check of the position alone, or for NaN alone, fails.
    const std::pair<glm::vec3, glm::quat> poses[] = {{{nan, 0, 0}, glm::quat(1, 0, 0, 0)},
                                                     {{0, 0, std::numeric_limits<float>::infinity()}, glm::quat(1, 0, 0, 0)},
                                                     {{0, 0, 0}, glm::quat(nan, 0, 0, 0)}};
    for (const auto& [position, rotation] : poses) {
        LevelHarness h;
        ASSERT_EQ(h.load(), "");
        h.frame();
        h.manager().SetCheckPoint(position, rotation);
        EXPECT_FALSE(h.store.has(profile::checkpoint));
        EXPECT_FALSE(h.store.has(profile::LastchkX));
        EXPECT_EQ(h.manager().lastCheckPoint, kStartCheckPoint) << "the tow still goes to the level's start";
    }
}

TEST(SavePoints, OnlyThePlayersTruckWithAManagerSaves) {
    struct Case {
        const char* why;
        const char* tag;
        bool wired;
    };
    // Each row breaks one condition: the first two have a manager but the wrong tag, the third has
    // the right tag but a null checkPoint.
    const Case cases[] = {{"traffic car", "AI", true}, {"trailer", "Trailer", true}, {"no manager", "Player", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LevelHarness h;
        nlohmann::json scene = levelScene();
        for (auto& o : scene["objects"])
            if (o.value("name", "") == "SavePoint" && !c.wired) o["components"][1]["fields"]["checkPoint"] = nullptr;
        scene["objects"].push_back({{"name", "Visitor"},
                                    {"tag", c.tag},
                                    {"transform", {{"position", {0, 50, 0}}}},
                                    {"components", nlohmann::json::array({{{"type", "RigidBody"}, {"fields", {{"isKinematic", true}}}},
                                                                          {{"type", "BoxCollider"}, {"fields", {{"size", {2, 2, 2}}}}}})}});
        ASSERT_EQ(h.load(scene), "");
        h.frame();
        h.object("/Visitor").transform().setPosition(kSavePoint);
        h.frame();
        h.frame();
        EXPECT_FALSE(h.store.has(profile::checkpoint));
        EXPECT_FALSE(h.object("/SavingNotice").activeSelf());
        EXPECT_FALSE(h.object("/SavePoint").getComponent<SavePoints>()->isTriggered);
    }
}

TEST(SavePoints, TheSavingNoticeShowsForThreeSecondsOfRealTimeEvenWhilePaused) {
    LevelHarness h;
    ASSERT_EQ(h.load(), "");
    h.frame();
    driveTo(h, insideOf(kSavePoint));
    ASSERT_TRUE(h.object("/SavingNotice").activeSelf());
    // Taken after the frames that saved, so slightly late; the limits of 2.9 and 3.05 seconds
    // leave room for that. With the time scale at 0, a notice timed by scaled time would never go
    // away.
    const double saved = h.runtime.time().realtimeSinceStartup();
    h.runtime.time().setTimeScale(0.0f);
    while (h.runtime.time().realtimeSinceStartup() < saved + 2.9) h.frame();
    EXPECT_TRUE(h.object("/SavingNotice").activeSelf());
    while (h.runtime.time().realtimeSinceStartup() < saved + 3.05) h.frame();
    EXPECT_FALSE(h.object("/SavingNotice").activeSelf());
}

}  // namespace
}  // namespace bh::test
