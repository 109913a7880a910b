// The weather a truck meets: the cabin view's rain and hands, the windscreen drops, snow-zone
// boundaries and the thunderstorm.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/cameras/CameraInsideVehicle.h"
#include "game/level/TruckUtils.h"
#include "game/level/snowManager.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/CueSynth.h"
#include "game/world/Lightning.h"
#include "game/world/RainDrops.h"
#include "game/world/WiperComponent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/core/Contact.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/game/GameRuntime.h"
#include "tests/game/level/LevelHarness.h"

namespace bh::test {
namespace {

// A cabin camera with its hands, driver figure, mirror camera, drops and outside rain sound.
constexpr const char* kCabin = R"({"objects": [
    {"name": "Truck", "children": [
      {"name": "HandL", "active": false}, {"name": "HandR", "active": false},
      {"name": "Driver"}, {"name": "Mirror", "active": false},
      {"name": "Drops", "active": false}, {"name": "RainSfx"},
      {"name": "Cabin", "active": false, "components": [{"type": "CameraInsideVehicle", "fields": {
        "FVPHands": ["/Truck/HandL", "/Truck/HandR"], "Driver": "/Truck/Driver", "MirrorCamera": "/Truck/Mirror",
        "RainDrops": "/Truck/Drops", "outsideRainSfx": "/Truck/RainSfx"}}]}]}]})";

// Stores the hands setting before the scene loads and sets the rain flag while the cabin camera is
// still inactive, so both are in place the first time the view is entered.
struct CabinScene : GameRuntime {
    CabinScene(int showHands, bool rainy) {
        store.setInt(profile::showHands, showHands);
        EXPECT_EQ(loadScene("cabin.json", kCabin), "");
        camera().getComponent<CameraInsideVehicle>()->isRainDrops = rainy;
        frame();
    }
    // Looks among inactive objects as well, since the hands, the mirror, the drops and the camera
    // start switched off. The result is dereferenced directly, so the name must be one from
    // kCabin.
    GameObject& object(const std::string& name) { return *runtime.scene()->findIncludingInactive("/Truck/" + name); }
    GameObject& camera() { return object("Cabin"); }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
};

TEST(CameraInsideVehicle, GoingInAndOutSwitchesTheCabinAndOutsideObjectsByTheHandsSettingAndTheRain) {
    struct Case {
        int showHands;
        bool rainy;
    };
    // Covers all four pairs of hands setting and rain, each in a fresh scene so that no state
    // carries over.
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
        SCOPED_TRACE("showHands " + std::to_string(c.showHands) + (c.rainy ? ", rainy" : ", dry"));
        CabinScene s(c.showHands, c.rainy);
        // In, out and in again: the second entry shows that leaving the cabin did not spoil what
        // entering switches.
        for (const bool inside : {true, false, true}) {
            s.camera().setActive(inside);
            s.frame();
            // With "showHands" 1 the hands stay hidden as the truck was built.
            EXPECT_EQ(s.shown("HandL"), inside && c.showHands == 0);
            EXPECT_EQ(s.shown("HandR"), inside && c.showHands == 0);
            EXPECT_EQ(s.shown("Driver"), !inside);
            EXPECT_EQ(s.shown("Mirror"), inside);
            // A dry level touches neither the drops nor the outside rain.
            EXPECT_EQ(s.shown("Drops"), c.rainy && inside);
            // In a dry scene the outside rain sound stays on as it was built, whichever view is
            // used. With rain it is on outside and off inside.
            EXPECT_EQ(s.shown("RainSfx"), !c.rainy || !inside);
        }
    }
}

// Two panes and one drops object with no vehicle, so nothing here can raise the speed of the drops
// above its standing value.
constexpr const char* kDrops = R"({"objects": [
    {"name": "Glass", "components": [{"type": "MeshRenderer", "fields": {"mesh": "quad"}}]},
    {"name": "Glass2", "components": [{"type": "MeshRenderer", "fields": {"mesh": "quad"}}]},
    {"name": "Drops", "components": [{"type": "RainDrops", "fields": {"frontWindow": "/Glass", "frontWindow2": "/Glass2"}}]}]})";

