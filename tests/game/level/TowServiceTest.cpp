/*
 * Checks what a tow does: it puts the truck back at the manager's last checkpoint with its motion
 * cleared, takes a coupled trailer along and clears nearby traffic. Recover is the paid form and
 * takes 500 from the balance; RecoverFree leaves the balance alone. The tests call one of the two,
 * directly or by its registered name, and compare positions and velocities at once, before a
 * further frame lets physics change them.
 */
#include <optional>
#include <string>

#include "game/level/checkPointManager.h"
#include "game/profile/ProfileKeys.h"
#include "platform/physics/RigidBody.h"
#include "platform/traffic/TrafficService.h"
#include "platform/vehicle/TrailerHitch.h"
#include "tests/game/level/LevelHarness.h"

namespace bh::test {
namespace {

void expectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// The truck rolling and spinning somewhere off the road.
void crash(LevelHarness& h, GameObject& o, const glm::vec3& at) {
    o.transform().setPosition(at);
    o.transform().setRotation(quatFromEuler({30, 200, 70}));
    // The velocities are set after this frame, so the tow meets exactly these values with no
    // physics step in between.
    h.frame();
    o.getComponent<RigidBody>()->setVelocity({4, 1, -6});
    o.getComponent<RigidBody>()->setAngularVelocity({1, 2, 0.5f});
}

// Compares exactly with zero, so it is meant for use straight after the tow; a later physics step
// may add some motion.
void expectStopped(GameObject& o) {
    const auto* body = o.getComponent<RigidBody>();
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
}

// Finds the operation by name in the component registry, so a renamed or unregistered operation
// fails here even if the method still exists. A failed ASSERT leaves only this helper, not the
// calling test.
void callOperation(LevelHarness& h, Component& c, const char* name) {
    const ComponentTypeInfo* type = h.registry.typeOf(c);
    ASSERT_NE(type, nullptr);
    const OperationInfo* op = type->findOperation(name);
    ASSERT_NE(op, nullptr) << name;
    op->call(c, OpArg{});
}

struct BalanceCase {
    std::optional<int> before;  // nothing: "PlayerMoney" was never written
    int after;
};

TEST(TowService, ThePaidTowChargesFiveHundredWhateverTheBalanceAndTowsBack) {
    // There is no floor at zero: 300 - 500 gives -200, and -50 becomes -550. A balance that was
    // never written counts as 0 and so ends at -500.
    const BalanceCase cases[] = {{1000, 500}, {500, 0}, {300, -200}, {-50, -550}, {std::nullopt, -500}};
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.before ? std::to_string(*c.before) : "absent");
        LevelHarness h;
        if (c.before) h.store.setInt(profile::PlayerMoney, *c.before);
        ASSERT_EQ(h.load(), "");
        h.frame();
        GameObject& truck = h.truck();
        crash(h, truck, {700, 5, 700});

        callOperation(h, h.manager(), "Recover");

        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), c.after);
        // Before any save point: the level's start, upright by the scene's rotation.
        expectNear(truck.transform().position(), kStartCheckPoint);
        EXPECT_TRUE(sameRotation(truck.transform().rotation(), glm::quat(1, 0, 0, 0)));
        expectStopped(truck);
        EXPECT_FALSE(h.object("/TowPanel").activeSelf());
    }
}

TEST(TowService, AfterASaveTheTowReturnsToTheSavePointAndItsHeading) {
    LevelHarness h;
    ASSERT_EQ(h.load(), "");
    h.frame();
    GameObject& truck = h.truck();
    truck.transform().setPosition(kSavePoint);
    h.frame();
    h.frame();
    ASSERT_EQ(h.store.getInt(profile::checkpoint), 5);
    crash(h, truck, {-700, 5, 100});

    h.manager().Recover();

    expectNear(truck.transform().position(), kSavePoint);
    // Only the heading is restored; pitch and roll are zero, so the truck tilted by crash stands
    // upright again.
    EXPECT_TRUE(sameRotation(truck.transform().rotation(), quatFromEuler({0, kSavePointHeading, 0})));
    expectStopped(truck);
}

TEST(TowService, AResumedJobTowsToTheLevelStartUntilASavePointFires) {
    LevelHarness h;
    // The resume pose is stored before the load and differs from the level's start, so a tow that
    // took it for a checkpoint would fail below.
    h.saveResume({120, 3, -40}, 90);
    ASSERT_EQ(h.load(), "");
    h.frame();
    h.manager().RecoverFree();
    expectNear(h.truck().transform().position(), kStartCheckPoint);
}

TEST(TowService, TheRewardedAdTowIsFreeThroughItsBoundOperation) {
    LevelHarness h;
    // Less than the price of a paid tow, so a charge would show as -200.
    h.store.setInt(profile::PlayerMoney, 300);
    ASSERT_EQ(h.load(), "");
    h.frame();
    GameObject& truck = h.truck();
    crash(h, truck, {700, 5, 700});

    // What the level's reward dispatch calls once the ad was watched to the end.
    callOperation(h, h.manager(), "RecoverFree");

    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 300);
    expectNear(truck.transform().position(), kStartCheckPoint);
    expectStopped(truck);
    EXPECT_FALSE(h.object("/TowPanel").activeSelf());
}

