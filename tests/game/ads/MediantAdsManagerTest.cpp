/*
 * Checks how the rewarded, interstitial and banner ads behave in a menu scene, from the start of
 * the service to the payment of a reward. A test sets up an ad simulation, builds the harness with
 * it, loads the JSON scene and steps frames, because initialising and loading take simulated time.
 * It then shows an ad, plays it to its end, and compares the log, the service's state and the
 * rewards noted by two fake receivers. The state that carries over between ads is the manager's
 * RewaredAdID, which chooses the receiver and goes back to 0 after a completed rewarded ad.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/ads/GarageRewardReceiver.h"
#include "game/ads/MenuRewardReceiver.h"
#include "platform/services/Settings.h"
#include "tests/game/ads/AdsHarness.h"

namespace bh::test {
namespace {

// Stand-ins for the menu and the garage: they note which reward reached them.
class FakeMenu final : public MenuRewardReceiver {
public:
    // The strings pushed by both fakes are the labels the tests compare with, so renaming one
    // means changing the expected values too.
    void FreeAdReward() override { paid.push_back("money"); }
    std::vector<std::string> paid;
};

class FakeGarage final : public GarageRewardReceiver {
public:
    void BuyPaintFree() override { paid.push_back("paint"); }
    void BuyWheelFree() override { paid.push_back("wheel"); }
    void BuyRimFree() override { paid.push_back("rim"); }
    std::vector<std::string> paid;
};

// The menu scene's ad objects, the receivers referred to by path like the real ones.
constexpr const char* kMenu = R"({"name": "menu", "objects": [
    {"name": "MenuManager", "components": [{"type": "FakeMenu"}]},
    {"name": "GarageManager", "components": [{"type": "FakeGarage"}]},
    {"name": "AdsManager", "components": [
        {"type": "MediantAdsManager", "fields": {"ProjectID": "1234567", "manager": "/MenuManager",
                                                 "garage": "/GarageManager"}},
        {"type": "AdsManager"}]}
]})";

struct Menu : AdsHarness {
    explicit Menu(const AdSimulation& s = quickAds()) : AdsHarness(s) {
        // The scene text names its components by these strings, so both types are registered
        // before any load.
        registry.add<FakeMenu>("FakeMenu");
        registry.add<FakeGarage>("FakeGarage");
    }
    // Tests that must act or change something before the ads are ready call load() themselves
    // instead.
    void open() {
        load(kMenu);
        frames(1.5);  // started, both ads and the banner loaded
    }
    // What both receivers were paid, in no particular order.
    std::vector<std::string> paid() {
        // Works on a copy, so the fakes keep their records. Nothing clears those, so a later call
        // returns everything paid since the scene was loaded. The result is sorted, and an
        // expected list with several entries must be sorted as well.
        std::vector<std::string> all = get<FakeMenu>("/MenuManager").paid;
        for (const std::string& p : get<FakeGarage>("/GarageManager").paid) all.push_back(p);
        std::sort(all.begin(), all.end());
        return all;
    }
};

const std::string kCompleted = "Mediant Ads Rewarded Ad Completed";

// Changes the first occurrence only. If `from` does not occur, find() gives npos and replace()
// throws std::out_of_range, so a test whose pattern no longer matches the scene fails instead of
// running on the unchanged text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(MediantAdsManager, ASceneLoadInitialisesTheServiceLoadsBothAdsAndShowsTheBannerAtTheTopCentre) {
    Menu h;
    h.open();
    EXPECT_EQ(h.logCount("Mediant Ads initialization complete."), 1);
    EXPECT_TRUE(h.ads.isInitialized());
    EXPECT_FALSE(h.ads.testMode());
    EXPECT_TRUE(h.ads.isReady(kRewarded));
    EXPECT_TRUE(h.ads.isReady(kInterstitial));
    EXPECT_EQ(h.ads.bannerPosition(), BannerPosition::TopCenter);
    EXPECT_TRUE(h.ads.isBannerVisible());
    // 0 is the selector value that pays the menu's money.
    EXPECT_EQ(h.manager().RewaredAdID, 0);
}

TEST(MediantAdsManager, TheBannerWaitsHalfASecondOfGameTime) {
    Menu h;
    h.load(kMenu);
    h.runtime.time().setTimeScale(0.0f);  // paused from the first frame
    h.frames(3.0);
    EXPECT_TRUE(h.ads.isReady(kBanner));  // loading runs on real time
    EXPECT_FALSE(h.ads.isBannerVisible());
    h.runtime.time().setTimeScale(1.0f);
    // 0.4 s of running game time is still short of the half second; the next 0.2 s bring it to 0.6
    // s and past it. The 3 s spent paused count for nothing.
    h.frames(0.4);
    EXPECT_FALSE(h.ads.isBannerVisible());
    h.frames(0.2);
    EXPECT_TRUE(h.ads.isBannerVisible());
}

TEST(MediantAdsManager, WithoutItsOwnIdentifierTheManagerUsesTheSettings) {
    Menu h;
    Settings settings;
    settings.adGameId = "7654321";
    settings.adTestMode = true;
    h.runtime.services().provide(settings);
    // The pattern takes the comma and space along with the field, so what remains is valid JSON.
    // The settings are provided before this load so that the manager can find them when it starts.
    h.load(replaced(kMenu, R"("ProjectID": "1234567", )", ""));
    h.frames(1.0);
    EXPECT_EQ(h.manager().ProjectID, "7654321");
    EXPECT_TRUE(h.ads.testMode());
    EXPECT_EQ(h.logCount("Mediant Ads initialization complete."), 1);
    // `settings` is declared after `h` and therefore destroyed first; withdrawing it here takes it
    // out of the services while both still exist.
    h.runtime.services().withdraw<Settings>();
}

struct FailureCase {
    const char* what;
    std::function<void(AdSimulation&)> simulate;
    std::function<void(Menu&)> act;  // after the scene has loaded and settled
    std::vector<std::string> lines;  // each logged once, followed by the service's explanation
};

// A failed start yields four lines without any show, as each of the three loads fails too. Without
// an interstitial to fill, the load and the later show each log their own error. In the last case
// loading works and only playing fails.
TEST(MediantAdsManager, EveryFailureIsLoggedWithItsPlacementKindAndMessageAndPaysNothing) {
    const FailureCase cases[] = {
        {"the service cannot start",
         [](AdSimulation& s) { s.initFailure = true; },
         [](Menu&) {},
         {"Mediant Ads Initialization Failed: InternalError - ",
          "Error loading Ad Unit Rewarded_Android: NotInitialized - ",
          "Error loading Ad Unit Interstitial_Android: NotInitialized - ",
          "Error loading Ad Unit Banner_Android: NotInitialized - "}},
        {"no interstitial to show",
         [](AdSimulation& s) { s.interstitialFillRate = 0.0f; },
         [](Menu& h) { h.manager().ShowInterstitialAD(); },
         {"Error loading Ad Unit Interstitial_Android: NoFill - ",
          "Error showing Ad Unit Interstitial_Android: NotReady - "}},
        {"the rewarded ad cannot be played",
         [](AdSimulation& s) { s.showFailure = true; },
         [](Menu& h) { h.manager().ShowRewardedAd(); },
         {"Error showing Ad Unit Rewarded_Android: VideoPlayerError - "}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh settings, changed before the harness is built, since open()
        // already runs the initialisation and the loads they affect.
        AdSimulation s = quickAds();
        c.simulate(s);
        Menu h(s);
        h.open();
        c.act(h);
        h.frames(1.0);
        for (const std::string& line : c.lines) EXPECT_EQ(h.logCountStartingWith(line), 1) << line;
        EXPECT_EQ(h.logCount(kCompleted), 0);
        EXPECT_TRUE(h.paid().empty());
    }
}

TEST(MediantAdsManager, AShowAskedForWhileTheServiceStartsIsOnlyLogged) {
    Menu h;
    h.load(kMenu);
    // Called without open(), whose 1.5 s of frames would have let the service finish starting.
    h.manager().ShowRewardedAd();
    h.frames(1.5);
    EXPECT_EQ(h.logCountStartingWith("Error showing Ad Unit Rewarded_Android: NotInitialized - "), 1);
    EXPECT_TRUE(h.ads.isReady(kRewarded));  // the load asked for at creation still arrives
}

struct CompletionCase {
    const char* what;
    bool rewarded;
    AdShowCompletion state;  // how a rewarded ad ends; an interstitial always completes
    bool pays;
};

TEST(MediantAdsManager, OnlyARewardedAdWatchedToTheEndPaysAndAsksForTheNextOne) {
    const CompletionCase cases[] = {
        {"a completed interstitial", false, AdShowCompletion::Completed, false},
        {"a skipped rewarded ad", true, AdShowCompletion::Skipped, false},
        {"a rewarded ad with an unknown end", true, AdShowCompletion::Unknown, false},
        {"a rewarded ad watched to the end", true, AdShowCompletion::Completed, true},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.what);
        AdSimulation s = quickAds();
        s.rewardedCompletion = c.state;
        Menu h(s);
        h.open();
        // These shows go through the facade, while the selector test below calls the manager
        // directly.
        if (c.rewarded) h.facade().ShowRewardAD();
        else h.facade().ShowInterstitialAD();
        h.watchToTheEnd();
        h.frames(1.0);
        EXPECT_EQ(h.logCount(kCompleted), c.pays ? 1 : 0);
        EXPECT_EQ(h.paid(), c.pays ? std::vector<std::string>{"money"} : std::vector<std::string>{});
        // A shown ad is used up; only a paying completion loads the next rewarded ad.
        EXPECT_EQ(h.ads.isReady(kRewarded), !c.rewarded || c.pays);
    }
}

struct MenuRewardCase {
    int id;
    const char* reward;
};

TEST(MediantAdsManager, InTheMenuTheSelectorPicksTheRewardAndIsResetAfterwards) {
    // 1 to 3 each pick a garage offer; 0 and values outside that range, here 7 and -1, fall back
    // to the money.
    const MenuRewardCase cases[] = {{1, "paint"}, {2, "wheel"}, {3, "rim"}, {0, "money"}, {7, "money"}, {-1, "money"}};
    for (const MenuRewardCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A new harness for each case, because the receivers' records only grow.
        Menu h;
        h.open();
        h.manager().RewaredAdID = c.id;
        h.manager().ShowRewardedAd();
        h.watchToTheEnd();
        EXPECT_EQ(h.paid(), std::vector<std::string>{c.reward});
        EXPECT_EQ(h.manager().RewaredAdID, 0);

        // The next completed ad, with the selector back at 0, pays the money.
        h.frames(1.0);
        // The second of frames before this gives the ad requested by the paid completion time to
        // load.
        h.manager().ShowRewardedAd();
        h.watchToTheEnd();
        std::vector<std::string> both{c.reward, "money"};
        // Matches the order of paid(): for id 3, {"rim", "money"} becomes {"money", "rim"}.
        std::sort(both.begin(), both.end());
        EXPECT_EQ(h.paid(), both);
    }
}

TEST(MediantAdsManager, ASkippedCustomizationAdKeepsTheSelectorForTheNextCompletedAd) {
    AdSimulation s = quickAds();
    s.rewardedCompletion = AdShowCompletion::Skipped;
    Menu h(s);
    h.open();
    h.manager().RewaredAdID = 1;  // the garage's paint offer
    h.manager().ShowRewardedAd();
    h.watchToTheEnd();
    EXPECT_TRUE(h.paid().empty());
    EXPECT_EQ(h.manager().RewaredAdID, 1);

    // The earn-money offer, watched to the end, pays the paint instead.
    h.ads.simulation().rewardedCompletion = AdShowCompletion::Completed;
    // A skipped ad does not load its successor, so the test has to ask for one and wait before it
    // can show again.
    h.facade().RequestRewardAD();
    h.frames(1.0);
    h.facade().ShowRewardAD();
    h.watchToTheEnd();
    EXPECT_EQ(h.paid(), std::vector<std::string>{"paint"});
    EXPECT_EQ(h.manager().RewaredAdID, 0);
}

TEST(MediantAdsManager, AMissingReceiverIsLoggedAndStillResetsTheSelector) {
    Menu h;
    // Only the manager's reference becomes null. The GarageManager object stays in the scene, so
    // paid() can still read its record.
    h.load(replaced(kMenu, R"("garage": "/GarageManager")", R"("garage": null)"));
    h.frames(1.5);
    h.manager().RewaredAdID = 2;
    h.manager().ShowRewardedAd();
    h.watchToTheEnd();
    EXPECT_EQ(h.logCount("MediantAdsManager at /AdsManager: no garage to pay reward 2 to"), 1);
    EXPECT_TRUE(h.paid().empty());
    // The reset does not depend on a payment, so the unpaid selection does not carry over to the
    // next ad.
    EXPECT_EQ(h.manager().RewaredAdID, 0);
}

}  // namespace
}  // namespace bh::test
