/*
 * Sets up a running game around the menu for tests: one fixture extends the ads fixture with a
 * level catalog, web links and analytics, and registers them as runtime services before a scene is
 * loaded. A test then loads a scene, either the small one written here through arrive() or its own
 * text through load(), and drives it by clicking buttons and stepping time with frames(). Starting
 * a level goes through the scene source, whose build jobs stay unfinished, so the loading screen
 * keeps the load and the menu objects stay there to be checked. On the way out the services are
 * withdrawn before the objects behind them are destroyed.
 */
#pragma once
// The menu scene's controller, earn-money panel and analytics start-up in a small scene of the
// menu's objects, with the local ad service, recorded web links, in-memory analytics and a
// scene source whose levels never finish loading (so a started level can be read back).

#include <memory>
#include <string>

#include "game/level/LevelCatalog.h"
#include "game/menu/MenuManager.h"
#include "game/profile/LoadingScreenBarSystem.h"
#include "game/settings/Cue.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingProcessSpawner.h"
#include "platform/services/Settings.h"
#include "platform/services/WebLinks.h"
#include "tests/game/ads/AdsHarness.h"

namespace bh::test {

// Every level stays "being built": the load is visible, the menu stays current.
class EndlessSource final : public SceneSource {
public:
    int sceneCount() const override { return 41; }  // as many as the build list holds
    // The build index is ignored: whichever level is asked for gets a new job of the same kind,
    // owned by the caller. A test therefore learns which level was started from the load, through
    // loader().async->buildIndex(), and not from this source.
    std::unique_ptr<SceneBuildJob> startBuild(int, Runtime&) override { return std::make_unique<Endless>(); }

private:
    // A job that makes no progress: step() keeps answering false and the fraction stays at 0, so
    // take() has no scene to hand over. If step() ever answered true, the menu under test could be
    // replaced in the middle of a check.
    struct Endless final : SceneBuildJob {
        bool step() override { return false; }
        float fraction() const override { return 0.0f; }
        const std::string& error() const override { return none; }
        std::unique_ptr<Scene> take() override { return nullptr; }
        // error() returns a reference, so the string has to live in the job; a temporary would
        // leave the caller with a dangling reference.
        std::string none;
    };
};

// The menu's objects as the menu scene holds them, in the same places.
inline const std::string kMenuScene = R"({"name": "menu", "objects": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "MenuManager", "components": [{"type": "MenuManager", "fields": {
        "SettingPanel": "/Canvas/SettingPanel", "JobPanel": "/Canvas/JobPanel",
        "LowerPanel": "/Canvas/LowerPanel", "GarageBtn": "/Canvas/GarageBtn", "trailerBtn": "/Canvas/trailerBtn",
        "CustomizeBtn": "/Canvas/CustomizeBtn", "StartBtn": "/Canvas/StartBtn",
        "EarnMoney": "/Canvas/EarnMoney", "EarnMoneyPanel": "/Canvas/EarnMoneyPanel",
        "EarnMoneyPanel2": "/Canvas/EarnMoneyPanel2", "EarnMoneybtn": "/Canvas/EarnMoneybtn",
        "CreditsPanel": "/Canvas/CreditsPanel", "FreeRoamPanel": "/Canvas/FreeRoamPanel",
        "TransitionPanel": "/Canvas/TransitionPanel",
        "Garage": "/Garage", "TruckSelector": "/Canvas/TruckSelector", "TruckInfo": "/Canvas/TruckInfo",
        "TruckCamera": "/TruckCamera",
        "Trailer": "/Trailer", "TrailerSelector": "/Canvas/TrailerSelector", "TrailerInfo": "/Canvas/TrailerInfo",
        "TrailerCamera": "/TrailerCamera",
        "Customize": "/Customize", "TunePanel": "/Canvas/TunePanel", "TuneSelector": "/Canvas/TuneSelector",
        "WheelTunePanel": "/Canvas/WheelTunePanel",
        "playerMoney": "/Canvas/Money", "LoadingScreen": "/Canvas/LoadingScreen",
        "sound": "/Sound", "ads": "/AdsManager"}}]},
    {"name": "Sound", "components": [{"type": "AudioSource"}, {"type": "UISound"}]},
    {"name": "AdsManager", "components": [
        {"type": "MediantAdsManager", "fields": {"ProjectID": "1234567", "manager": "/MenuManager"}},
        {"type": "AdsManager"}]},
    {"name": "Beacon", "components": [{"type": "BeaconManager"}]},
    {"name": "Garage", "active": false},
    {"name": "Trailer", "active": false},
    {"name": "Customize", "active": false},
    {"name": "TruckCamera"},
    {"name": "TrailerCamera", "active": false},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "LowerPanel", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 50]}}]},
        {"name": "GarageBtn", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 50]}}]},
        {"name": "trailerBtn", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 50]}}]},
        {"name": "CustomizeBtn", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 50]}}]},
        {"name": "StartBtn", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 50]}}]},
        {"name": "EarnMoneybtn", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
            "fields": {"onClick": [{"target": "/AdsManager", "call": "ShowRewardAD"}]}}]},
        {"name": "Money", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "SettingPanel", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "JobPanel", "active": false, "components": [{"type": "RectTransform"}], "children": [
            {"name": "Job3", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                "fields": {"onClick": [{"target": "/MenuManager", "call": "LoadLevel", "arg": 3}]}}]},
            {"name": "JobRandom", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                "fields": {"onClick": [{"target": "/MenuManager", "call": "LoadLevelRandom", "arg": 7}]}}]}]},
        {"name": "EarnMoney", "active": false, "components": [{"type": "RectTransform"},
            {"type": "EarnMoneyPenal", "fields": {"rateBtn": "/Canvas/EarnMoney/Rate", "followBtn": "/Canvas/EarnMoney/Follow",
                                                  "menu": "/MenuManager"}}], "children": [
            {"name": "Rate", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                "fields": {"onClick": [{"target": "/Canvas/EarnMoney", "call": "RateGame"}]}}]},
            {"name": "Follow", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                "fields": {"onClick": [{"target": "/Canvas/EarnMoney", "call": "FollowInstgram"}]}}]},
            {"name": "Share", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                "fields": {"onClick": [{"target": "/Canvas/EarnMoney", "call": "ShareGame"}]}}]}]},
        {"name": "EarnMoneyPanel", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "EarnMoneyPanel2", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "CreditsPanel", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "FreeRoamPanel", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "TransitionPanel", "active": false, "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [-3000, 0]}}]},
        {"name": "TruckSelector", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -200]}}]},
        {"name": "TruckInfo", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [400, 0]}}]},
        {"name": "TrailerSelector", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -200]}}]},
        {"name": "TrailerInfo", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [400, 0]}}]},
        {"name": "TunePanel", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [-300, 0]}}]},
        {"name": "TuneSelector", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -320]}}]},
        {"name": "WheelTunePanel", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [2500, 0]}}]},
        {"name": "LoadingScreen", "active": false, "components": [{"type": "RectTransform"},
            {"type": "LoadingScreenBarSystem", "fields": {"bar": "/Canvas/LoadingScreen/Bar"}}], "children": [
            {"name": "Bar", "components": [{"type": "RectTransform"}]}]}
    ]}
]})";

