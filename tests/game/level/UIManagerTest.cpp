/*
 * Drives a level's UIManager frame by frame and checks what the HUD objects show at chosen
 * moments. The timed tests note a start time t0 just before the call or wait under test, and
 * runUntil steps on until a given span since t0 has passed, so the steps of one test share one
 * clock. The result screen tests first let the ads load through readyForResult, then read the
 * three counters through labels and asNumber. Moments are picked in pairs around a change, one
 * shortly before it and one shortly after, so a changed delay in UIManager fails here.
 */
#include <string>

#include "game/level/UIManager.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/SFXManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardLight.h"
#include "tests/game/level/ControllerHarness.h"

namespace bh::test {
namespace {

// Steps frames of `dt` real seconds until `seconds` have passed since `from`.
void runUntil(ControllerHarness& h, double from, double seconds, double dt = 0.01) {
    while (h.now() - from < seconds - 1e-9) h.frame(dt);
}

// Holds copies of the three texts, so a snapshot keeps its values when later frames change the
// counters.
struct Labels {
    std::string reward, bonus, total;
};
// The braces fill Labels in member order, so the paths must stay in the order reward, bonus,
// total.
Labels labels(ControllerHarness& h) {
    return {h.get<Text>("/HUD/Result/RewardText").text(), h.get<Text>("/HUD/Result/BonusText").text(),
            h.get<Text>("/HUD/Result/TotalText").text()};
}
// A counter reads as dollars ("$1250"); anything else is -1.
int asNumber(const std::string& s) { return s.size() < 2 || s[0] != '$' ? -1 : std::stoi(s.substr(1)); }

// The result screen after the ads have loaded, so its interstitial has something to show.
void readyForResult(ControllerHarness& h) {
    h.start();
    h.runFor(0.5);
    // A failed ASSERT leaves only this helper: the calling test carries on with the failure
    // recorded.
    ASSERT_FALSE(h.ads.isShowing());
}

TEST(UIManager, TheResultScreenCountsRewardBonusAndTotalOneAfterTheOther) {
    ControllerHarness h;
    readyForResult(h);
    const std::string rewardSound = h.get<SFXManager>("/SFXManager").RewardSfx;
    // Sounds played while the level started are dropped, so the play counts below begin at zero.
    h.backend.clearRecord();
    const double t0 = h.now();
    h.ui().LevelCompleted(1000, 250);
    // The sum, 1000 + 250, is set within the call, before a frame has run and before any counter
    // shows it.
    EXPECT_EQ(h.ui().total, 1250);

    // The reward count starts after 0.45 s and is under way at 0.8 s. An empty label reads as -1,
    // so "greater than 0" also demands that a dollar text is there.
    runUntil(h, t0, 0.45);
    EXPECT_EQ(labels(h).reward, "");
    EXPECT_EQ(h.backend.countPlays(rewardSound), 0);
    runUntil(h, t0, 0.8);
    EXPECT_GT(asNumber(labels(h).reward), 0);
    EXPECT_LT(asNumber(labels(h).reward), 1000);
    EXPECT_EQ(h.backend.countPlays(rewardSound), 1);

    // A narrow gap between two counts: the reward has reached its end value and the bonus has not
    // written its first text.
    runUntil(h, t0, 1.035);
    EXPECT_EQ(labels(h).reward, "$1000");
    EXPECT_EQ(labels(h).bonus, "");
    runUntil(h, t0, 1.3);
    EXPECT_GT(asNumber(labels(h).bonus), 0);
    EXPECT_LT(asNumber(labels(h).bonus), 250);
    EXPECT_EQ(h.backend.countPlays(rewardSound), 2);

    // The second gap, before the total starts. The continue button and the interstitial must still
    // be held back here.
    runUntil(h, t0, 1.57);
    EXPECT_EQ(labels(h).bonus, "$250");
    EXPECT_EQ(labels(h).total, "");
    EXPECT_FALSE(h.object("/HUD/Result/Continue").activeSelf());
    EXPECT_FALSE(h.ads.isShowing());

    // The continue button and the interstitial come as the third count starts.
    runUntil(h, t0, 1.65);
    EXPECT_TRUE(h.object("/HUD/Result/Continue").activeSelf());
    EXPECT_TRUE(h.ads.isShowing());
    EXPECT_EQ(h.backend.countPlays(rewardSound), 3);
    // An empty label reads as -1 and meets this too, so the line only says that the total has not
    // reached its end yet.
    EXPECT_LT(asNumber(labels(h).total), 1250);

    runUntil(h, t0, 2.2);
    EXPECT_EQ(labels(h).total, "$1250");
    EXPECT_FLOAT_EQ(h.ui().totalCount(), 1250.0f);
}

TEST(UIManager, ASkippedParkingCountsTheBonusToZeroAndTheTotalToTheReward) {
    ControllerHarness h;
    readyForResult(h);
    h.ui().LevelCompleted(1000, 0);
    h.runFor(2.5);
    EXPECT_EQ(labels(h).reward, "$1000");
    // A bonus of 0 still gets its count and ends as "$0"; the label is not left empty.
    EXPECT_EQ(labels(h).bonus, "$0");
    EXPECT_EQ(labels(h).total, "$1000");
}

TEST(UIManager, TheCountsRunOnWhileTheGameIsPaused) {
    ControllerHarness h;
    readyForResult(h);
    // Paused before the counts begin, so their waits as well as their steps have to run on real
    // time.
    h.gm().PauseGame();
    h.ui().LevelCompleted(800, 200);
    h.runFor(2.5);
    EXPECT_EQ(labels(h).total, "$1000");
    EXPECT_TRUE(h.object("/HUD/Result/Continue").activeSelf());
}

TEST(UIManager, TheDoubleRewardPaysTheTotalOnceMoreOnlyOnceAndHidesTheOffer) {
    ControllerHarness h;
    readyForResult(h);
    h.ui().LevelCompleted(1000, 250);
    h.runFor(2.5);
    // Set after the counts are over, so the balance before the call is known: 5000 + 1250 gives
    // 6250.
    h.store.setInt(profile::PlayerMoney, 5000);
    const std::string rewardSound = h.get<SFXManager>("/SFXManager").RewardSfx;
    h.backend.clearRecord();

    h.ui().DoubleReward();
    // The money and the hidden offer are checked with no frame in between; only the label needs
    // time to count up to 2 x 1250.
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 6250);
    EXPECT_FALSE(h.object("/HUD/Result/DoubleReward").activeSelf());
    EXPECT_EQ(h.backend.countPlays(rewardSound), 1);
    h.runFor(0.2);
    EXPECT_GT(asNumber(labels(h).total), 0);
    EXPECT_LT(asNumber(labels(h).total), 2500);
    h.runFor(0.4);
    EXPECT_EQ(labels(h).total, "$2500");