TEST(RainDrops, AStandingTruckHoldsTheDropsAtPointThreeFiveOnBothWindowsAndHiddenDropsAreLeftAlone) {
    GameRuntime g;
    ASSERT_EQ(g.loadScene("drops.json", kDrops), "");
    // Reads the drop offset of a pane. A missing material and a missing "_yPos" both give 99, a
    // number no check expects, so either one fails the test.
    auto offset = [&](const char* glass) {
        auto m = g.runtime.scene()->find(glass)->getComponent<MeshRenderer>()->material(0);
        return m ? m->getFloat("_yPos", 99.0f) : 99.0f;
    };
    g.frame();
    EXPECT_FLOAT_EQ(offset("/Glass"), 0.35f);
    EXPECT_FLOAT_EQ(offset("/Glass2"), 0.35f);
    EXPECT_FLOAT_EQ(g.runtime.scene()->find("/Drops")->getComponent<RainDrops>()->speed, 0.35f);

    // The 7 is a marker: no frame runs between writing it and hiding the drops, so if the hidden
    // component still wrote its offset, the next frame would replace the 7.
    g.runtime.scene()->find("/Glass")->getComponent<MeshRenderer>()->instanceMaterial(0)->setFloat("_yPos", 7.0f);
    g.runtime.scene()->find("/Drops")->setActive(false);
    g.frame();
    EXPECT_FLOAT_EQ(offset("/Glass"), 7.0f);
}

// The level with two snow-zone boundaries, one starting snow, one ending it.
struct SnowLevel : LevelHarness {
    // Adds both boundaries to the scene data before loading, then gives the truck a plain object
    // as its snow effect, so the tests can watch one known object. It begins switched off, which
    // makes the first switch to on visible.
    SnowLevel() {
        nlohmann::json scene = levelScene();
        for (const bool isSnow : {true, false})
            scene["objects"].push_back({{"name", isSnow ? "SnowIn" : "SnowOut"},
                                        {"components", nlohmann::json::array({{{"type", "snowManager"},
                                                                                {"fields", {{"playerSpawner", "/Spawner"}, {"isSnow", isSnow}}}}})}});
        EXPECT_EQ(load(scene), "");
        snow = &runtime.scene()->createObject("Snow");
        truck().getComponent<TruckUtils>()->snowEffect = snow;
        snow->setActive(false);
        frame();
    }
    // The name is a path such as "/SnowIn"; the object must exist and carry a snowManager, as the
    // result is dereferenced directly.
    snowManager& boundary(const char* name) { return *object(name).getComponent<snowManager>(); }
    // Calls the trigger handler directly, with no physics involved. The contact names the player's
    // truck whatever the tag, so the tag alone decides whether the boundary reacts.
    void enter(const char* name, const char* tag) { boundary(name).onTriggerEnter(Contact{&truck(), tag}); }
    GameObject* snow = nullptr;
};

TEST(snowManager, EnteringAVolumeSetsTheSnowToItsFlagAndOnlyThePlayersTruckCounts) {
    SnowLevel l;
    // The boundary was given only the spawner, and by now it has the spawned truck from it.
    EXPECT_EQ(l.boundary("/SnowIn").ActiveTruck, &l.truck());
    l.enter("/SnowIn", "Player");
    EXPECT_TRUE(l.snow->activeSelf());
    // Each ignored contact is made at the boundary that would change the current state: "AI" at
    // the end of the snow while it is on, and "Trailer" at its start while it is off. A reaction
    // to the wrong tag would therefore show.
    l.enter("/SnowOut", "AI");
    EXPECT_TRUE(l.snow->activeSelf());
    l.enter("/SnowOut", "Player");
    EXPECT_FALSE(l.snow->activeSelf());
    l.enter("/SnowIn", "Trailer");
    EXPECT_FALSE(l.snow->activeSelf());
}

// A template that is not valid JSON until the Storm constructor has put a bare true or false and a
// bare number in place of the two marks.
constexpr const char* kStorm = R"({"objects": [
    {"name": "Flash", "active": false},
    {"name": "Storm", "components": [{"type": "AudioSource"}, {"type": "Lightning", "fields": {
        "lightning": "/Flash", "isLightning": %FLASH%, "Thunder": ["thunder"], "seed": %SEED%}}]}]})";