inline const WebAddresses kPages{"https://example.com/store", "https://example.com/web", "https://example.com/social"};

// The runtime, content, store, audio and ads used below come from AdsHarness. As the base it is
// built before these members and destroyed after them, so the members may refer to the runtime for
// their whole life.
struct MenuHarness : AdsHarness {
    EndlessSource levels;
    // Must stay declared above links, which is made with it: members are destroyed in reverse
    // order, so links goes first.
    RecordingProcessSpawner spawner;
    std::unique_ptr<WebLinks> links;
    Analytics analytics{runtime, {}};
    LevelCatalog catalog;  // the levels of the game's own build list, for its job list

    // The catalog is filled and registered here, before a scene exists. A test that wants other
    // jobs changes catalog after construction and before load(), as JobMenu in JobListTest.cpp
    // does, because the job list reads it when the scene starts.
    explicit MenuHarness(const WebAddresses& pages = kPages, const AdSimulation& s = quickAds()) : AdsHarness(s) {
        runtime.setSceneSource(&levels);
        // The content has to be open before the catalog can be read from it. GoogleTest's ASSERT
        // macros can't be used in a constructor, so a failure is reported by EXPECT and the set-up
        // goes on.
        EXPECT_EQ(content.open(), "");
        catalog = LevelCatalog::read(content);
        runtime.services().provide(catalog);
        links = std::make_unique<WebLinks>(runtime.log(), spawner, pages);
        runtime.services().provide(*links);
        runtime.services().provide(analytics);
        // The purchase clip is synthesized with speech turned off and added to the clips now, so
        // that it is there before the first scene starts.
        CueOptions quiet;
        quiet.allowSpeech = false;
        audio.clips().add(CueSynth(quiet).make(Cue::Purchase));
    }
    // The body runs before the members are destroyed, so the runtime, which outlives them, isn't
    // left with services that are gone. A service newly provided in the constructor needs its
    // withdraw here too.
    ~MenuHarness() {
        runtime.services().withdraw<LevelCatalog>();
        runtime.services().withdraw<Analytics>();
        runtime.services().withdraw<WebLinks>();
    }

    // Arrives at the menu (a new arrival each time: the last scene goes).
    void arrive() {
        // This is the small scene above and not content/scenes/Menu.json, which the layout and job
        // list tests load themselves. Paths differ between the two: the money text is
        // /Canvas/Money here and /Canvas/TopBar/Money there.
        load(kMenuScene);
        frames(kFrame);  // started
    }
    // The menu goes, as when a level takes over.
    void leave() { runtime.createScene("level", 2); }

    MenuManager& menu() { return get<MenuManager>("/MenuManager"); }
    // Its async member is set once a load has begun, about a second after the click, so tests step
    // 1.1 s and assert it before reading it. In JobListTest.cpp, for example, job 5 is given build
    // index 20 - 5 = 15, and 15 is what is read back here.
    LoadingScreenBarSystem& loader() { return get<LoadingScreenBarSystem>("/Canvas/LoadingScreen"); }
    // Reads the object's own flag, not its parents': a child left on inside a closed panel still
    // answers true. Use activeInHierarchy() where the question is whether it can be seen.
    bool active(const char* path) { return object(path).activeSelf(); }
    // Reads the saved profile, not the money text on the canvas, so it shows what was stored even
    // if the display hasn't caught up.
    int money() { return store.getInt("PlayerMoney"); }
    // Closes the full-screen ad on screen after its countdown.
    void closeAd() {
        // Call this only while an ad is up, as the close button is used without a check. The extra
        // frame takes the time past the end of the countdown, and the two frames after the click
        // let the closing work through before the test goes on.
        frames(ads.simulation().closeCountdownSeconds + kFrame);
        ads.overlayCloseButton()->click();
        frames(2 * kFrame);
    }
};

}  // namespace bh::test
