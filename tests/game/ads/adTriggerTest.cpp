#include <string>

#include "game/ads/adTrigger.h"
#include "game/level/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "tests/game/ads/AdsHarness.h"

namespace bh::test {
namespace {

// An ad area on the road with the HUD's countdown text, the level controller and the ad objects.
constexpr const char* kRoad = R"({"name": "road", "objects": [
    {"name": "LevelSystems", "children": [
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "AdsManager", "components": [
            {"type": "MediantAdsManager", "fields": {"ProjectID": "1234567", "inGame": true}},
            {"type": "AdsManager"}]},
        {"name": "HUD", "children": [{"name": "AdText", "components": [{"type": "Text"}]}]}]},
    {"name": "AdArea", "transform": {"position": [0, 1, 50]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [10, 4, 4], "isTrigger": true}},
        {"type": "adTrigger", "fields": {"adText": "/LevelSystems/HUD/AdText"}}]}
]})";

struct Road : AdsHarness {
    GameObject* truck = nullptr;

    Road() {
        load(kRoad, 2);
        // The player's truck: a kinematic box moved by hand.
        GameObject& t = runtime.scene()->createObject("Truck");
        t.setTag("Player");
        t.transform().setPosition({0, 1, 0});
        t.addComponent<RigidBody>().setKinematic(true);
        t.addComponent<BoxCollider>(glm::vec3(2, 2, 6));
        truck = &t;
        frames(1.5);  // the interstitial is loaded
    }
    // Puts the truck into the area; returns the real time of the frame that noticed it.
    double driveIn() {
        truck->transform().setPosition({0, 1, 50});
        frames(kFrame);
        return now();
    }
    void driveOut() {
        truck->transform().setPosition({0, 1, 100});
        frames(kFrame);
    }
    // Runs until `at` real seconds since start. Each wait of the countdown starts in the frame
    // the last one ended, so the steps may come up to a frame late each: look a little after.
    void until(double at) { frames(at - now()); }

    Text& adText() { return get<Text>("/LevelSystems/HUD/AdText"); }
    bool counting() { return adText().gameObject().activeSelf(); }
    adTrigger& area() { return get<adTrigger>("/AdArea"); }
};

TEST(adTrigger, TheAreaFindsItsCollaboratorsByNameAndHidesTheCountdown) {
    Road h;
    EXPECT_EQ(h.area().ads, &h.get<AdsManager>("/LevelSystems/AdsManager"));
    EXPECT_EQ(h.area().manager, &h.get<GameManager>("/LevelSystems/GameManager"));
    EXPECT_FALSE(h.counting());
}

TEST(adTrigger, DrivingInCountsDownThenShowsAnInterstitialAndLoadsTheNextFiveSecondsLater) {
    Road h;
    const double t0 = h.driveIn();
    EXPECT_TRUE(h.area().isTriggered);
    h.until(t0 + 0.8);
    EXPECT_FALSE(h.counting());
    for (int n = 3; n >= 1; --n) {
        h.until(t0 + 4 - n + 0.25);
        SCOPED_TRACE(n);
        EXPECT_TRUE(h.counting());
        EXPECT_EQ(h.adText().text(), "Ad coming in " + std::to_string(n));
        EXPECT_FALSE(h.ads.isShowing());
    }
    h.until(t0 + 4.25);
    EXPECT_FALSE(h.counting());
    EXPECT_TRUE(h.ads.isShowing());
    EXPECT_FALSE(h.ads.isReady(kInterstitial));  // the shown ad is used up
    h.until(t0 + 8.8);
    EXPECT_FALSE(h.ads.isReady(kInterstitial));
    h.until(t0 + 10);  // asked for at about 9 s, loaded half a second later
    EXPECT_TRUE(h.ads.isReady(kInterstitial));
}

TEST(adTrigger, DrivingThroughTwiceCountsDownOnce) {
    Road h;
    const double t0 = h.driveIn();
    h.driveOut();
    h.until(t0 + 1.5);
    h.driveIn();  // during the countdown
    h.driveOut();
    h.until(t0 + 10);
    h.driveIn();  // after it
    h.until(t0 + 12);
    EXPECT_FALSE(h.counting());
    EXPECT_EQ(h.logCountStartingWith("Error showing Ad Unit "), 0);
    // One show used the interstitial up and one load brought it back: a second show would
    // have left it empty.
    EXPECT_TRUE(h.ads.isReady(kInterstitial));
    EXPECT_TRUE(h.ads.isShowing());
}

TEST(adTrigger, PausingTheGameDoesNotHoldTheCountdownBack) {
    Road h;
    const double t0 = h.driveIn();
    h.until(t0 + 1.5);
    h.get<GameManager>("/LevelSystems/GameManager").PauseGame();
    ASSERT_EQ(h.runtime.time().timeScale(), 0.0f);
    h.until(t0 + 2.25);
    EXPECT_EQ(h.adText().text(), "Ad coming in 2");
    h.until(t0 + 4.25);
    EXPECT_TRUE(h.ads.isShowing());
}

TEST(adTrigger, OnlyThePlayersTruckStartsTheCountdown) {
    Road h;
    for (const char* tag : {"AI", "Trailer"}) h.area().onTriggerEnter(Contact{h.truck, tag});
    h.frames(5.0);
    EXPECT_FALSE(h.area().isTriggered);
    EXPECT_FALSE(h.ads.isShowing());
}

}  // namespace
}  // namespace bh::test