TEST(TowService, ACoupledTrailerComesAlongBehindTheTruckAndBothStandStill) {
    LevelHarness h;
    ASSERT_EQ(h.load(), "");
    GameObject& truck = h.truck();
    GameObject& trailer = h.object("/Trailer");
    // Kingpin right on the fifth wheel: the hitch couples it at once.
    truck.transform().setPosition({50, 0.5f, 50});
    truck.transform().setRotation(glm::quat(1, 0, 0, 0));
    trailer.transform().setPosition({50, 0.5f, 50.3f});
    trailer.transform().setRotation(glm::quat(1, 0, 0, 0));
    h.frame();
    ASSERT_TRUE(truck.getComponent<TrailerHitch>()->couple());
    checkPointManager& manager = h.manager();
    // The test never calls AttachTrailer here: the coupling itself has told the manager.
    EXPECT_TRUE(manager.isTrailer);
    EXPECT_EQ(manager.Trailer, &trailer);
    for (int i = 0; i < 25; ++i) h.frame();
    trailer.getComponent<RigidBody>()->setVelocity({3, 0, 3});
    trailer.getComponent<RigidBody>()->setAngularVelocity({0, 1, 0});
    truck.getComponent<RigidBody>()->setVelocity({3, 0, 3});
    // The trailer's place in the truck's own space. Comparing this before and after the tow checks
    // that the pair moved as one, whatever the new position and heading.
    const glm::vec3 behind = truck.transform().inverseTransformPoint(trailer.transform().position());

    manager.Recover();

    expectNear(truck.transform().position(), kStartCheckPoint);
    expectNear(truck.transform().inverseTransformPoint(trailer.transform().position()), behind);
    expectStopped(truck);
    expectStopped(trailer);
    // Still coupled and at rest: the hitch has nothing to pull together.
    for (int i = 0; i < 25; ++i) h.frame();
    EXPECT_TRUE(truck.getComponent<TrailerHitch>()->coupled());
    EXPECT_LT(glm::length(truck.getComponent<RigidBody>()->velocity()), 1.0f);
    // It may settle on its springs, but it is not dragged along the road.
    const glm::vec3 drift = truck.transform().position() - kStartCheckPoint;
    EXPECT_LT(glm::length(glm::vec2(drift.x, drift.z)), 0.5f);

    truck.getComponent<TrailerHitch>()->uncouple();
    EXPECT_FALSE(manager.isTrailer);
}

TEST(TowService, AnUncoupledTrailerIsNeitherMovedNorStopped) {
    LevelHarness h;
    ASSERT_EQ(h.load(), "");
    h.frame();
    GameObject& trailer = h.object("/Trailer");
    // Leaves Trailer set while isTrailer is clear, so the test shows that the flag decides whether
    // the trailer is towed, not the pointer.
    h.manager().AttachTrailer(0);  // coupled once, uncoupled since: isTrailer is clear
    const glm::vec3 at = trailer.transform().position();
    trailer.getComponent<RigidBody>()->setVelocity({0, 0, 2});
    h.manager().RecoverFree();
    expectNear(trailer.transform().position(), at);
    EXPECT_EQ(trailer.getComponent<RigidBody>()->velocity(), glm::vec3(0, 0, 2));
}

TEST(TowService, AnUnknownTrailerIndexKeepsTheCoupledTrailer) {
    LevelHarness h;
    ASSERT_EQ(h.load(), "");
    checkPointManager& manager = h.manager();
    manager.AttachTrailer(0);
    for (int id : {1, -1, 6}) {
        manager.AttachTrailer(id);
        EXPECT_EQ(manager.Trailer, &h.object("/Trailer")) << id;
    }
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

TEST(TowService, TheTowClearsTheTrafficWithinAHundredMetresOfWhereTheTruckIsPutBack) {
    LevelHarness h;
    nlohmann::json scene = levelScene();
    scene["objects"].push_back({{"name", "Route"},
                                {"components", nlohmann::json::array({{{"type", "LevelRoute"},
                                                                       {"fields", {{"points", {{0, 0, -600}, {0, 0, 600}}}}}}})}});
    scene["objects"].push_back(
        {{"name", "Traffic"},
         {"components", nlohmann::json::array({{{"type", "TrafficComponent"},
                                                {"fields",
                                                 {{"playerSpawner", "/Spawner"},
                                                  {"nrOfVehicles", 3},
                                                  {"pool", {"traffic/Saloon"}},
                                                  {"distanceToRemove", 1000}}}}})}});
    ASSERT_EQ(h.load(scene), "");
    h.frame();
    auto* traffic = h.scene().findSystem<TrafficService>();
    ASSERT_TRUE(traffic && traffic->started());
    // Removes the cars the service spawned by itself, so that the three placed below are the only
    // ones and their indices are known.
    traffic->clearArea(glm::vec3(0.0f), 1e4f);
    // Two cars near the start checkpoint (z = −50), one 200 m from it; all standing.
    const float along[3] = {480.0f, 430.0f, 680.0f};  // the lane runs +z from z = −530
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(traffic->system()->place(i, 0, along[i], 0.0f));
        // Keeps the car standing through the next frame, so the distances above still hold at the
        // tow.
        traffic->system()->setDesiredFactor(i, 0.0f);
    }
    h.frame();
    ASSERT_EQ(traffic->system()->activeCount(), 3);

    h.manager().RecoverFree();

    for (const auto& car : traffic->system()->cars())
        if (car.active) {
            EXPECT_GT(glm::length(car.position - kStartCheckPoint), 100.0f);
        }
    // The loop above would also pass with no cars left; this shows that the tow does not clear the
    // whole road.
    EXPECT_TRUE(traffic->system()->cars()[2].active) << "the car farther away stays";
    // The car's scene object is hidden along with its simulated car, without waiting for another
    // frame.
    EXPECT_FALSE(traffic->cars()[0]->activeSelf());
}

}  // namespace
}  // namespace bh::test
