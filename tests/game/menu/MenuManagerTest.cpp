/*
 * Drives the menu manager through MenuHarness and checks its effect on the stored profile, the
 * balance, ads, sounds, scene loading and the sliding views. A test puts its starting values in
 * the store, calls arrive() to bring up the menu, and then acts by method calls or button clicks.
 * Time is advanced with frames(seconds), so a pair of checks around a frames() call pins the
 * moment at which a delayed action happens. leave() ends a visit while the harness and its store
 * live on, so a second arrive() on the same harness is a new visit with the same profile.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/MediantAdsManager.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/menu/MenuHarness.h"

namespace bh::test {
namespace {

using profile::canShowInterstitial;

// One visit to the menu. The rows depend on their order, because each starts from the counter the
// row before it left behind.
struct Arrival {
    double stay;             // seconds at the menu before leaving
    bool adShown;            // an interstitial came on screen during the stay
    int counterAfter;        // "canShowInterstitial" when the menu goes
};

TEST(MenuManager, AnInterstitialFollowsEverySecondArrivalCountedAcrossVisitsAndAnEarlyLeaveKeepsTheCount) {
    const Arrival arrivals[] = {
        {6.0, false, 1},  // a fresh profile's first visit shows nothing
        {6.0, true, 0},   // the second shows one 5 s after arriving
        {6.0, false, 1},
        {4.5, false, 2},  // left within the 5 s: no ad, the counter stays up
        {6.0, true, 0},   // so the next arrival shows one
    };
    // Built once, outside the loop, so the counter in the store carries over from visit to visit.
    // A harness per row would make every visit a first one.
    MenuHarness h;
    int visit = 0;
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE("arrival " + std::to_string(++visit));
        h.arrive();
        // The stay is split at 4.5 s to look just before the 5 s mark. A stay of 6.0 then runs 1.5
        // s more and crosses it, while a stay of 4.5 skips the second part and leaves shown false.
        h.frames(4.5);
        EXPECT_FALSE(h.ads.isShowing()) << "nothing before 5 s";
        bool shown = false;
        if (a.stay > 4.5) {
            h.frames(a.stay - 4.5);
            shown = h.ads.isShowing();
            // Closed before leaving, so that the next visit begins with no ad on screen and its
            // own check before 5 s means something.
            if (shown) h.closeAd();
        }
        EXPECT_EQ(shown, a.adShown);
        // Over the five rows the counter reads 1, 0, 1, 2, 0. It goes back to 0 when an ad shows
        // and not when the player leaves, which is why the 2 of the fourth visit still brings an
        // ad on the fifth.
        EXPECT_EQ(h.store.getInt(canShowInterstitial), a.counterAfter);
        h.leave();
    }
}

TEST(MenuManager, ShowInterstitialConsumesTheLevelFlagAndSchedulesTheSameWait) {
    // Only the value 1 counts as set. 0 and 2 must bring no ad and stay in the store as they were,
    // so a plain test for nonzero would fail here.
    for (int flag : {1, 0, 2}) {
        SCOPED_TRACE(flag);
        MenuHarness h;
        h.store.setInt(profile::showInterstitial, flag);
        h.arrive();  // the first arrival: no ad of its own
        h.menu().showInterstitial();
        // No frame has run since the call, so the flag is cleared when the ad is scheduled, not
        // when it shows.
        EXPECT_EQ(h.store.getInt(profile::showInterstitial), flag == 1 ? 0 : flag);
        // 4.8 s and then 0.4 s more put the two checks on either side of 5 s.
        h.frames(4.8);
        EXPECT_FALSE(h.ads.isShowing());
        h.frames(0.4);
        EXPECT_EQ(h.ads.isShowing(), flag == 1);
        // The arrival itself raised the counter to 1. An ad that comes from the level flag resets
        // it to 0 just as one earned by arrivals does.
        EXPECT_EQ(h.store.getInt(canShowInterstitial), flag == 1 ? 0 : 1);
    }
}

TEST(MenuManager, ARewardedAdWatchedToTheEndInTheMenuPays2500ClosesTheOfferAndLoadsTheNextAd) {
    // The payout must be the same whether the id is 0 or already holds another number, and the id
    // must end at 0 in both runs.
    for (int id : {0, 7}) {
        SCOPED_TRACE(id);
        MenuHarness h;
        h.store.setInt(profile::PlayerMoney, 1200);
        h.arrive();
        h.frames(1.0);  // the rewarded ad has loaded
        h.menu().ShowEarnMoneyPanel(true);
        // ShowEarnMoneyPanel opens EarnMoneyPanel2, so the offer panel is switched on by hand.
        // With both open, the test can tell which of them the reward closes.
        h.object("/Canvas/EarnMoneyPanel").setActive(true);
        h.manager().RewaredAdID = id;
        h.get<Button>("/Canvas/EarnMoneybtn").click();
        h.watchToTheEnd();
        // 1200 stored plus the 2500 reward. The single purchase sound checked below also rules out
        // a reward handled twice.
        EXPECT_EQ(h.money(), 3700);
        EXPECT_EQ(h.get<Text>("/Canvas/Money").text(), "$3700");
        EXPECT_FALSE(h.active("/Canvas/EarnMoneyPanel"));
        EXPECT_TRUE(h.active("/Canvas/EarnMoneyPanel2")) << "only the offer panel closes";
        EXPECT_EQ(h.backend.countPlays(std::string(cueName(Cue::Purchase))), 1);
        EXPECT_EQ(h.logCount("Load Rewareded ad"), 1);
        EXPECT_EQ(h.manager().RewaredAdID, 0);
    }
}

TEST(MenuManager, TheDelayedRewardPaysAfterThreeSecondsUnlessTheMenuGoesFirst) {
    struct Case {
        // Only the sign is read. The leave itself comes after the fixed 2.5 s of frames below, so
        // a new number here does not move it.
        double leaveAfter;  // < 0: the player stays
        int paid;
    };
    for (const Case c : {Case{-1.0, 1000}, Case{2.5, 0}}) {
        SCOPED_TRACE(c.leaveAfter);
        MenuHarness h;
        h.store.setInt(profile::PlayerMoney, 500);
        h.arrive();
        h.menu().FreeRewardEarned(1000);
        // The balance is checked 2.5 s after the call and again at 4.5 s, which brackets the 3 s
        // delay. Leaving at 2.5 s must cancel the payment for good, with no money and no sound
        // later on.
        h.frames(2.5);
        EXPECT_EQ(h.money(), 500);
        if (c.leaveAfter >= 0) h.leave();
        h.frames(2.0);
        EXPECT_EQ(h.money(), 500 + c.paid);
        EXPECT_EQ(h.backend.countPlays(std::string(cueName(Cue::Purchase))), c.paid ? 1 : 0);
    }
}

TEST(MenuManager, ChargesAndRewardsStartFromTheStoredBalanceAndShowOnTheNextFrame) {
    MenuHarness h;
    h.store.setInt(profile::PlayerMoney, 5000);
    h.arrive();
    EXPECT_EQ(h.get<Text>("/Canvas/Money").text(), "$5000");
    // 5000 - 5000 leaves exactly 0, and the label is read with no frames() call in between.
    h.menu().updateMoneyCount(5000);  // the garage checked the balance; an equal one buys
    EXPECT_EQ(h.money(), 0);
    EXPECT_EQ(h.get<Text>("/Canvas/Money").text(), "$0");
    // Written straight to the store, past the manager. The reward must then give 300 + 2500 =
    // 2800; adding to a remembered balance of 0 would give 2500.
    h.store.setInt(profile::PlayerMoney, 300);  // paid by someone else this frame
    h.menu().FreeAdReward();
    EXPECT_EQ(h.money(), 2800);
    // 2800 - 3000 = -200, and the label puts the minus sign after the dollar sign.
    h.menu().updateMoneyCount(3000);  // no check here: the balance may go below 0
    h.frames(AdsHarness::kFrame);
    EXPECT_EQ(h.get<Text>("/Canvas/Money").text(), "$-200");
}

struct LevelStart {
    const char* button;
    std::uint64_t seed;
    int scene;       // the scene the loading screen is asked for
    int checkpoint;  // "checkpoint" afterwards; a saved one was 5
};

TEST(MenuManager, AJobButtonClearsTheCheckpointAndLoadsItsSceneWhileTheRandomOneLeavesIt) {
    // The random draw is 0, 1 or 2; only 1 gives the button's own scene, the others scene 22.
    std::vector<LevelStart> cases = {{"/Canvas/JobPanel/Job3", 1, 3, 0}};
    // A second generator with the same seed foretells the draw the button will make, so the
    // expected scene is worked out per seed and not written down by hand.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Random draw(seed);
        cases.push_back({"/Canvas/JobPanel/JobRandom", seed, draw.range(0, 3) == 1 ? 7 : 22, 5});
    }
    std::vector<int> randomScenes;
    for (const LevelStart& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " seed " + std::to_string(c.seed));
        MenuHarness h;
        h.store.setInt(profile::checkpoint, 5);
        h.arrive();
        // Seeded after arriving, so draws made during the arrival cannot shift the sequence. The
        // button's draw has to be the first one after this line to match the forecast.
        h.runtime.random().seed(c.seed);
        h.menu().ShowJobsPanel(true);
        h.get<Button>(c.button).click();
        EXPECT_EQ(h.store.getInt(profile::checkpoint), c.checkpoint);
        EXPECT_TRUE(h.active("/Canvas/LoadingScreen"));
        h.frames(1.1);  // the loading screen waits a second before it starts
        // Stops the test here if no load has begun, because the next line dereferences the
        // operation.
        ASSERT_TRUE(h.loader().async);
        EXPECT_EQ(h.loader().async->buildIndex(), c.scene);
        // The rows that expect the saved 5 to survive are the ones for the random button; the Job3
        // row expects 0.
        if (c.checkpoint == 5) randomScenes.push_back(c.scene);
    }
    // If the six seeds all fell on one side, the loop would pass with the other branch never run.
    EXPECT_NE(std::count(randomScenes.begin(), randomScenes.end(), 7), 0) << "the seeds cover both outcomes";
    EXPECT_NE(std::count(randomScenes.begin(), randomScenes.end(), 22), 0);
}

TEST(MenuManager, ArrivingRunsTheMenuDefaultBlocksOnceAndLeavesTheGaragesToTheGarage) {
    MenuHarness h;
    h.runtime.time().setTimeScale(0.0f);  // as a paused level left it
    h.arrive();
    EXPECT_EQ(h.runtime.time().timeScale(), 1.0f);
    const std::pair<const char*, int> ints[] = {
        {"gameLevels3", 1}, {"isWorld3", 5}, {"gameGraphic", 2}, {"gameController", 0}, {"gameLevels", 1},
        {"gameLevels2", 1}, {"isEffectEnable", 0}, {"showHands", 0}, {"gameResolution", 2}, {"isGameSetting", 5},
        {"TruckFuel", 5}};
    for (auto [key, value] : ints) EXPECT_EQ(h.store.getInt(key), value) << key;
    for (int n = 0; n <= 4; ++n) EXPECT_FLOAT_EQ(h.store.getFloat(profile::truckFuel(n)), 100.0f) << n;
    EXPECT_FLOAT_EQ(h.store.getFloat("gameSensitivity"), 0.45f);
    EXPECT_FALSE(h.store.has("PlayerMoney")) << "the garage's first-run block writes the money";
    EXPECT_FALSE(h.store.has("FirstRun"));
    // No money is stored yet, so the label shows the missing key as 0.
    EXPECT_EQ(h.get<Text>("/Canvas/Money").text(), "$0");
    EXPECT_TRUE(h.active("/Canvas/EarnMoneybtn"));

    // A player who changed a setting keeps it on the next arrival.
    h.store.setInt("gameGraphic", 3);
    // The first arrival wrote 2 here. If the default block ran again on the second, the 3 would be
    // lost.
    h.leave();
    h.arrive();
    EXPECT_EQ(h.store.getInt("gameGraphic"), 3);
}

TEST(MenuManager, ThePanelsOpenAndCloseByTheirOperations) {
    struct Case {
        // A pointer to the member function, so the four operations that take an open or close flag
        // share one loop.
        void (MenuManager::*toggle)(bool);
        const char* panel;
    };
    const Case cases[] = {{&MenuManager::OpenSettings, "/Canvas/SettingPanel"},
                          {&MenuManager::ShowJobsPanel, "/Canvas/JobPanel"},
                          {&MenuManager::ShowEarnMoney, "/Canvas/EarnMoney"},
                          {&MenuManager::ShowEarnMoneyPanel, "/Canvas/EarnMoneyPanel2"}};
    MenuHarness h;
    h.arrive();
    for (const Case& c : cases) {
        (h.menu().*c.toggle)(true);
        EXPECT_TRUE(h.active(c.panel)) << c.panel;
        (h.menu().*c.toggle)(false);
        EXPECT_FALSE(h.active(c.panel)) << c.panel;
    }
    // These two take no flag, so only opening is checked.
    h.menu().OpenFreeRoamPanel();
    h.menu().OpenCreditsPanel();
    EXPECT_TRUE(h.active("/Canvas/FreeRoamPanel"));
    EXPECT_TRUE(h.active("/Canvas/CreditsPanel"));
}

TEST(MenuManager, TheViewsSlideTheBarAwayShowTheirContainerAndBringTheBarAndOfferBack) {
    MenuHarness h;
    h.arrive();
    auto x = [&](const char* path) { return h.get<RectTransform>(path).anchoredX(); };
    auto y = [&](const char* path) { return h.get<RectTransform>(path).anchoredY(); };
    // The five parts of the bar move together, between y 50 when shown and -200 when away.
    const char* bar[] = {"/Canvas/LowerPanel", "/Canvas/GarageBtn", "/Canvas/trailerBtn", "/Canvas/CustomizeBtn",
                         "/Canvas/StartBtn"};

    // The offer button goes at once, but the container waits: still off at 0.2 s, on by 0.7 s,
    // when the slides have ended too.
    h.menu().ShowGarage(true);
    EXPECT_FALSE(h.active("/Canvas/EarnMoneybtn"));
    h.frames(0.2);
    EXPECT_FALSE(h.active("/Garage"));
    h.frames(0.5);
    EXPECT_TRUE(h.active("/Garage"));
    for (const char* b : bar) EXPECT_FLOAT_EQ(y(b), -200.0f) << b;
    EXPECT_FLOAT_EQ(y("/Canvas/TruckSelector"), 100.0f);
    EXPECT_FLOAT_EQ(x("/Canvas/TruckInfo"), -300.0f);

    // Closing runs in stages as well. The offer button is still hidden right after the call and is
    // back by 0.3 s; the container is off by 0.7 s.
    h.menu().ShowGarage(false);
    EXPECT_FALSE(h.active("/Canvas/EarnMoneybtn"));
    h.frames(0.3);
    EXPECT_TRUE(h.active("/Canvas/EarnMoneybtn")) << "back with the bar";
    h.frames(0.4);
    EXPECT_FALSE(h.active("/Garage"));
    for (const char* b : bar) EXPECT_FLOAT_EQ(y(b), 50.0f) << b;
    EXPECT_FLOAT_EQ(y("/Canvas/TruckSelector"), -200.0f);
    EXPECT_FLOAT_EQ(x("/Canvas/TruckInfo"), 400.0f);

    // The trailer view wipes across the screen and swaps the cameras.
    h.menu().showTrailer(true);
    // Read in the middle of the wipe, with the panel at 250. The trailer and its camera are
    // already on by then, before the panel has gone on to -3000 at about 1.05 s.
    h.frames(0.45);
    EXPECT_TRUE(h.active("/Canvas/TransitionPanel"));
    EXPECT_FLOAT_EQ(x("/Canvas/TransitionPanel"), 250.0f);
    EXPECT_TRUE(h.active("/Trailer"));
    EXPECT_TRUE(h.active("/TrailerCamera"));
    EXPECT_FALSE(h.active("/TruckCamera"));
    h.frames(0.6);
    EXPECT_FLOAT_EQ(x("/Canvas/TransitionPanel"), -3000.0f);
    EXPECT_FLOAT_EQ(y("/Canvas/TrailerSelector"), 100.0f);
    EXPECT_FLOAT_EQ(x("/Canvas/TrailerInfo"), -300.0f);
    h.menu().showTrailer(false);
    h.frames(1.0);
    EXPECT_FALSE(h.active("/Trailer"));
    EXPECT_FALSE(h.active("/TrailerCamera"));
    EXPECT_TRUE(h.active("/TruckCamera"));
    EXPECT_TRUE(h.active("/Canvas/EarnMoneybtn"));

    // Closing customization sends the wheel panel away, even one just slid in.
    h.menu().ShowCustomize(true);
    h.frames(0.7);
    EXPECT_TRUE(h.active("/Customize"));
    EXPECT_FLOAT_EQ(x("/Canvas/TunePanel"), 42.0f);
    EXPECT_FLOAT_EQ(y("/Canvas/TuneSelector"), 105.0f);
    h.menu().ShowWheelsCustomize(true);
    h.frames(0.4);
    EXPECT_FLOAT_EQ(x("/Canvas/WheelTunePanel"), 0.0f);
    h.menu().ShowWheelsCustomize(false);
    h.frames(0.1);
    // The wheel panel starts to slide in and the whole view closes with no frame between the two
    // calls. The close has to win, so the panel must end at 2500 and not at its open place, 0.
    h.menu().ShowWheelsCustomize(true);
    h.menu().ShowCustomize(false);
    h.frames(0.7);
    EXPECT_FLOAT_EQ(x("/Canvas/WheelTunePanel"), 2500.0f);
    EXPECT_FLOAT_EQ(x("/Canvas/TunePanel"), -300.0f);
    EXPECT_FLOAT_EQ(y("/Canvas/TuneSelector"), -320.0f);
    EXPECT_FALSE(h.active("/Customize"));
}

}  // namespace
}  // namespace bh::test