struct Storm : GameRuntime {
    explicit Storm(bool flashes, std::uint64_t seed) {
        std::string text = kStorm;
        // The lengths 7 and 6 are those of the marks themselves. A mark that is renamed in the
        // template must be renamed here too: replace throws when find has found nothing.
        text.replace(text.find("%FLASH%"), 7, flashes ? "true" : "false");
        text.replace(text.find("%SEED%"), 6, std::to_string(seed));
        EXPECT_EQ(loadScene("storm.json", text), "");
    }
    Lightning& storm() { return *runtime.scene()->find("/Storm")->getComponent<Lightning>(); }
    bool flashShown() { return runtime.scene()->findIncludingInactive("/Flash")->activeSelf(); }
    // The game time of each strike's thunder and the longest a flash stayed on, over `seconds`.
    std::vector<double> run(double seconds, double& longestFlash) {
        std::vector<double> thunder;
        // A negative value means that no flash is on at the moment; otherwise it is the game time
        // at which the current one was first seen.
        double flashOn = -1.0;
        longestFlash = 0.0;
        const double start = runtime.time().time();
        while (runtime.time().time() - start < seconds) {
            // A rise in the strike counter across a frame marks a thunder. Times are read after
            // the frame, so they are exact only to the 0.01 s step.
            const int before = storm().strikes();
            frame(0.01);
            if (storm().strikes() != before) thunder.push_back(runtime.time().time() - start);
            if (flashShown() && flashOn < 0.0) flashOn = runtime.time().time();
            // A flash is measured when it goes off, so one still burning when the run ends is not
            // counted.
            if (!flashShown() && flashOn >= 0.0) {
                longestFlash = std::max(longestFlash, runtime.time().time() - flashOn);
                flashOn = -1.0;
            }
        }
        return thunder;
    }
};

// Runs the same seed with and without the flash, since the flag may switch off only the light and
// not the thunder.
TEST(Lightning, StrikesComeThirtyFiveTo111SecondsApartAndThunderPlaysWithOrWithoutTheFlash) {
    for (const bool flashes : {true, false}) {
        SCOPED_TRACE(flashes ? "with the flash" : "thunder only");
        Storm s(flashes, 7);
        double longestFlash = 0.0;
        const std::vector<double> thunder = s.run(900.0, longestFlash);
        // Even at the longest gap of about 111 s, eight thunders take some 888 s and fit into the
        // 900 s run.
        ASSERT_GE(thunder.size(), 8u);
        EXPECT_GE(thunder[0], 35.0);
        EXPECT_LE(thunder[0], 111.0 + 0.02);
        for (std::size_t i = 1; i < thunder.size(); ++i) {
            // Thunder trails its flash by 0.25 to 2 s, so a late one followed by an early one come
            // closer together than the strikes do: 35 + 0.25 - 2 = 33.25 s, less 0.02 s for the
            // frame steps.
            EXPECT_GE(thunder[i] - thunder[i - 1], 35.25 - 2.0 - 0.02) << i;
            EXPECT_LE(thunder[i] - thunder[i - 1], 111.0 + 0.02) << i;
        }
        if (flashes) {
            EXPECT_GT(longestFlash, 0.0);
            EXPECT_LE(longestFlash, 0.1 + 0.02);
        } else {
            // An exact comparison is fine, because run writes this value only when a flash ends
            // and otherwise leaves the 0.0 it started with.
            EXPECT_EQ(longestFlash, 0.0);
        }
    }
    // The same seed, the same storm.
    double unused = 0.0;
    Storm a(true, 11), b(true, 11);
    // The times are compared exactly: both storms take the same frame steps, so equal seeds must
    // give equal doubles. With gaps of at most about 111 s, 400 s hold at least three strikes.
    EXPECT_EQ(a.run(400.0, unused), b.run(400.0, unused));
}

// A storm as the level writer makes it: a sun, a sky and the flash, a second sun that is off.
constexpr const char* kLitStorm = R"({"objects": [
    {"name": "Environment", "components": [{"type": "Environment", "fields": {"skyTop": "#59636e", "skyHorizon": "#9aa3ab"}}]},
    {"name": "Sun", "transform": {"rotation": [42, 32, 0]}, "components": [{"type": "Light", "fields": {"intensity": 0.8}}]},
    {"name": "Flash", "active": false, "transform": {"rotation": [60, -20, 0]},
     "components": [{"type": "Light", "fields": {"color": "#dfe8ff", "intensity": 2.4}}]},
    {"name": "Storm", "components": [{"type": "AudioSource"}, {"type": "Lightning", "fields": {
        "lightning": "/Flash", "isLightning": true, "Thunder": ["thunder"], "seed": 5}}]}]})";

