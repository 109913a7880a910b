/*
 * Builds a complete playable level as JSON and runs it against local services, so that tests can
 * drive the controllers and read the outcome. The scene builder extends the small level with
 * objects that refer to each other by path, and a test may change a field in that JSON before
 * loading it. The harness registers its systems and services on construction, and start() then
 * loads the scene and steps one frame, in that order, because components look for the services
 * once they start. Destruction empties the scene first and withdraws the services afterwards.
 */
#pragma once
// The small level of LevelHarness with its systems around it: the level controller, the HUD
// controller, sounds, fuel, the ad manager on the local ad service, a target bay of four parking
// sensors, and the HUD objects they show and hide. The sound backend, the analytics and the
// renderer settings are the null and in-memory ones, so tests can read back what happened.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/ads/AdsManager.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "game/settings/CueSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/LevelHarness.h"

namespace bh::test {

// These values go into the scene below, so a test can compare with the same constants instead of
// repeating the numbers.
inline constexpr int kReward = 1000;
inline constexpr int kBonus = 250;
inline constexpr int kJob = 3;
inline const glm::vec3 kTargetBay{60.0f, 0.0f, 60.0f};
inline const Color kFuelUIColor{0.2f, 0.6f, 1.0f, 1.0f};
// Clearly different from each other, so the button's colour tells which engine state was applied.
inline const Color kEngineOff{0.5f, 0.5f, 0.5f, 1.0f};
inline const Color kEngineOn{0.0f, 1.0f, 0.0f, 1.0f};

// Where sensor n (1 to 4) of the target bay sits: the four corners of a trailer's footprint.
inline glm::vec3 sensorPosition(int n) {
    // Odd sensors sit at x = -1 and even ones at x = 1; 1 and 2 are on the +z side, 3 and 4 on the
    // -z side. Sensor 3, for example, is at (60 - 1, 0 + 2, 60 - 4) = (59, 2, 56).
    const float x = (n == 1 || n == 3) ? -1.0f : 1.0f;
    const float z = (n == 1 || n == 2) ? 4.0f : -4.0f;
    return kTargetBay + glm::vec3(x, 2.0f, z);
}

inline nlohmann::json levelSystemsScene() {
    using nlohmann::json;
    // Starts from the small level, which supplies objects that are only referred to here, such as
    // "/Spawner". Components find each other by path, so renaming or moving an object means
    // changing the paths that lead to it.
    json scene = levelScene();
    json& objects = scene["objects"];
    // The default is an empty object rather than a plain json value, which would be null and would
    // write "fields": null.
    auto rect = [](json fields = json::object()) { return json{{"type", "RectTransform"}, {"fields", fields}}; };
    // The RectTransform goes in first and extra components follow it. Pass extra as an array even
    // for a single component, because the loop adds its elements one by one.
    auto uiObject = [&](const std::string& name, json extra = json::array(), bool active = true) {
        json components = json::array({rect()});
        for (auto& c : extra) components.push_back(c);
        return json{{"name", name}, {"active", active}, {"components", components}};
    };
    auto text = [](const std::string& t = "") { return json{{"type", "Text"}, {"fields", {{"text", t}}}}; };
    auto image = [](json fields = json::object()) { return json{{"type", "Image"}, {"fields", fields}}; };

    // The dashboard display gets its named lights.
    for (auto& o : objects)
        if (o["name"] == "Dashboard")
            o["children"] = json::array({{{"name", "Hazard"}, {"components", json::array({{{"type", "DashboardLight"}}})}},
                                         {{"name", "Wiper"}, {"components", json::array({{{"type", "DashboardLight"}}})}}});

    // The sensors come before the GameManager they name, so a path may point to an object further
    // down the list.
    json sensors = json::array();
    for (int n = 1; n <= 4; ++n) {
        // Children are placed relative to their parent, so the bay's own position is taken off
        // again: sensor 1 becomes (-1, 2, 4).
        const glm::vec3 p = sensorPosition(n) - kTargetBay;
        // The trigger is 4 high and centred at y = 2, so it reaches from the ground to 4. It is
        // 1.5 wide around x = -1 or 1, which leaves a gap of 0.5 between left and right, and one
        // point cannot set off both.
        sensors.push_back({{"name", "Sensor" + std::to_string(n)},
                           {"transform", {{"position", {p.x, p.y, p.z}}}},
                           {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {1.5, 4, 1.5}}, {"isTrigger", true}}}},
                                                       {{"type", "parkingTrigger"},
                                                        {"fields", {{"tNum", n}, {"tManager", "/GameManager"}}}}})}});
    }
    // This renderer is the GameManager's ParkingRenderer, and markerColor() reads its material
    // back.
    sensors.push_back({{"name", "Marker"}, {"components", json::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}}}}})}});
    objects.push_back({{"name", "TargetBay"}, {"transform", {{"position", {kTargetBay.x, kTargetBay.y, kTargetBay.z}}}}, {"children", sensors}});

    json mirrors = json::array();
    // Bare objects without a camera: they can be switched on and off, and that is what a test can
    // observe. The UIManager's sideCameras list below must name the same five.
    for (int i = 0; i < 5; ++i) mirrors.push_back({{"name", "View" + std::to_string(i)}});
    objects.push_back({{"name", "Mirrors"}, {"children", mirrors}});
    // Off at the start, like the trees below, so finding it active means that the level switched
    // it on.
    objects.push_back({{"name", "Waypoints"}, {"active", false}});
    objects.push_back({{"name", "TreesHigh"}, {"active", false}});

    // The control groups sit away from their parent's middle, with corner anchors, so a
    // position measured from the wrong point shows.
    auto group = [&](const std::string& name) {
        // The groups start hidden, so a test can see which control scheme was chosen by which one
        // is active.
        return json{{"name", name},
                    {"active", false},
                    {"components", json::array({rect({{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}},
                                                      {"anchoredPosition", {300, 200}}, {"sizeDelta", {400, 300}}})})}};
    };
    // The gear display starts in neutral: the text says "N" and only GearN is on. In the result
    // panel DoubleReward starts visible and Continue hidden. Keep json::array around the lists:
    // nlohmann reads a brace list made only of pairs that begin with a string as an object, not as
    // an array.
    json hud = json::array({
        uiObject("TrailerAttach"),
        group("Steering"),
        group("Buttons"),
        group("Tilt"),
        uiObject("Horn", json::array({image()})),
        {{"name", "LeftBlinker"}, {"components", json::array({rect({{"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"anchoredPosition", {-50, -40}}}), image()})}},
        {{"name", "RightBlinker"}, {"components", json::array({rect({{"anchoredPosition", {70, 10}}}), image()})}},
        uiObject("Handbrake", json::array({image()})),
        uiObject("GearText", json::array({text("N")})),
        uiObject("GearR", json::array(), false),
        uiObject("GearN"),
        uiObject("GearD", json::array(), false),
        uiObject("EngineButton", json::array({image()})),
        {{"name", "StartText"}, {"active", false}, {"transform", {{"scale", {0, 0, 0}}}}, {"components", json::array({rect(), text("Drive to the trailer")})}},
        {{"name", "DestinationText"}, {"active", false}, {"transform", {{"scale", {0, 0, 0}}}}, {"components", json::array({rect(), text("Destination")})}},
        uiObject("DirArrow", json::array(), false),
        uiObject("OutOfFuel", json::array(), false),
        {{"name", "PauseMenu"}, {"active", false}, {"components", json::array({rect()})}, {"children", json::array({uiObject("MoneyText", json::array({text()}))})}},
        {{"name", "Result"},
         {"active", false},
         {"components", json::array({rect()})},
         {"children", json::array({uiObject("RewardText", json::array({text()})), uiObject("BonusText", json::array({text()})),
                                   uiObject("TotalText", json::array({text()})), uiObject("DoubleReward"),
                                   uiObject("Continue", json::array(), false)})}},
    });
    // The whole interface hangs below this one canvas, which is why the paths to its parts begin
    // with "/HUD/".
    objects.push_back({{"name", "HUD"},
                       {"components", json::array({{{"type", "Canvas"}}, rect()})},
                       {"children", hud}});

    objects.push_back({{"name", "SFXManager"}, {"components", json::array({{{"type", "AudioSource"}}, {{"type", "SFXManager"}}})}});
    // Both ad components share one object, so "/AdsManager" leads to either of them, and the field
    // that refers to it decides by type.
    objects.push_back({{"name", "AdsManager"},
                       {"components", json::array({{{"type", "MediantAdsManager"},
                                                    {"fields", {{"ProjectID", "backhaul-tests"}, {"inGame", true}, {"gameManger", "/GameManager"}}}},
                                                   {{"type", "AdsManager"}}})}});
    // The same OutOfFuel panel is also given to the UIManager, so both controllers act on one
    // object.
    objects.push_back({{"name", "FuelManager"},
                       {"components", json::array({{{"type", "FuelManager"},
                                                    {"fields", {{"playerSpawner", "/Spawner"}, {"OOFPanel", "/HUD/OutOfFuel"}, {"sfx", "/SFXManager"}}}}})}});
    // This is the hub of the scene: it refers to the fuel, ad, sound and interface objects, while
    // the sensors and the ad component refer back to it.
    objects.push_back(
        {{"name", "GameManager"},
         {"components",
          json::array({{{"type", "GameManager"},
                        {"fields",
                         {{"TrailerAttachGUI", "/HUD/TrailerAttach"},
                          {"Waypoints", "/Waypoints"},
                          {"levelComplete", "/HUD/Result"},
                          {"Geartext", "/HUD/GearText"},
                          {"ParkingRenderer", "/TargetBay/Marker"},
                          {"levelReward", kReward},
                          {"parkBonus", kBonus},
                          {"levelnum", kJob},
                          {"playerMoneyTxt", "/HUD/PauseMenu/MoneyText"},
                          {"pauseMenu", "/HUD/PauseMenu"},
                          {"Steering", "/HUD/Steering"},
                          {"Buttons", "/HUD/Buttons"},
                          {"Tilt", "/HUD/Tilt"},
                          {"Horn", "/HUD/Horn"},
                          {"Handbrake", "/HUD/Handbrake"},
                          {"lBlinker", "/HUD/LeftBlinker"},
                          {"rBlinker", "/HUD/RightBlinker"},
                          {"adManager", "/AdsManager"},
                          {"sfx", "/SFXManager"},
                          {"fuel", "/FuelManager"},
                          {"towService", "/checkPointManager"},
                          {"fuelUIColor", {kFuelUIColor.r, kFuelUIColor.g, kFuelUIColor.b, kFuelUIColor.a}},
                          {"uimanager", "/UIManager"},
                          {"playerSpawner", "/Spawner"},
                          {"Gears", {"/HUD/GearR", "/HUD/GearN", "/HUD/GearD"}},
                          {"treesHigh", "/TreesHigh"}}}}})}});
    json views = json::array();
    // Built in the same order as the mirrors, so entry i of sideCameras is View i.
    for (int i = 0; i < 5; ++i) views.push_back("/Mirrors/View" + std::to_string(i));
    // The two ignitionBtn colours are told apart by position: off comes first and on second.
    objects.push_back({{"name", "UIManager"},
                       {"components",
                        json::array({{{"type", "UIManager"},
                                      {"fields",
                                       {{"EngineOnOffButton", "/HUD/EngineButton"},
                                        {"StartText", "/HUD/StartText"},
                                        {"DestinationText", "/HUD/DestinationText"},
                                        {"doubleRewardBtn", "/HUD/Result/DoubleReward"},
                                        {"ContinueBtn", "/HUD/Result/Continue"},
                                        {"sfx", "/SFXManager"},
                                        {"adManager", "/AdsManager"},
                                        {"HazardLights", "/Dashboard/Hazard"},
                                        {"reward", "/HUD/Result/RewardText"},
                                        {"bonus", "/HUD/Result/BonusText"},
                                        {"totalText", "/HUD/Result/TotalText"},
                                        {"oofPanel", "/HUD/OutOfFuel"},
                                        {"ignitionBtn", {{kEngineOff.r, kEngineOff.g, kEngineOff.b, kEngineOff.a},
                                                         {kEngineOn.r, kEngineOn.g, kEngineOn.b, kEngineOn.a}}},
                                        {"sideCameras", views},
                                        {"DirArrow", "/HUD/DirArrow"}}}}})}});
    // Each call returns a new document, so a test can alter its copy without touching another
    // test's scene.
    return scene;
}

// Sets field `field` of the component `type` on object `name` in a scene made by the builders above.
inline void setField(nlohmann::json& scene, const std::string& name, const std::string& type, const std::string& field,
                     const nlohmann::json& value) {
    // Searches the top-level objects only, so a child such as the HUD's Horn is not found and ends
    // in the exception. It edits JSON and not live components, so it has to be called before
    // start().
    for (auto& o : scene["objects"])
        if (o["name"] == name)
            for (auto& c : o["components"])
                if (c["type"] == type) {
                    // Adds the field if it is absent and replaces it if it is there. The first
                    // matching component wins.
                    c["fields"][field] = value;
                    return;
                }
    // Fails loudly, so a misspelt name cannot leave a test running on an unchanged scene.
    throw std::runtime_error("no " + type + " on " + name);
}

struct ControllerHarness : LevelHarness {
    // Each backend is declared before the system that uses it. Members are destroyed in reverse
    // order, so a backend outlives its system.
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};
    Analytics analytics{runtime, {}};  // in memory only
    // The runtime belongs to the base class, so it exists before these members are built and is
    // still there after they are gone.
    AdService ads{runtime, quickAds()};
    NullRenderBackend renderBackend;
    RenderSystem render{runtime, renderBackend};

    // Static, because it is called while the harness is still under construction and needs nothing
    // from it.
    static AdSimulation quickAds() {
        AdSimulation s;
        // Short but not zero: at a tenth of a second an ad is still loading for a while, so tests
        // have to run the level on before it is ready.
        s.loadLatencySeconds = 0.1f;
        s.closeCountdownSeconds = 0.0f;
        return s;
    }

    // Services are provided here, before start() loads anything. The content check is non-fatal
    // because gtest does not allow fatal assertions in a constructor.
    ControllerHarness() {
        runtime.addSystem(audio);
        runtime.services().provide(analytics);
        runtime.services().provide(ads);
        runtime.services().provide(render);
        // The menu is really loaded when a test leaves the level.
        EXPECT_EQ(content.open(), "");
        runtime.setSceneSource(&content);
        CueOptions quiet;
        // Set before the synth is built, since the options are handed to its constructor.
        quiet.allowSpeech = false;
        CueSynth synth(quiet);
        for (Cue cue : {Cue::MoneyPaid, Cue::TrailerCouple, Cue::Reward, Cue::GearShift})
            audio.clips().add(synth.make(cue));
    }
    ~ControllerHarness() {
        // The scene goes first, while the services its components reach for are still there.
        runtime.createScene("teardown");
        // Withdrawn in the reverse of the order in which they were provided. These members die
        // before the base class's runtime, which must not go on offering services that no longer
        // exist.
        runtime.services().withdraw<RenderSystem>();
        runtime.services().withdraw<AdService>();
        runtime.services().withdraw<Analytics>();
        runtime.removeSystem(audio);
    }

    // Loads the level and runs its first frame, in which every component starts.
    void start(const nlohmann::json& scene = levelSystemsScene()) {
        // A failed load returns from start() without stepping the frame, but the calling test
        // carries on unless it checks HasFatalFailure() itself.
        ASSERT_EQ(load(scene), "");
        frame();
    }

    // These look the object up anew on each call and dereference the result directly, so use them
    // only after start() has loaded the scene.
    GameManager& gm() { return *object("/GameManager").getComponent<GameManager>(); }
    UIManager& ui() { return *object("/UIManager").getComponent<UIManager>(); }
    VehicleController& vehicle() { return *truck().getComponent<VehicleController>(); }

    void setAllSensors(bool on) {
        // Reports to the GameManager directly, bypassing the trigger colliders, so a test can mark
        // the trailer as parked without driving it there. The numbers 1 to 4 match tNum in the
        // scene.
        for (int n = 1; n <= 4; ++n) gm().setSensor(n, on);
    }
    int levelCompleteEvents() const {
        int n = 0;
        // The comparison adds 1 when it is true and 0 otherwise. Returning a count rather than a
        // flag lets a test notice a level that was completed twice.
        for (const AnalyticsEvent& e : analytics.events()) n += e.name == "Level Complete";
        return n;
    }
    int rewardedLoadRequests() {
        int n = 0;
        // Only a log line equal to this text in full is counted, so the spelling here must stay
        // the same as in the code that writes it.
        for (const std::string& line : runtime.log().lines()) n += line == "Load Rewareded ad";
        return n;
    }
    // Reads the marker's first material as it is at the moment of the call, so call it again after
    // a change.
    Color markerColor() { return get<MeshRenderer>("/TargetBay/Marker").material(0)->color(); }
};

}  // namespace bh::test
