/*
 * Plays rewarded ads inside a whole level built from JSON text and checks what each one pays out.
 * Level stores the money, builds the scene and runs frames until the truck stands there and an ad
 * is ready. A test then sets up a situation, takes an offer through the game's own methods and
 * lets the harness watch and close the ad. What follows is read back from the tank, the truck, the
 * panels, the stored money and the log.
 */
#include <functional>
#include <string>

#include "game/level/GameManager.h"
#include "game/level/PlayerSpawner.h"
#include "game/missions/FuelManager.h"
#include "game/profile/ProfileKeys.h"
#include "platform/vehicle/FuelTank.h"
#include "tests/game/ads/AdsHarness.h"

namespace bh::test {
namespace {

// A level's reward receivers as the level systems wire them: the level controller with fuel,
// the tow service and the HUD, the truck spawned at the start, the ad objects with inGame set.
constexpr const char* kLevel = R"({"name": "level", "objects": [
    {"name": "Ground", "transform": {"position": [0, -1, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [2000, 2, 2000]}}]},
    {"name": "SpawnPoint", "transform": {"position": [0, 0.5, 0]}},
    {"name": "Spawner", "components": [{"type": "PlayerSpawner",
        "fields": {"spawnPos": "/SpawnPoint", "Trucks": ["trucks/Truck0"]}}]},
    {"name": "OutOfFuel"},
    {"name": "TowPanel"},
    {"name": "FuelManager", "components": [{"type": "FuelManager",
        "fields": {"playerSpawner": "/Spawner", "OOFPanel": "/OutOfFuel"}}]},
    {"name": "CheckPoints", "components": [{"type": "checkPointManager",
        "fields": {"playerSpawner": "/Spawner", "startCheckPoint": [0, 0.5, -40], "towServicePanel": "/TowPanel"}}]},
    {"name": "UIManager", "components": [{"type": "UIManager", "fields": {"total": 1500}}]},
    {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
        "playerSpawner": "/Spawner", "fuel": "/FuelManager", "towService": "/CheckPoints",
        "uimanager": "/UIManager", "adManager": "/AdsManager"}}]},
    {"name": "AdsManager", "components": [
        {"type": "MediantAdsManager", "fields": {"ProjectID": "1234567", "inGame": true, "gameManger": "/GameManager"}},
        {"type": "AdsManager"}]}
]})";

// The money is stored before the scene is built, so the level starts from 1000. With half a second
// for the ad service to start and another half to load, an ad is ready after about 1 s; the 1.5 s
// leave some to spare.
struct Level : AdsHarness {
    Level() {
        store.setInt(profile::PlayerMoney, 1000);
        load(kLevel, 2);
        frames(1.5);
    }
    GameManager& game() { return get<GameManager>("/GameManager"); }
    // The truck exists only once the spawner has run, which the frames in the constructor see to.
    // The tank below depends on the same wait.
    GameObject& truck() { return *get<PlayerSpawner>("/Spawner").GetSpawnedTruck(); }
    FuelTank& tank() { return *get<FuelManager>("/FuelManager").fuel; }
};

struct RewardCase {
    const char* what;
    std::function<void(Level&)> set;   // the situation and the offer the player took
    std::function<void(Level&)> check;  // what the reward did
};

TEST(LevelAdRewards, AWatchedAdPaysWhatTheLevelControllerAskedForAndTwoNewAdsAreRequested) {
    const RewardCase cases[] = {
        {"free fuel",
         [](Level& h) {
             h.tank().setAmount(0.0f);
             // Opens the out-of-fuel panel before the offer is taken, so that the check can see
             // the reward close it.
             h.get<FuelManager>("/FuelManager").RunOutOfFuel();
             h.game().FillFreeFuel();
         },
         [](Level& h) {
             EXPECT_FLOAT_EQ(h.tank().amount(), 100.0f);
             EXPECT_FALSE(h.object("/OutOfFuel").activeSelf());
             EXPECT_FALSE(h.game().isFuelReward);
             // The fuel came from the ad, so the 1000 in the profile must be untouched.
             EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 1000);
         }},
        {"free tow",
         [](Level& h) {
             // The truck starts hundreds of metres from the start checkpoint at z -40, so only the
             // tow can bring it within half a metre of it.
             h.truck().transform().setPosition({300, 2, 300});
             h.game().FreeTowService();
         },
         [](Level& h) {
             const glm::vec3 at = h.truck().transform().position();
             EXPECT_NEAR(at.x, 0.0f, 0.5f);
             EXPECT_NEAR(at.z, -40.0f, 0.5f);
             EXPECT_FALSE(h.object("/TowPanel").activeSelf());
             EXPECT_FALSE(h.game().isFreeTow);
             EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 1000);
         }},
        {"the doubled reward",
         [](Level& h) { h.facade().ShowRewardAD(); },
         [](Level& h) { EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 1000 + 1500); }},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each case starts with an empty log and unspent offers, so the exact
        // counts below hold for one ad only.
        Level h;
        c.set(h);
        // From now on the network has nothing more, so every load request shows in the log.
        h.ads.simulation().rewardedFillRate = 0.0f;
        h.watchToTheEnd();
        // One second outlasts the half-second load latency, so both new requests have failed and
        // been logged before the counting.
        h.frames(1.0);
        EXPECT_EQ(h.logCount("Mediant Ads Rewarded Ad Completed"), 1);
        c.check(h);
        // The spelling has to match the logged line letter for letter. It appears once although
        // two loads fail, so only one of the two requests writes it.
        EXPECT_EQ(h.logCount("Load Rewareded ad"), 1);
        EXPECT_EQ(h.logCountStartingWith("Error loading Ad Unit Rewarded_Android: NoFill - "), 2);
    }
}

TEST(LevelAdRewards, AnAdClosedEarlyLeavesTheOfferOpenAndTheTankEmpty) {
    AdSimulation s = quickAds();
    s.rewardedCompletion = AdShowCompletion::Skipped;
    Level h;
    // Replaced after the level is up, with the same quick timings, so that only the outcome of the
    // ad differs from the other test.
    h.ads.simulation() = s;
    h.tank().setAmount(0.0f);
    h.get<FuelManager>("/FuelManager").RunOutOfFuel();
    h.game().FillFreeFuel();
    // The helper waits out the countdown and clicks close as usual; the ad counts as skipped
    // because of the simulation's setting, not because of when it is closed.
    h.watchToTheEnd();
    EXPECT_FLOAT_EQ(h.tank().amount(), 0.0f);
    EXPECT_TRUE(h.object("/OutOfFuel").activeSelf());
    EXPECT_TRUE(h.game().isFuelReward);  // the next completed ad still pays the fuel
}

}  // namespace
}  // namespace bh::test