    // The second call must change neither balance nor label: another payment would give 7500.
    h.ui().DoubleReward();
    h.runFor(0.6);
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 6250);
    EXPECT_EQ(labels(h).total, "$2500");
}

TEST(UIManager, ADoubleRewardBeforeTheCountingEndsIsNotCountedOver) {
    ControllerHarness h;
    readyForResult(h);
    h.ui().LevelCompleted(1000, 250);
    // At 0.8 s the reward is still counting, with bonus and total to come. Running on to 2.8 s
    // passes the 2.2 s by which the plain total would have ended, so a leftover count would
    // overwrite "$2500" with "$1250".
    h.runFor(0.8);
    h.ui().DoubleReward();
    h.runFor(2.0);
    EXPECT_EQ(labels(h).total, "$2500");
}

// ---- Timed messages ----------------------------------------------------------------------

TEST(UIManager, TheStartMessageComesAndGoesOnRealTimeEvenWhilePaused) {
    ControllerHarness h;
    h.start();
    const double t0 = h.now();
    GameObject& message = h.object("/HUD/StartText");
    runUntil(h, t0, 1.0, 0.02);
    // Paused before the message is due, so its delay, growth, shrinking and removal all have to
    // ignore the game's time scale.
    h.gm().PauseGame();

    runUntil(h, t0, 4.9, 0.02);
    EXPECT_FALSE(message.activeSelf());
    runUntil(h, t0, 5.05, 0.02);
    EXPECT_TRUE(message.activeSelf());
    runUntil(h, t0, 5.4, 0.02);
    EXPECT_EQ(message.transform().localScale(), glm::vec3(1.0f));
    runUntil(h, t0, 14.1, 0.02);
    EXPECT_LT(message.transform().localScale().x, 1.0f);
    runUntil(h, t0, 14.4, 0.02);
    EXPECT_EQ(message.transform().localScale(), glm::vec3(0.0f));
    // Shrinking and switching off are separate steps: at scale zero the object is still active,
    // and it goes off by 15.1 s.
    EXPECT_TRUE(message.activeSelf());
    runUntil(h, t0, 15.1, 0.02);
    EXPECT_FALSE(message.activeSelf());
}

