// Free roam as the game loads it (build index 10): the player's own truck with its paint and
// parts at the start, whatever checkpoint the profile holds, a trailer right behind it, the
// whole HUD with pause and Home, gas stations, tolls and a barrier round a loop of road, and no
// job: nothing in it completes, pays or unlocks.
#include <string>

#include <gtest/gtest.h>

#include "game/level/GameManager.h"
#include "game/level/LevelRoute.h"
#include "game/level/PlayerSpawner.h"
#include "game/menu/TruckPrefs.h"
#include "game/missions/BoomBarrier.h"
#include "game/missions/FuelFiller.h"
#include "game/missions/TollGate.h"
#include "game/world/SignText.h"
#include "game/profile/ProfileKeys.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/TrailerHitch.h"
#include "tests/game/level/ControllerHarness.h"

namespace bh::test {
namespace {

constexpr int kFreeRoam = 10;
constexpr int kFirstJob = 2;

struct Roam : ControllerHarness {
    // Returns the loader's error text. The first frame runs only after a successful load, so a
    // test that asserts on the result stops before it looks anything up in a scene that did not
    // load.
    std::string start(int index = kFreeRoam) {
        std::string e = runtime.loadSceneNow(index);
        if (e.empty()) frame();
        return e;
    }
    GameObject& spawned() { return *scene().find("/Spawner")->getComponent<PlayerSpawner>()->GetSpawnedTruck(); }
    GameManager& manager() { return *scene().find("/LevelSystems/GameManager")->getComponent<GameManager>(); }
    template <class T>
    int count() {
        // Counts objects, not components: an object carrying two of T adds one. Destroyed objects
        // are skipped, as they may still be in the scene's list.
        int n = 0;
        for (const auto& o : scene().objects())
            if (!o->isDestroyed() && o->getComponent<T>()) ++n;
        return n;
    }
};

TEST(FreeRoam, ThePlayersTruckWithItsPaintAndPartsStartsAtTheSpawnPointOverASavedCheckpoint) {
    struct Look {
        Color body;
        // Stays -1 when no grill is active, so a truck without its part cannot pass for one with
        // grill 0.
        int grill = -1;
    };
    auto lookOf = [](GameObject& truck) {
        Look l;
        auto* prefs = truck.getComponentInChildren<TruckPrefs>();
        l.body = prefs->truckBody->material(0)->color();
        for (std::size_t i = 0; i < prefs->Grills.size(); ++i)
            if (prefs->Grills[i] && prefs->Grills[i]->activeSelf()) l.grill = static_cast<int>(i);
        return l;
    };
    // The colour and grill keys belong to one truck id, so they must name the same truck as
    // CurrentTruckID. Both scenes are dressed with this, which makes their looks comparable.
    auto dress = [](KeyValueStore& store) {
        store.setInt(profile::CurrentTruckID, 3);
        store.setInt(profile::truckColor(3), 4);
        store.setInt(profile::truckGrill(3), 1);
    };
    Look inJob;
    {
        // The block ends this level's runtime before free roam gets its own; only the Look, plain
        // values, outlives it.
        Roam job;
        dress(job.store);
        ASSERT_EQ(job.start(kFirstJob), "");
        inJob = lookOf(job.spawned());
    }
    Roam h;
    dress(h.store);
    // A job interrupted in free roam's own scene, far down its road.
    h.store.setInt(profile::checkpoint, profile::kDone);
    // The saved scene is the very one loaded below, so a mismatch of scenes cannot be the reason
    // that the checkpoint is passed over.
    h.store.setInt(profile::SaveScene, kFreeRoam);
    h.store.setFloat(profile::LastchkX, 1500.0f);
    h.store.setFloat(profile::LastchkY, 0.0f);
    h.store.setFloat(profile::LastchkZ, 1000.0f);
    h.store.setFloat(profile::LastchkRotY, 0.0f);
    ASSERT_EQ(h.start(), "");
    auto& spawner = *h.scene().find("/Spawner")->getComponent<PlayerSpawner>();
    EXPECT_TRUE(spawner.isOpenWorld);
    EXPECT_EQ(spawner.TruckID, 3);
    GameObject& truck = h.spawned();
    EXPECT_EQ(truck.name(), "Truck3");
    const glm::vec3 spawn = h.scene().find("/SpawnPoint")->transform().position();
    EXPECT_LT(glm::length(truck.transform().position() - spawn), 0.5f) << "free roam never resumes";
    const Look here = lookOf(truck);
    // The colour is compared with the one seen in a job rather than with a fixed value, so the
    // test holds whatever colour the stored number 4 stands for.
    EXPECT_EQ(here.body, inJob.body) << "the paint the jobs show";
    EXPECT_EQ(here.grill, 1);
    EXPECT_EQ(inJob.grill, 1);

    // The trailer waits right behind, a short straight backing away.
    h.runFor(1.0);
    auto* hitch = truck.getComponent<TrailerHitch>();
    // The trailer's origin is its kingpin, so this distance is the gap left to back up, not the
    // distance between the two bodies.
    const glm::vec3 kingpin = h.scene().find("/Trailer")->transform().position();
    EXPECT_LT(glm::length(kingpin - hitch->couplingPointWorld()), 5.0f);
}

TEST(FreeRoam, ItsLoopOfRoadHasGasStationsTollsAndABarrierAndNoPlaceToDeliverTo) {
    Roam h;
    ASSERT_EQ(h.start(), "");
    auto* route = h.scene().find("/Road")->getComponent<LevelRoute>();
    ASSERT_NE(route, nullptr);
    EXPECT_GE(route->length(), 5000.0f);
    // The first and the last point of the route have to meet within a metre; an open road would
    // leave them far apart.
    EXPECT_LT(glm::length(route->pointAt(0.0f) - route->pointAt(route->length())), 1.0f) << "a loop back to the start";
    EXPECT_GE(h.count<FuelFiller>(), 2);
    EXPECT_GE(h.count<TollGate>(), 2);
    EXPECT_GE(h.count<BoomBarrier>(), 1);
    // Inactive objects are searched too, so a delivery place that is merely hidden also fails.
    for (const char* none : {"/TargetBay", "/Destination", "/ParkingArea", "/LoadingBay"})
        EXPECT_EQ(h.scene().findIncludingInactive(none), nullptr) << none;
    // Only their existence is checked: some, such as Home inside the pause menu, are hidden until
    // they are needed.
    for (const char* hud : {"/LevelSystems/HUD/Pause", "/LevelSystems/HUD/EngineButton", "/LevelSystems/HUD/TrailerAttach",
                            "/LevelSystems/HUD/GasStation", "/LevelSystems/HUD/OutOfFuel", "/LevelSystems/HUD/PauseMenu/Home"})
        EXPECT_NE(h.scene().findIncludingInactive(hud), nullptr) << hud;
    EXPECT_TRUE(h.manager().isOpenWorld);
}

TEST(FreeRoam, ItsTourCrossesTheMapsJunctionsWhoseSignsNameWhereEachWayLeads) {
    Roam h;
    ASSERT_EQ(h.start(), "");
    // Coming north up Orchard Road into Mill Cross: the lake to the left, the quarry ahead, the
    // harbour to the right.
    bool millCross = false;
    int named = 0;
    for (const auto& o : h.scene().objects()) {
        const auto* sign = o->getComponent<SignText>();
        if (!sign) continue;
        ++named;
        // Lines and arrows are matched by index, so a sign needs one angle for each name.
        EXPECT_EQ(sign->lines.size(), sign->arrows.size()) << o->name();
        EXPECT_NE(o->getComponent<MeshRenderer>(), nullptr) << o->name() << ": a face to show them on";
        // The whole list is compared, order included, since the order ties each name to its arrow:
        // -90 is left, 0 ahead and 90 right.
        if (sign->lines == std::vector<std::string>{"Lakeside Port", "Quarry", "Harbour Cross"}) {
            millCross = true;
            EXPECT_EQ(sign->arrows, (std::vector<float>{-90.0f, 0.0f, 90.0f}));
        }
    }
    EXPECT_TRUE(millCross);
    // Two crossroads with four arms each make the first eight; the other eight are the places.
    EXPECT_GE(named, 8 + 8) << "every arm of both crossroads and the places";
}

TEST(FreeRoam, NothingCompletesPaysOrUnlocksAndHomeGoesBackToTheMenu) {
    Roam h;
    h.store.setInt(profile::PlayerMoney, 1200);
    h.store.setInt(profile::gameLevels, 1);
    ASSERT_EQ(h.start(), "");
    GameManager& gm = h.manager();
    // Sets the flags as if a trailer stood on all four sensors. Three seconds are more than the
    // two that complete a job, and the skip after them tries the other way to finish.
    gm.t1 = gm.t2 = gm.t3 = gm.t4 = true;
    h.runFor(3.0);
    gm.skipParkingFinished();
    h.runFor(1.0);
    EXPECT_FALSE(gm.isParked);
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 1200);
    EXPECT_EQ(h.store.getInt(profile::gameLevels), 1);
    EXPECT_TRUE(h.analytics.events().empty());

    h.scene().findIncludingInactive("/LevelSystems/HUD/Pause")->getComponent<Button>()->click();
    EXPECT_EQ(h.runtime.time().timeScale(), 0.0f);
    h.scene().findIncludingInactive("/LevelSystems/HUD/PauseMenu/Home")->getComponent<Button>()->click();
    // The menu loads over a number of frames, hence the wait with a limit. Home is pressed with
    // time stopped, so it must also get the game running again.
    EXPECT_TRUE(h.runUntil([&] { return h.scene().buildIndex() == 1; }, 30.0)) << "the menu comes";
}

}  // namespace
}  // namespace bh::test