TEST(Lightning, TheSkyAndTheSceneLightUpForTheFlashTimeOnlyAndTheThunderFollows) {
    GameRuntime g;
    NullRenderBackend backend;
    // Declared after the runtime and so destroyed before it, which is why the system is removed
    // from the runtime at the end of the test.
    RenderSystem render{g.runtime, backend};
    g.runtime.addSystem(render);
    ASSERT_EQ(g.loadScene("storm.json", kLitStorm), "");
    const GameObject& flash = g.object("/Flash");
    const Lightning& storm = g.get<Lightning>("/Storm");
    // One frame with the flash off gives the calm sky and sunlight that all later frames are
    // compared with.
    g.frame(0.01);
    const Color calmSky = backend.lastFrame()->environment.skyTop;
    const float calmLight = backend.lastFrame()->sun.color.r * backend.lastFrame()->sun.intensity;
    int flashes = 0;
    double litFrom = -1.0, litFor = 0.0, thunderAfter = -1.0;
    // Three strikes need at most about 333 s, so the 400 s limit only ends the loop if strikes
    // fail to come.
    while (g.runtime.time().time() < 400.0 && storm.strikes() < 3) {
        const int before = storm.strikes();
        g.frame(0.01);
        const double now = g.runtime.time().time();
        const FrameDesc& f = *backend.lastFrame();
        // Any difference counts as tinted, so after a flash the sky must return to exactly its
        // calm colour.
        const bool tinted = !(f.environment.skyTop == calmSky);
        // The frame drawn is lit exactly while the flash is on.
        ASSERT_EQ(tinted, flash.activeSelf()) << now;
        if (tinted) {
            EXPECT_GT(f.environment.skyTop.b, calmSky.b);
            EXPECT_GT(f.sun.color.r * f.sun.intensity, calmLight * 2.0f);
            // Only the first lit frame of a flash gets here, so a flash that lasts several frames
            // is counted once.
            if (litFrom < 0.0) {
                litFrom = now;
                ++flashes;
            }
        } else if (litFrom >= 0.0) {
            // Reached on the first calm frame after a flash. The limits of 0.05 and 0.1 s are
            // widened by 0.011 s, one frame of 0.01 s and a little for rounding.
            litFor = now - litFrom;
            EXPECT_GE(litFor, 0.05 - 0.011);
            EXPECT_LE(litFor, 0.1 + 0.011);
            // Despite its name this is a point in time, the moment the flash began: with now at
            // 50.08 and litFor at 0.08 it becomes 50.00. The wait until the thunder is then
            // measured from there.
            thunderAfter = now - litFor;
            litFrom = -1.0;
        }
        if (storm.strikes() != before) {
            // The first thunder must find a finished flash. That always leaves room, as the
            // shortest wait of 0.25 s is longer than the longest flash of 0.1 s.
            ASSERT_GE(thunderAfter, 0.0);
            EXPECT_GE(now - thunderAfter, 0.25 - 0.011);
            EXPECT_LE(now - thunderAfter, 2.0 + 0.011);
        }
    }
    EXPECT_EQ(flashes, 3);
    g.runtime.removeSystem(render);
}

