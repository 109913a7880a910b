/*
 * Drives a simulated ad service frame by frame and checks what it tells its listeners and what it
 * puts on screen. A typical test starts the service with chosen settings, then initialises, loads,
 * shows and closes in that order, running frames between the steps because answers arrive on a
 * later frame. The listener turns each notification into a line, and the lines are compared in
 * order. Presses go through the scene's event system, so the counter on the game's full-screen
 * button tells whether an ad let one through.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/services/AdInitializationListener.h"
#include "platform/services/AdLoadListener.h"
#include "platform/services/AdService.h"
#include "platform/services/AdShowListener.h"
#include "platform/services/AdLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh::test {
namespace {

// Held as std::string so that the expected lines can be put together with +.
const std::string kInterstitial(kInterstitialPlacement);
const std::string kRewarded(kRewardedPlacement);
const std::string kBanner(kBannerPlacement);

// Everything the service said, one line per notification, in order.
class Heard final : public AdInitializationListener, public AdLoadListener, public AdShowListener {
public:
    void onInitializationComplete() override { lines.push_back("init complete"); }
    // The message text is dropped here and in the other failure calls, so the comparisons depend
    // on the kind of error and not on its wording.
    void onInitializationFailed(AdInitializationError e, const std::string&) override {
        lines.push_back("init failed " + std::string(name(e)));
    }
    void onAdLoaded(const std::string& p) override { lines.push_back("loaded " + p); }
    void onAdLoadFailed(const std::string& p, AdLoadError e, const std::string&) override {
        lines.push_back("load failed " + p + " " + std::string(name(e)));
    }
    void onShowStart(const std::string& p) override { lines.push_back("start " + p); }
    void onShowClick(const std::string& p) override { lines.push_back("click " + p); }
    void onShowComplete(const std::string& p, AdShowCompletion c) override {
        lines.push_back("complete " + p + " " + std::string(name(c)));
    }
    void onShowFailed(const std::string& p, AdShowError e, const std::string&) override {
        lines.push_back("show failed " + p + " " + std::string(name(e)));
    }
    std::vector<std::string> lines;
};

// At the fixture's 0.25 s a frame, loading takes 4 frames and the close countdown 20. The fixed
// seed makes the fill draws repeat from run to run.
AdSimulation quickAds() {
    AdSimulation s;
    s.loadLatencySeconds = 1.0f;
    s.closeCountdownSeconds = 5.0f;
    s.seed = 7;
    return s;
}

// A level-like scene: the game's canvas (960×540 pixels) with a button over the whole screen,
// and an event system. Frames are 0.25 s of real time.
class Ads : public ::testing::Test {
public:
    // Public: the cases of the tables below set the fixture up through it.
    Ads() {
        canvas.setScreenSize(960.0f, 540.0f);
        auto& rt = gameButtonObject.addComponent<RectTransform>();
        // Anchors in opposite corners with no extra size stretch the button over the whole canvas,
        // so a press that an ad fails to take would land on it.
        rt.setAnchors({0, 0}, {1, 1});
        rt.setSizeDelta({0, 0});
        gameButtonObject.addComponent<Image>();
        gameButton.onClick().add([this] { ++gamePresses; });
    }

    void start(const AdSimulation& simulation = quickAds()) {
        // The old service goes before the new one is made. Assigning directly would construct the
        // second while the first was still attached to the same runtime.
        ads.reset();
        heard.lines.clear();
        ads = std::make_unique<AdService>(runtime, simulation);
    }
    void frames(double seconds) {
        // Rounds up to whole frames: 1.0 s runs 4, 1.1 s runs 5, and zero or less runs none. The
        // small margin keeps a rounding error in the argument from adding a frame.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            clock.advance(kFrame);
            runtime.frame();
        }
    }
    void initialize() {
        ads->initialize("0000000", true, &heard);
        // One frame more than the latency, so the answer has arrived on return: 1.25 s, or 5
        // frames, with the quick settings.
        frames(ads->simulation().loadLatencySeconds + kFrame);
    }
    void loaded(const std::string& placement) {
        ads->load(placement, &heard);
        frames(ads->simulation().loadLatencySeconds + kFrame);
        // On failure this leaves only the helper and the calling test runs on, so later failures
        // in the same test may stem from here.
        ASSERT_TRUE(ads->isReady(placement)) << placement;
        // Clears the lines of loading, so a test's expected list can begin with the show.
        heard.lines.clear();
    }
    // A finger down and up over the middle of a button, through the scene's event system.
    void press(const Button& button) {
        const Canvas* c = Canvas::of(button.gameObject());
        // Pointer events are given in screen pixels, so the button's centre is converted from
        // canvas units first.
        const glm::vec2 at = c->canvasToScreen(button.gameObject().getComponent<RectTransform>()->canvasRect().center());
        // Looked up in the runtime's current scene, not taken from the fixture, so that presses
        // still work after a change of scene. That scene must have an event system.
        EventSystem* system = EventSystem::find(*runtime.scene());
        system->pointerDown(1, at);
        system->pointerUp(1, at);
    }
    bool heardLine(const std::string& line) const {
        return std::find(heard.lines.begin(), heard.lines.end(), line) != heard.lines.end();
    }

    // A power of two, so frame times add up exactly in floating point.
    static constexpr double kFrame = 0.25;
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("Level");
    GameObject& canvasObject = scene.createObject("HUD");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    GameObject& gameButtonObject = scene.createObject("Steer", &canvasObject);
    Button& gameButton = gameButtonObject.addComponent<Button>();
    EventSystem& events = scene.createObject("EventSystem").addComponent<EventSystem>();
    int gamePresses = 0;
    Heard heard;
    // Declared last and so destroyed first, while the runtime and the listener it was given still
    // exist. It is null until start() is called.
    std::unique_ptr<AdService> ads;
};

TEST_F(Ads, StartingAndLoadingTakeTheLatencyAndAnswerOnALaterFrame) {
    for (const float latency : {0.0f, 1.0f, 2.5f}) {
        SCOPED_TRACE(latency);
        AdSimulation s = quickAds();
        s.loadLatencySeconds = latency;
        start(s);
        // As the game's ad manager does when its scene is made: initialise, then load at once.
        ads->initialize("0000000", true, &heard);
        ads->load(kRewarded, &heard);
        ads->load(kInterstitial, &heard);
        EXPECT_TRUE(heard.lines.empty()) << "never from inside the call";

        double waited = 0;
        while (heard.lines.empty() && waited < 10) {
            frames(kFrame);
            waited += kFrame;
        }
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"init complete"}));
        EXPECT_GE(waited, latency);
        // The answer falls in the first frame at or after the latency. With no latency it still
        // takes one frame: waited is then 0.25, which the small margin guards against rounding.
        EXPECT_LT(waited, latency + kFrame + 1e-9);
        EXPECT_TRUE(ads->isInitialized());
        EXPECT_FALSE(ads->isReady(kRewarded));

        // The loads asked for during start-up begin once it is done.
        frames(latency - kFrame);
        EXPECT_FALSE(ads->isReady(kRewarded));
        frames(kFrame);
        // Both loads finish in the same frame, in the order they were asked for; had they run one
        // after the other, the second would need a further latency.
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"init complete", "loaded " + kRewarded, "loaded " + kInterstitial}));
        EXPECT_TRUE(ads->isReady(kRewarded));
        EXPECT_TRUE(ads->isReady(kInterstitial));
        EXPECT_FALSE(ads->isReady(kBanner));
    }
}

TEST_F(Ads, TheFillRateDecidesBetweenAnAdAndNoFillTheSameWayForTheSameSeed) {
    // Load, show and close an interstitial over and over; record which loads found an ad.
    auto fills = [this](float rate, std::uint64_t seed) {
        AdSimulation s = quickAds();
        s.interstitialFillRate = rate;
        // With neither latency nor countdown, one round of load, show and close takes three
        // frames.
        s.loadLatencySeconds = 0.0f;
        s.closeCountdownSeconds = 0.0f;
        s.seed = seed;
        start(s);
        initialize();
        std::vector<bool> out;
        for (int i = 0; i < 40; ++i) {
            heard.lines.clear();
            ads->load(kInterstitial, &heard);
            frames(kFrame);
            out.push_back(ads->isReady(kInterstitial));
            EXPECT_EQ(heard.lines.at(0), out.back() ? "loaded " + kInterstitial : "load failed " + kInterstitial + " NoFill");
            // An ad that was found has to be shown and closed before the next round, or isReady
            // would still report the old one.
            if (out.back()) {
                ads->show(kInterstitial, &heard);
                frames(kFrame);
                ads->overlayCloseButton()->click();
                frames(kFrame);
            }
        }
        return out;
    };
    const std::vector<bool> none = fills(0.0f, 3);
    const std::vector<bool> all = fills(1.0f, 3);
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), true), 40);
    const std::vector<bool> half = fills(0.5f, 3);
    const auto filled = std::count(half.begin(), half.end(), true);
    // Wide limits around the expected 20 of 40, since only the rate is checked and not the exact
    // draws.
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
    // Each call starts a new service, so the same seed begins its draws afresh and all 40 results
    // must match one for one.
    EXPECT_EQ(fills(0.5f, 3), half);
}

struct LoadFailure {
    const char* what;
    std::function<void(Ads&, AdSimulation&)> before;  // set-up before the load
    std::string placement;
    const char* error;
};

TEST_F(Ads, LoadFailuresReachTheListenerWithTheirKind) {
    const LoadFailure cases[] = {
        {"before initialising", [](Ads&, AdSimulation&) {}, kRewarded, "NotInitialized"},
        {"an unknown placement", [](Ads& t, AdSimulation&) { t.initialize(); }, "Rewarded_iOS", "InvalidArgument"},
        {"after a failed start",
         [](Ads& t, AdSimulation& s) {
             s.initFailure = true;
             // Changed settings take effect through a new start, which replaces the service the
             // loop has just made.
             t.start(s);
             t.initialize();
         },
         kRewarded, "NotInitialized"},
        {"nothing to show",
         [](Ads& t, AdSimulation& s) {
             s.rewardedFillRate = 0.0f;
             t.start(s);
             t.initialize();
         },
         kRewarded, "NoFill"},
    };
    for (const LoadFailure& c : cases) {
        SCOPED_TRACE(c.what);
        AdSimulation s = quickAds();
        start(s);
        c.before(*this, s);
        heard.lines.clear();
        ads->load(c.placement, &heard);
        // Longer than the 1 s latency, so a load that fails only at its end has answered too, and
        // a second answer would show up in the list.
        frames(2.0);
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"load failed " + c.placement + " " + c.error}));
        EXPECT_FALSE(ads->isReady(c.placement));
    }
}

TEST_F(Ads, AFailedStartIsToldToEveryoneWaitingAndCanBeTriedAgain) {
    AdSimulation s = quickAds();
    s.initFailure = true;
    start(s);
    ads->initialize("0000000", true, &heard);
    ads->load(kRewarded, &heard);
    ads->show(kRewarded, &heard);
    frames(1.0);
    // The show was asked for last but is answered first: it is refused without waiting, while the
    // load waits for the start-up to fail and is told after it.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"show failed " + kRewarded + " NotInitialized",
                                                     "init failed InternalError",
                                                     "load failed " + kRewarded + " NotInitialized"}));
    EXPECT_FALSE(ads->isInitialized());

    heard.lines.clear();
    ads->initialize("", true, &heard);
    // A refused argument is answered on the next frame, without the 1 s latency of a real start.
    frames(kFrame);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"init failed InvalidArgument"}));

    heard.lines.clear();
    // Changed on the running service, so the retry happens on the same object that failed.
    ads->simulation().initFailure = false;
    initialize();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"init complete"}));
    // A new scene's manager initialises again: same game, same answer; another game is refused.
    Heard nextScene;
    ads->initialize("0000000", true, &nextScene);
    ads->initialize("1111111", true, &nextScene);
    // One frame is enough for both answers: neither the repeat nor the refusal waits out the
    // latency.
    frames(kFrame);
    EXPECT_EQ(nextScene.lines, (std::vector<std::string>{"init complete", "init failed InvalidArgument"}));
}

TEST_F(Ads, AFullScreenAdCountsDownOnRealTimeWhileTheGameIsPausedAndClosesFromItsButton) {
    start();
    initialize();
    loaded(kRewarded);
    // At a scale of 0 game time stands still while frames go on, so a countdown kept in game time
    // would never end.
    runtime.time().setTimeScale(0.0f);
    const double gameTime = runtime.time().time();
    const double shownAt = runtime.time().realtimeSinceStartup();

    ads->show(kRewarded, &heard);
    EXPECT_FALSE(ads->isReady(kRewarded)) << "a shown ad is used up";
    GameObject* overlay = ads->overlayObject();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Canvas::inDrawOrder(scene).back(), overlay->getComponent<Canvas>()) << "drawn over everything";
    frames(kFrame);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"start " + kRewarded}));

    Button* close = ads->overlayCloseButton();
    ASSERT_NE(close, nullptr);
    const Text* label = close->gameObject().transform().find("Label")->gameObject().getComponent<Text>();
    // One frame has passed, and the 4.75 s left are shown rounded up.
    EXPECT_EQ(label->text(), "5");
    // Until 5 s of real time have passed, pressing does nothing.
    while (runtime.time().realtimeSinceStartup() - shownAt < 5.0 - 1e-9) {
        press(*close);
        EXPECT_FALSE(close->interactable());
        // Stops the test at once, because close and label would point into a destroyed overlay if
        // a press had closed it early.
        ASSERT_EQ(ads->overlayObject(), overlay);
        // Only the pass at 4.75 s gets in here: 0.25 s is left and rounds up to 1, so the count
        // never reads 0.
        if (runtime.time().realtimeSinceStartup() - shownAt > 4.5) {
            EXPECT_EQ(label->text(), "1");
        }
        frames(kFrame);
    }
    EXPECT_EQ(label->text(), "Close");
    // The 19 presses from 0.25 s to 4.75 s left no line: pressing the waiting button is not a
    // click on the ad either.
    EXPECT_EQ(heard.lines.size(), 1u);

    press(*close);
    // The overlay is given up within the press itself; the completion and the object's removal
    // from the scene are checked one frame later.
    EXPECT_EQ(ads->overlayObject(), nullptr);
    frames(kFrame);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"start " + kRewarded, "complete " + kRewarded + " Completed"}));
    EXPECT_EQ(scene.find("AdOverlay"), nullptr);
    EXPECT_EQ(runtime.time().time(), gameTime) << "the game stayed paused throughout";
    EXPECT_EQ(gamePresses, 0) << "the presses on the ad never reached the game";
    press(gameButton);
    EXPECT_EQ(gamePresses, 1) << "and once it is gone the game takes them again";
}

struct Ending {
    std::string placement;
    // Given to the service as its rewarded setting in every case, the interstitial's too, where it
    // must make no difference.
    AdShowCompletion setting;
    const char* reported;
};

TEST_F(Ads, HowAnAdEndsFollowsItsKindAndTheRewardedSetting) {
    const Ending cases[] = {
        {kRewarded, AdShowCompletion::Completed, "Completed"},
        {kRewarded, AdShowCompletion::Skipped, "Skipped"},
        {kRewarded, AdShowCompletion::Unknown, "Unknown"},
        {kInterstitial, AdShowCompletion::Skipped, "Completed"},
    };
    for (const Ending& c : cases) {
        SCOPED_TRACE(c.placement + " " + c.reported);
        AdSimulation s = quickAds();
        s.rewardedCompletion = c.setting;
        start(s);
        initialize();
        loaded(c.placement);
        ads->show(c.placement, &heard);
        // Exactly the length of the countdown, so the close button has only just begun to take
        // presses.
        frames(5.0);
        press(*ads->overlayCloseButton());
        frames(kFrame);
        EXPECT_EQ(heard.lines.back(), "complete " + c.placement + " " + c.reported);
    }
}

struct ShowFailure {
    const char* what;
    std::function<void(Ads&)> before;
    std::string placement;
    const char* error;
    bool readyAfter = false;  // what was loaded before is still there
};

TEST_F(Ads, ShowFailuresReachTheListenerWithTheirKindAndShowNothing) {
    const ShowFailure cases[] = {
        {"not initialised", [](Ads&) {}, kRewarded, "NotInitialized"},
        {"not loaded", [](Ads& t) { t.initialize(); }, kRewarded, "NotReady"},
        {"still loading",
         [](Ads& t) {
             t.initialize();
             // No frame runs after this, so the load is still under way when the show is tried.
             // The null listener keeps its answer out of the lines.
             t.ads->load(kRewarded, nullptr);
         },
         kRewarded, "NotReady"},
        {"a banner",
         [](Ads& t) {
             t.initialize();
             // Even a loaded banner is refused here, because banners go through showBanner; the
             // refusal leaves it loaded.
             t.loaded(kBanner);
         },
         kBanner, "InvalidArgument", true},
        {"an unknown placement", [](Ads& t) { t.initialize(); }, "Video", "InvalidArgument"},
        {"the player fails",
         [](Ads& t) {
             t.initialize();
             t.loaded(kInterstitial);
             // The one case here that gets as far as playing, so its ad is used up although the
             // show fails.
             t.ads->simulation().showFailure = true;
         },
         kInterstitial, "VideoPlayerError"},
        {"another ad on screen",
         [](Ads& t) {
             t.initialize();
             t.loaded(kInterstitial);
             t.loaded(kRewarded);
             // Takes the screen with the rewarded ad; the null listener keeps that ad's own start
             // line out of the list compared below.
             t.ads->show(kRewarded, nullptr);
         },
         kInterstitial, "AlreadyShowing", true},
    };
    for (const ShowFailure& c : cases) {
        SCOPED_TRACE(c.what);
        // A new service for each case, so loaded ads and an open overlay do not carry over to the
        // next one.
        start();
        c.before(*this);
        heard.lines.clear();
        // Compared before and after, because the last case begins with an ad on screen that the
        // refused show must leave alone.
        const bool showingBefore = ads->isShowing();
        ads->show(c.placement, &heard);
        frames(kFrame);
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"show failed " + c.placement + " " + c.error}));
        EXPECT_EQ(ads->isShowing(), showingBefore);
        EXPECT_EQ(ads->isReady(c.placement), c.readyAfter) << "only a show that got as far as playing uses the ad up";
    }
}

TEST_F(Ads, PressingTheAdIsAClickAndNeverReachesTheGameBeneath) {
    start();
    initialize();
    loaded(kInterstitial);
    ads->show(kInterstitial, &heard);
    frames(kFrame);
    ASSERT_NE(ads->overlayPicture(), nullptr);
    press(*ads->overlayPicture());
    press(gameButton);  // the middle of the screen: the ad's picture is there too
    frames(kFrame);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"start " + kInterstitial, "click " + kInterstitial,
                                                     "click " + kInterstitial}));
    EXPECT_EQ(gamePresses, 0);
    EXPECT_TRUE(ads->isShowing()) << "a click does not close the ad";
}

TEST_F(Ads, AListenerDestroyedBeforeItsAnswerIsNotCalled) {
    start();
    auto gone = std::make_unique<Heard>();
    ads->initialize("0000000", true, gone.get());
    ads->load(kRewarded, gone.get());
    ads->load(kInterstitial, &heard);
    // No frame has run yet, so both of this listener's answers are still outstanding when it goes.
    gone.reset();
    // 1 s to start, 1 s to load and one frame to spare.
    frames(2.25);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"loaded " + kInterstitial}));
    EXPECT_TRUE(ads->isReady(kRewarded)) << "the load itself went on";

    auto watcher = std::make_unique<Heard>();
    ads->show(kRewarded, watcher.get());
    // Here the listener goes while its ad is on screen, with the completion still to come; closing
    // the ad has to work without it.
    watcher.reset();
    frames(5.0);
    press(*ads->overlayCloseButton());
    frames(kFrame);
    EXPECT_FALSE(ads->isShowing());
}

TEST_F(Ads, TheBannerShowsAtItsPositionOnceLoadedAndHides) {
    start();
    initialize();
    // As the game does: ask for the banner, and show it before the load is done.
    ads->load(kBanner, &heard);
    // The request is remembered while the load runs, and the banner appears by itself once it is
    // done.
    ads->showBanner(kBanner, BannerPosition::TopCenter);
    EXPECT_FALSE(ads->isBannerVisible());
    frames(1.0);
    ASSERT_TRUE(ads->isBannerVisible());
    GameObject* banner = ads->bannerObject();
    ASSERT_NE(banner, nullptr);

    const Rect screen = canvas.rect();
    const Rect strip = banner->transform().find("Banner")->gameObject().getComponent<RectTransform>()->canvasRect();
    // Canvas y grows upwards, so the top edge is max.y. The strip lies on the banner's own canvas,
    // so this also needs that canvas to have the same extent as the game's.
    EXPECT_FLOAT_EQ(strip.max.y, screen.max.y);
    EXPECT_FLOAT_EQ(strip.center().x, screen.center().x);
    EXPECT_LT(strip.width(), screen.width());
    EXPECT_EQ(Canvas::inDrawOrder(scene).back(), banner->getComponent<Canvas>());

    ads->setBannerPosition(BannerPosition::BottomRight);
    // Read back without running a frame: the move takes effect within the call.
    const Rect moved = banner->transform().find("Banner")->gameObject().getComponent<RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(moved.min.y, screen.min.y);
    EXPECT_FLOAT_EQ(moved.max.x, screen.max.x);

    ads->hideBanner();
    EXPECT_FALSE(ads->isBannerVisible());
    // The banner counts as hidden at once, but its object is looked for only after a frame has
    // run.
    frames(kFrame);
    EXPECT_EQ(scene.find("AdBanner"), nullptr);
}

TEST_F(Ads, ABannerWithNothingLoadedIsNotShownAndTheLogSaysWhy) {
    AdSimulation s = quickAds();
    s.bannerFillRate = 0.0f;
    start(s);
    initialize();
    ads->load(kBanner, &heard);
    ads->showBanner(kBanner);
    // Covers the 1 s the load takes to fail, plus one frame.
    frames(1.25);
    EXPECT_FALSE(ads->isBannerVisible());
    EXPECT_TRUE(heardLine("load failed " + kBanner + " NoFill"));
    EXPECT_TRUE(runtime.log().contains("Ad service: the banner " + kBanner + " is not shown: it has not been loaded"));
    // The miss is told once: the banner stays hidden until it is asked for again.
    frames(1.0);
    EXPECT_EQ(std::count_if(runtime.log().lines().begin(), runtime.log().lines().end(),
                            [](const std::string& l) { return l.find("is not shown") != std::string::npos; }),
              1);
}

TEST_F(Ads, TheAdAndTheBannerFollowTheGameIntoTheNextScene) {
    start();
    initialize();
    loaded(kBanner);
    loaded(kRewarded);
    ads->showBanner(kBanner);
    ads->show(kRewarded, &heard);
    // Uses up 2 s of the 5 s countdown before the scene changes.
    frames(2.0);

    Scene& next = runtime.createScene("Menu");
    GameObject& hud = next.createObject("Canvas");
    hud.addComponent<Canvas>().setScreenSize(960.0f, 540.0f);
    next.createObject("EventSystem").addComponent<EventSystem>();
    frames(kFrame);
    ASSERT_NE(ads->overlayObject(), nullptr);
    // The overlay and banner are fetched again after the change, since pointers into the old scene
    // must not be relied on.
    EXPECT_EQ(&ads->overlayObject()->scene(), &next);
    EXPECT_EQ(&ads->bannerObject()->scene(), &next);
    EXPECT_NE(ads->overlayCloseButton()->gameObject().transform().find("Label")->gameObject().getComponent<Text>()->text(),
              "5") << "the countdown went on where it was";

    // 2 + 0.25 + 3 = 5.25 s since the show, just past the countdown. Had it restarted in the new
    // scene, about 2 s would be left and the press below would do nothing.
    frames(3.0);
    press(*ads->overlayCloseButton());
    frames(kFrame);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"start " + kRewarded, "complete " + kRewarded + " Completed"}));
}

TEST_F(Ads, ASceneWithoutAnEventSystemStillLetsThePlayerCloseTheAd) {
    start();
    initialize();
    loaded(kInterstitial);
    Scene& bare = runtime.createScene("Bare");
    ads->show(kInterstitial, &heard);
    frames(5.0);
    // The test added no event system, so the service must have supplied one. press() uses it
    // without a null check, hence an assertion that stops the test.
    ASSERT_NE(EventSystem::find(bare), nullptr);
    press(*ads->overlayCloseButton());
    frames(kFrame);
    EXPECT_EQ(heard.lines.back(), "complete " + kInterstitial + " Completed");
}

}  // namespace
}  // namespace bh::test