TEST(UIManager, TheTutorialLevelHasNoStartMessageButItsOwnPrompt) {
    ControllerHarness h;
    nlohmann::json scene = levelSystemsScene();
    // The flag goes into the scene data so that it is already set when the level starts.
    setField(scene, "UIManager", "UIManager", "isTutorial", true);
    h.start(scene);
    GameObject& message = h.object("/HUD/StartText");
    GameObject& arrow = h.object("/HUD/DirArrow");
    h.runFor(16.0);
    EXPECT_FALSE(message.activeSelf());

    const double t0 = h.now();
    h.ui().showTutorial();
    // The prompt reuses the start message object. It comes about 2.5 s after the call together
    // with the arrow, and the arrow goes first: it is off at 11.55 s while the message stays until
    // after that.
    runUntil(h, t0, 2.45, 0.02);
    EXPECT_FALSE(message.activeSelf());
    runUntil(h, t0, 2.55, 0.02);
    EXPECT_TRUE(message.activeSelf());
    EXPECT_TRUE(arrow.activeSelf());
    runUntil(h, t0, 3.0, 0.02);
    EXPECT_EQ(message.transform().localScale(), glm::vec3(1.0f));
    runUntil(h, t0, 11.55, 0.02);
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_TRUE(message.activeSelf());
    runUntil(h, t0, 12.55, 0.02);
    EXPECT_FALSE(message.activeSelf());
}

TEST(UIManager, TheDestinationMessageShowsAfterOneSecondForSixSeconds) {
    ControllerHarness h;
    h.start();
    GameObject& message = h.object("/HUD/DestinationText");
    const double t0 = h.now();
    h.ui().OnDestinationText();
    runUntil(h, t0, 0.95, 0.02);
    EXPECT_FALSE(message.activeSelf());
    runUntil(h, t0, 1.05, 0.02);
    EXPECT_TRUE(message.activeSelf());
    runUntil(h, t0, 1.4, 0.02);
    EXPECT_EQ(message.transform().localScale(), glm::vec3(1.0f));
    // The message has shrunk to nothing by 7.4 s and is switched off by 8.05 s.
    runUntil(h, t0, 7.4, 0.02);
    EXPECT_EQ(message.transform().localScale(), glm::vec3(0.0f));
    runUntil(h, t0, 8.05, 0.02);
    EXPECT_FALSE(message.activeSelf());
}

// ---- Driving HUD ---------------------------------------------------------------------------

TEST(UIManager, TheHazardButtonFlipsTheHazardLight) {
    ControllerHarness h;
    h.start();
    DashboardLight& hazard = h.get<DashboardLight>("/Dashboard/Hazard");
    // The light starts off, so the first press turns it on. Light and isRunning must agree right
    // after each call, without a frame.
    const bool expected[] = {true, false, true, false};
    for (bool on : expected) {
        h.ui().RunHazardGUILights();
        EXPECT_EQ(hazard.isOn(), on);
        EXPECT_EQ(h.ui().isRunning, on);
    }
}

TEST(UIManager, TheMirrorButtonHidesAndShowsAllFiveMirrorViews) {
    ControllerHarness h;
    h.start();
    // The views start visible, so the first press hides them; the third shows that the toggle
    // still works after a full round.
    for (bool shown : {false, true, false}) {
        h.ui().SideMirrorsToggle();
        EXPECT_EQ(h.ui().isSideMirrorActive, shown);
        for (int i = 0; i < 5; ++i) {
            const std::string path = "/Mirrors/View" + std::to_string(i);
            EXPECT_EQ(h.object(path.c_str()).activeSelf(), shown) << path;
        }
    }
}

TEST(UIManager, TheEngineButtonIsTintedByTheEngineState) {
    ControllerHarness h;
    h.start();
    Image& button = h.get<Image>("/HUD/EngineButton");
    h.ui().StartEngine();
    EXPECT_EQ(button.color(), kEngineOn);
    h.ui().StopEngine();
    EXPECT_EQ(button.color(), kEngineOff);
}

TEST(UIManager, TheOutOfFuelPanelAndTheInterstitialShowOnRequest) {
    ControllerHarness h;
    // The interstitial needs loaded ads, hence the wait. The panel is on when its call returns,
    // while the ad is given one frame.
    readyForResult(h);
    h.ui().ShowOof();
    EXPECT_TRUE(h.object("/HUD/OutOfFuel").activeSelf());
    h.ui().showAd();
    h.frame();
    EXPECT_TRUE(h.ads.isShowing());
}

}  // namespace
}  // namespace bh::test