TEST(TruckWeather, EveryTruckCarriesRainAndSnowEffectsDropsAndAWiperRigWithTwoBladesThatSweep) {
    for (int id = 0; id < 8; ++id) {
        SCOPED_TRACE("Truck" + std::to_string(id));
        LevelHarness l;
        // The truck is chosen through the profile, so the id has to be stored before the level
        // loads.
        l.store.setInt(profile::CurrentTruckID, id);
        ASSERT_EQ(l.load(), "");
        l.frame();
        GameObject& truck = l.truck();
        // Climbs from the object through its parents until it meets the truck. A null pointer
        // skips the loop and gives false, so each check that uses this also covers an effect that
        // was never set.
        auto onTruck = [&](const GameObject* o) {
            for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
                if (&t->gameObject() == &truck) return true;
            return false;
        };
        const TruckUtils& utils = *truck.getComponent<TruckUtils>();
        EXPECT_TRUE(onTruck(utils.rainEffect));
        EXPECT_TRUE(onTruck(utils.snowEffect));
        EXPECT_TRUE(onTruck(utils.MainCameraRainEffect));
        CameraInsideVehicle& cabin = *utils.Dashcamera;
        cabin.gameObject().setActive(true);  // into the cab: the cabin view takes its truck then
        l.frame();
        EXPECT_EQ(cabin.vehicle, truck.getComponent<VehicleController>());
        EXPECT_TRUE(truck.getComponent<VehicleController>()->cameraInsideVehicle());
        EXPECT_EQ(cabin.FVPHands.size(), 2u);
        // An ASSERT, because the next lines read through this pointer.
        ASSERT_TRUE(onTruck(cabin.RainDrops));
        const RainDrops* drops = cabin.RainDrops->getComponent<RainDrops>();
        ASSERT_NE(drops, nullptr);
        EXPECT_EQ(drops->vController, truck.getComponent<VehicleController>());
        // The drops are drawn by the renderer on their own object, and the wiper further down must
        // refer to that same pane.
        EXPECT_EQ(drops->frontWindow, cabin.RainDrops->getComponent<MeshRenderer>());
        EXPECT_TRUE(onTruck(cabin.outsideRainSfx));

        const auto wipers = truck.getComponentsInChildren<WiperComponent>();
        ASSERT_EQ(wipers.size(), 1u);
        WiperComponent& wiper = *wipers[0];
        EXPECT_EQ(wiper.frontWindow, drops->frontWindow);
        std::vector<Transform*> pivots;
        for (const char* side : {"PivotL", "PivotR"}) pivots.push_back(wiper.gameObject().transform().find(side));
        ASSERT_NE(pivots[0], nullptr);
        ASSERT_NE(pivots[1], nullptr);
        // Taken from the left pivot but used for both, so the two blades must share one rest
        // rotation.
        const glm::quat rest = pivots[0]->localRotation();
        wiper.Wiper();
        l.runFor(0.5);
        // The inverse of the rest rotation times the present one leaves just the turn since rest.
        // After half a second each blade must have turned by more than 45 degrees.
        for (Transform* p : pivots) EXPECT_GT(glm::angle(glm::inverse(rest) * p->localRotation()), glm::radians(45.0f));
        wiper.Wiper();
        // Switching off puts the blades back at rest within the call: no frame runs before this
        // check.
        for (Transform* p : pivots) EXPECT_LT(glm::angle(glm::inverse(rest) * p->localRotation()), 1e-3f);
    }
}

TEST(WiperComponent, EachStrokeOfTheBladesSwishesOnceAndSwitchedOffTheySwishNoMore) {
    LevelHarness l;
    NullAudioBackend backend;
    AudioSystem audio{l.runtime, backend};
    l.runtime.addSystem(audio);
    CueOptions quiet;
    // The synthesiser is kept from using speech; the test needs only the wiper clip, which is
    // registered before the level loads.
    quiet.allowSpeech = false;
    audio.clips().add(CueSynth(quiet).make(Cue::Wiper));
    ASSERT_EQ(l.load(), "");
    l.frame();
    WiperComponent& wiper = *l.truck().getComponentsInChildren<WiperComponent>().at(0);
    const auto swishes = [&] {
        // Counts by clip name, so other sounds of the level do not disturb the result.
        return std::count_if(backend.plays().begin(), backend.plays().end(), [](const PlayRecord& r) { return r.clip == "wiper"; });
    };
    EXPECT_EQ(swishes(), 0);
    wiper.Wiper();
    // Out and back in 1.4 s: two strokes a pass, four in two passes.
    l.runFor(2.8 - 0.04);
    // A stroke takes 0.7 s, so four begin at about 0, 0.7, 1.4 and 2.1 s. The run stops 0.04 s
    // short of 2.8 s, where the fifth would begin.
    EXPECT_EQ(swishes(), 4);
    wiper.Wiper();
    l.runFor(3.0);
    // Three seconds would hold more than two further passes, so a blade that kept going would be
    // heard.
    EXPECT_EQ(swishes(), 4);
    // The runtime belongs to the harness, which outlives the audio system, so the system is taken
    // out before it is destroyed.
    l.runtime.removeSystem(audio);
}

}  // namespace
}  // namespace bh::test
