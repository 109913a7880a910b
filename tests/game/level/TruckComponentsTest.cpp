// The truck's own components as the truck templates carry them: the relays to the level, the
// dashboard's lit and unlit look, rain, the horn, the hit warning, the driver's arms, and the
// two small helpers that belong to no truck (the visual wheel and the free-moving test body).
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/cameras/CameraInsideVehicle.h"
#include "game/level/FakeWheel.h"
#include "game/level/GameManager.h"
#include "game/level/Horn.h"
#include "game/level/Player.h"
#include "game/level/PlayerDriver.h"
#include "game/level/TruckSounds.h"
#include "game/level/TruckUtils.h"
#include "game/missions/OversizedLoad.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/CueSynth.h"
#include "game/world/TruckModels.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Euler.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/AnimatedMeshPlayer.h"
#include "platform/render/AnimationController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/VehicleCameras.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

using nlohmann::json;

// Truck0 to Truck7. The scene's truck list and the per-truck loops both take their count from
// here, so a new template is tested once this is raised.
constexpr int kTruckCount = 8;
// These two must match ignitionBtn in truckScene: its first entry is the colour with the engine
// off, its second with it on.
const Color kEngineOff{1, 0, 0, 1};
const Color kEngineOn{0, 1, 0, 1};

// The order matters: the truck is chosen by id, and TruckHarness then looks for an object called
// Truck plus that id, so entry 3 has to be Truck3.
json truckList() {
    json trucks = json::array();
    for (int n = 0; n < kTruckCount; ++n) trucks.push_back("trucks/Truck" + std::to_string(n));
    return trucks;
}

// A ground and the selected truck. With `systems`, also the level's controller, HUD and fuel as
// a level has them, found by their names.
json truckScene(bool systems, bool rain = false, bool oversized = false) {
    // The ground box is 2 high and centred at y = -1, so its top lies at y = 0, half a unit under
    // the spawn point. Component lists are wrapped in json::array because bare nested braces whose
    // elements are pairs starting with a string would be turned into an object.
    json objects = json::array({
        {{"name", "Ground"},
         {"transform", {{"position", {0, -1, 0}}}},
         {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {400, 2, 400}}}}}})}},
        {{"name", "SpawnPoint"}, {"transform", {{"position", {0, 0.5, 0}}}}},
        {{"name", "Spawner"},
         {"components", json::array({{{"type", "PlayerSpawner"},
                                      {"fields", {{"spawnPos", "/SpawnPoint"}, {"Trucks", truckList()}}}}})}},
        {{"name", "Rain"}, {"active", false}},
        {{"name", "CameraRain"}, {"active", false}},
        {{"name", "Snow"}, {"active", false}},
    });
    if (systems) {
        objects.push_back({{"name", "GameManager"},
                           {"components", json::array({{{"type", "GameManager"},
                                                        {"fields",
                                                         {{"playerSpawner", "/Spawner"},
                                                          {"Geartext", "/HUD/Gear"},
                                                          {"isRain", rain},
                                                          {"isOversized", oversized}}}}})}});
        objects.push_back({{"name", "UIManager"},
                           {"components", json::array({{{"type", "UIManager"},
                                                        {"fields",
                                                         {{"EngineOnOffButton", "/HUD/Engine"},
                                                          {"ignitionBtn", {{1, 0, 0, 1}, {0, 1, 0, 1}}}}}}})}});
        objects.push_back({{"name", "FuelManager"},
                           {"components", json::array({{{"type", "FuelManager"},
                                                        {"fields",
                                                         {{"playerSpawner", "/Spawner"},
                                                          {"OOFPanel", "/HUD/OutOfFuel"},
                                                          {"totalAmountText", "/HUD/OutOfFuel/Offer"}}}}})}});
        // The managers above refer to these objects by path, so names and nesting here must keep
        // matching. OutOfFuel starts inactive; a test that finds it active knows that something
        // opened it during the run.
        objects.push_back(
            {{"name", "HUD"},
             {"children",
              json::array({{{"name", "Gear"}, {"components", json::array({{{"type", "Text"}, {"fields", {{"text", "N"}}}}})}},
                           {{"name", "Engine"}, {"components", json::array({{{"type", "Image"}}})}},
                           {{"name", "OutOfFuel"},
                            {"active", false},
                            {"children", json::array({{{"name", "Offer"}, {"components", json::array({{{"type", "Text"}}})}}})}}})}});
    }
    return {{"name", "trucks"}, {"objects", objects}};
}

// A runtime with sound and input for tests of a single spawned truck. The null backend records
// what is played, so sounds can be counted without an audio device.
struct TruckHarness : GameRuntime {
    // Declared before audio, which takes it by reference: members are built in this order and
    // destroyed in reverse, so the backend outlives the audio system.
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};
    InputSystem input{runtime, false};

    TruckHarness() {
        runtime.addSystem(input);
        runtime.addSystem(audio);
        CueOptions quiet;
        quiet.allowSpeech = false;
        CueSynth synth(quiet);
        for (Cue cue : {Cue::Horn, Cue::WarningBeep, Cue::GearShift}) audio.clips().add(synth.make(cue));
    }
    // The destructor body runs before the members are destroyed, and the runtime in the base class
    // goes last, so the runtime is rid of both systems before they die.
    ~TruckHarness() {
        runtime.removeSystem(audio);
        runtime.removeSystem(input);
    }
    TruckHarness(const TruckHarness&) = delete;
    TruckHarness& operator=(const TruckHarness&) = delete;

    // Builds the scene; its components have been created but not started yet.
    std::string load(const json& scene, int truck = 0) {
        // The id has to be in the store before the scene loads, as the truck to spawn is chosen by
        // it. Callers treat an empty result as success.
        store.setInt(profile::CurrentTruckID, truck);
        return loadScene("trucks.json", scene.dump(), 2);
    }
    void run(double seconds) {
        // One frame stands for 0.02 s. Adding 0.5 before the cut to int rounds to the nearest
        // frame, so a quotient a hair below a whole number loses none: 0.3 s runs 15 frames and
        // 0.1 s runs 5.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) frame();
    }
    GameObject& object(const std::string& path) {
        // Inactive objects are included because the tests also look at hidden panels and effects.
        // A missing one throws with its path instead of leading to a null dereference.
        GameObject* o = runtime.scene()->findIncludingInactive(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    GameObject& truck() { return object("Truck" + std::to_string(store.getInt(profile::CurrentTruckID))); }
    // Walks down from the truck one name at a time. For Driver/ArmL it finds Driver, then takes
    // the rest after the slash: on the last name find returns npos, and the huge length that
    // results is cut by substr to the end of the string. A name that is not found ends the loop
    // and throws.
    GameObject& part(const std::string& path) {
        Transform* t = truck().transform().find(path.substr(0, path.find('/')));
        for (std::size_t at = path.find('/'); t && at != std::string::npos; at = path.find('/', at + 1))
            t = t->find(path.substr(at + 1, path.find('/', at + 1) - at - 1));
        if (!t) throw std::runtime_error("the truck has no " + path);
        return t->gameObject();
    }
    VehicleController& controller() { return *truck().getComponent<VehicleController>(); }
    TruckUtils& utils() { return *truck().getComponent<TruckUtils>(); }
};

// A quaternion and its negative are the same rotation, hence the abs. The limit lets through about
// 1.6 degrees of difference, and both arguments must have unit length.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

// ---- TruckUtils --------------------------------------------------------------------------

TEST(TruckUtils, EveryTruckRelaysItsEngineGearAndFuelEventsToTheLevelAndStillDrives) {
    for (int n = 0; n < kTruckCount; ++n) {
        SCOPED_TRACE("Truck" + std::to_string(n));
        TruckHarness h;
        ASSERT_EQ(h.load(truckScene(true), n), "");
        h.frame();
        VehicleController& truck = h.controller();
        const auto& engineButton = *h.object("/HUD/Engine").getComponent<Image>();
        const auto& gear = *h.object("/HUD/Gear").getComponent<Text>();

        // No frame runs between these calls and the checks, so the events must reach the HUD
        // inside the call itself.
        truck.startEngine();
        EXPECT_EQ(engineButton.color(), kEngineOn);
        truck.shiftTo(1);
        EXPECT_EQ(gear.text(), "1");
        truck.shiftTo(-1);
        EXPECT_EQ(gear.text(), "R");
        truck.shiftTo(1);

        h.input.input().inject(KeyChange{Key::W, true});  // the player's throttle key
        h.run(3.0);
        h.input.input().inject(KeyChange{Key::W, false});
        EXPECT_GT(truck.forwardSpeed(), 1.0f);

        truck.stopEngine();
        EXPECT_EQ(engineButton.color(), kEngineOff);

        // The engine was just stopped, so it has to run again before an empty tank can be seen to
        // stop it.
        truck.startEngine();
        h.truck().getComponent<FuelTank>()->setAmount(0.0f);
        h.frame();
        EXPECT_FALSE(truck.engineRunning());
        EXPECT_TRUE(h.object("/HUD/OutOfFuel").activeSelf());
        EXPECT_NE(h.object("/HUD/OutOfFuel/Offer").getComponent<Text>()->text().find("4000"), std::string::npos);
    }
}

// What a truck template has of the dashboard, and what EngineToggle must therefore switch.
struct DashboardCase {
    int truck;
    bool runningLights;
    bool map;
};

TEST(TruckUtils, TheEngineSwitchesTheDashboardBetweenLitAndUnlitWithOnlyThePartsATruckHas) {
    // Covers a truck with neither extra, one with running lights only and one with both.
    const DashboardCase cases[] = {{0, false, false}, {2, true, false}, {4, true, true}};
    for (const DashboardCase& c : cases) {
        SCOPED_TRACE("Truck" + std::to_string(c.truck));
        TruckHarness h;
        ASSERT_EQ(h.load(truckScene(false), c.truck), "");  // no level around it: nothing to relay to
        h.frame();
        TruckUtils& u = h.utils();
        ASSERT_NE(u.Buttons, nullptr);
        ASSERT_NE(u.SpeedoMeter, nullptr);
        EXPECT_EQ(u.DrlON != nullptr, c.runningLights);
        EXPECT_EQ(u.DrlMesh != nullptr, c.runningLights);
        EXPECT_EQ(u.Map != nullptr, c.map);
        // Slot 0 is remembered before the first switch, to show later that replacing the slot at
        // DashboardSpeedoIndex leaves its neighbour alone.
        const auto bezel = u.SpeedoMeter->material(0);

        // Two full rounds, so a switch that works only once, or that does not restore the unlit
        // look, is caught.
        for (bool started : {true, false, true, false}) {
            SCOPED_TRACE(started ? "engine started" : "engine stopped");
            if (started) h.controller().startEngine();
            else h.controller().stopEngine();
            EXPECT_EQ(u.Buttons->material(static_cast<std::size_t>(u.DashboardIndex)), started ? u.ButtonsON : u.ButtonsOFF);
            EXPECT_EQ(u.SpeedoMeter->material(static_cast<std::size_t>(u.DashboardSpeedoIndex)),
                      started ? u.DashON : u.DashOFF);
            EXPECT_EQ(u.SpeedoMeter->material(0), bezel);  // only the one slot changes
            EXPECT_EQ(u.SpeedoNeedle->activeSelf(), started);
            // On a truck without these parts the pointers are null, so they may be read only under
            // this condition.
            if (c.runningLights) {
                EXPECT_EQ(u.DrlON->activeSelf(), started);
                EXPECT_EQ(u.DrlOFF->activeSelf(), !started);
                EXPECT_EQ(u.DrlMesh->material(static_cast<std::size_t>(u.DrlIndex)),
                          started ? u.DrlOnMaterial : u.DrlOffMaterial);
            }
            if (c.map) {
                EXPECT_EQ(u.Map->activeSelf(), started);
            }
        }
    }
}

// The lamps' lit lenses on every truck: each has its model, shows only while its lamp is lit,
// and a lit lens is drawn over the unlit one it lights (the brake lights over the tail lights).
TEST(VehicleLights, EveryTrucksLampsLightWithTheHeadLightsTheBrakesAndTheBlinkers) {
    for (int n = 0; n < kTruckCount; ++n) {
        SCOPED_TRACE("Truck" + std::to_string(n));
        TruckHarness h;
        ASSERT_EQ(h.load(truckScene(false), n), "");
        h.frame();
        EXPECT_FALSE(h.runtime.log().contains("VehicleLook")) << "a lamp without its model";
        VehicleLights& lights = *h.truck().getComponent<VehicleLights>();
        struct Group {
            const char* name;
            const std::vector<GameObject*>* lamps;
            const std::shared_ptr<Material>* glow;
        };
        const Group groups[] = {{"head", &lights.headLamps, &lights.headLit},
                                {"tail", &lights.tailLamps, &lights.tailLit},
                                {"brake", &lights.brakeLamps, &lights.brakeLit},
                                {"left", &lights.leftLamps, &lights.indicatorLit},
                                {"right", &lights.rightLamps, &lights.indicatorLit}};
        for (const Group& g : groups) {
            SCOPED_TRACE(g.name);
            // An empty list must stop the test here, because the lit and dark helpers below both
            // return true for one.
            ASSERT_FALSE(g.lamps->empty());
            ASSERT_NE(*g.glow, nullptr);
            for (GameObject* lamp : *g.lamps) {
                ASSERT_NE(lamp, nullptr);
                const MeshRenderer* r = lamp->getComponent<MeshRenderer>();
                ASSERT_NE(r, nullptr);
                ASSERT_NE(r->mesh(), nullptr);
                EXPECT_EQ(r->material(0), *g.glow);  // glowing, not shaded, once the lights have started
                EXPECT_FALSE(lamp->activeSelf());
            }
        }
        // True only if the whole group is on. It is not the opposite of dark: a group with some
        // lamps on fails both, so a half-switched group is caught either way.
        auto lit = [](const std::vector<GameObject*>& lamps) {
            bool all = true;
            for (GameObject* lamp : lamps) all = all && lamp->activeSelf();
            return all;
        };
        auto dark = [](const std::vector<GameObject*>& lamps) {
            for (GameObject* lamp : lamps)
                if (lamp->activeSelf()) return false;
            return true;
        };

        // One switch drives head and tail lamps together, and the change shows at once, without a
        // frame. The brake lamps are a separate list and must stay dark.
        lights.ToggleHeadLights();
        EXPECT_TRUE(lit(lights.headLamps));
        EXPECT_TRUE(lit(lights.tailLamps));
        EXPECT_TRUE(dark(lights.brakeLamps));
        lights.ToggleHeadLights();
        EXPECT_TRUE(dark(lights.headLamps));
        EXPECT_TRUE(dark(lights.tailLamps));

        // Rolling forward, then the brake key: the brake lights while it is held.
        h.controller().startEngine();
        h.controller().shiftTo(1);
        h.input.input().inject(KeyChange{Key::W, true});
        h.run(2.0);
        h.input.input().inject(KeyChange{Key::W, false});
        // Letting go of the throttle alone must not count as braking.
        EXPECT_TRUE(dark(lights.brakeLamps));
        h.input.input().inject(KeyChange{Key::S, true});
        h.run(0.3);
        EXPECT_TRUE(lit(lights.brakeLamps));
        h.input.input().inject(KeyChange{Key::S, false});
        h.run(0.1);
        EXPECT_TRUE(dark(lights.brakeLamps));

        // The left blinker blinks the left lamps, half the time, and never the right ones.
        lights.ToggleLeftBlinker();
        int on = 0, frames = 0;
        // 100 frames at 0.02 s are 2 s of blinking; between 40 and 60 of them must have all left
        // lamps lit. Each frame also compares the lamps with leftLampLit, so the lenses may not
        // lag behind the blinker's state.
        for (int i = 0; i < 100; ++i, ++frames) {
            h.frame();
            on += lit(lights.leftLamps);
            EXPECT_EQ(lit(lights.leftLamps), lights.leftLampLit());
            EXPECT_TRUE(dark(lights.rightLamps));
        }
        EXPECT_NEAR(static_cast<float>(on) / static_cast<float>(frames), 0.5f, 0.1f);
        lights.ToggleLeftBlinker();
        EXPECT_TRUE(dark(lights.leftLamps));

        // Each lit lens covers its unlit one: the glow's box holds the lens's.
        const MeshRenderer& tail = *lights.tailLamps[0]->getComponent<MeshRenderer>();
        const MeshRenderer& brake = *lights.brakeLamps[0]->getComponent<MeshRenderer>();
        // The boxes are compared in the meshes' own coordinates and must nest strictly on all
        // three axes: unlit lens inside tail glow, tail glow inside brake glow. An equal face
        // would put two surfaces at the same depth, with no certain winner when drawn.
        const Bounds& lens = truckModel("truckChassis part=tail")->bounds();
        const Bounds& t = tail.mesh()->bounds();
        const Bounds& b = brake.mesh()->bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_LT(t.min[k], lens.min[k]);
            EXPECT_GT(t.max[k], lens.max[k]);
            EXPECT_LT(b.min[k], t.min[k]);
            EXPECT_GT(b.max[k], t.max[k]);
        }
    }
}

TEST(TruckUtils, ATruckWithNoDashboardAtAllTogglesWithoutComplaint) {
    TruckHarness h;
    // A TruckUtils alone, with none of its fields filled in, so the calls below have to cope with
    // absent parts and a null manager.
    ASSERT_EQ(h.load({{"name", "bare"}, {"objects", json::array({{{"name", "Truck"}, {"components", json::array({{{"type", "TruckUtils"}}})}}})}}),
              "");
    h.frame();
    auto& u = *h.object("/Truck").getComponent<TruckUtils>();
    u.EngineToggle(true);
    u.EngineToggle(false);
    u.ShowSnowEffect(true);
    u.StartEngine();
    u.CurrGear();
    u.OOF();
    EXPECT_EQ(u.manager, nullptr);
    // Asks for an entirely empty log, so a warning from the load would fail the test as well.
    EXPECT_TRUE(h.runtime.log().lines().empty());
}

TEST(TruckUtils, AMaterialSlotPastTheMeshsListIsNamedInTheLogAndTheLookStays) {
    TruckHarness h;
    ASSERT_EQ(h.load(truckScene(false), 0), "");
    h.frame();
    TruckUtils& u = h.utils();
    // Only the speedometer's index is made invalid. The buttons must still switch, so one bad slot
    // does not stop the rest of the toggle.
    u.DashboardSpeedoIndex = 5;
    const auto before = u.SpeedoMeter->sharedMaterials();
    h.controller().startEngine();
    EXPECT_EQ(u.SpeedoMeter->sharedMaterials(), before);
    EXPECT_EQ(u.Buttons->material(0), u.ButtonsON);
    EXPECT_TRUE(h.runtime.log().contains("/Truck0/Dashboard/Speedometer: TruckUtils: no material slot 5"));
}

struct RainCase {
    const char* what;
    bool rain;
    bool truckHasRainEffect;
    bool effectsShown;
};

TEST(TruckUtils, RainShowsTheEffectsAndTheWindscreenDropsOnlyForATruckWithARainEffect) {
    // The effects need both conditions: rows one and three each lack one of them.
    const RainCase cases[] = {
        {"rainy level, truck without a rain effect", true, false, false},
        {"rainy level, truck with a rain effect", true, true, true},
        {"dry level, truck with a rain effect", false, true, false},
    };
    for (const RainCase& c : cases) {
        SCOPED_TRACE(c.what);
        TruckHarness h;
        ASSERT_EQ(h.load(truckScene(true, c.rain)), "");
        TruckUtils& u = h.utils();
        ASSERT_NE(u.Dashcamera, nullptr);
        // Set between load and the first frame: the components exist by then but have not started,
        // so they find these values when they do.
        u.MainCameraRainEffect = &h.object("/CameraRain");
        u.rainEffect = c.truckHasRainEffect ? &h.object("/Rain") : nullptr;
        h.frame();
        EXPECT_EQ(u.isRain, c.rain);
        EXPECT_EQ(h.object("/Rain").activeSelf(), c.effectsShown);
        EXPECT_EQ(h.object("/CameraRain").activeSelf(), c.effectsShown);
        EXPECT_EQ(u.Dashcamera->isRainDrops, c.effectsShown);
        EXPECT_EQ(u.Dashcamera->gameObject().name(), "CabinCamera");
    }
}

TEST(TruckUtils, TheSnowEffectShowsAndHidesOnRequest) {
    TruckHarness h;
    ASSERT_EQ(h.load(truckScene(true)), "");
    h.utils().snowEffect = &h.object("/Snow");
    h.frame();
    h.utils().ShowSnowEffect(true);
    EXPECT_TRUE(h.object("/Snow").activeSelf());
    h.utils().ShowSnowEffect(false);
    EXPECT_FALSE(h.object("/Snow").activeSelf());
}

// ---- The rest of every truck template --------------------------------------------------

TEST(TruckTemplates, EachHasAHitchVolumeAtItsCouplingPointAndAnOversizeKitForOversizedJobs) {
    for (int n = 0; n < kTruckCount; ++n) {
        SCOPED_TRACE("Truck" + std::to_string(n));
        TruckHarness h;
        ASSERT_EQ(h.load(truckScene(true, false, true), n), "");
        h.frame();
        const GameObject& hitch = h.part("HitchVolume");
        EXPECT_EQ(hitch.tag(), "trailerHitch");
        const auto* volume = hitch.getComponent<Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        // localPosition is relative to the parent, so this comparison with couplingPoint holds
        // only while HitchVolume sits directly under the truck.
        EXPECT_LT(glm::length(hitch.transform().localPosition() - h.truck().getComponent<TrailerHitch>()->couplingPoint), 1e-4f);

        const auto& kit = *h.truck().getComponent<OversizedLoad>();
        ASSERT_NE(kit.OversizeBanner, nullptr);
        EXPECT_TRUE(kit.OversizeBanner->activeInHierarchy());
        for (const AnimatedMeshPlayer* flag : {kit.flag, kit.flag2}) {
            ASSERT_NE(flag, nullptr);
            // Being under the banner, the flags are hidden with it on jobs that are not oversized.
            EXPECT_TRUE(flag->gameObject().transform().isChildOf(kit.OversizeBanner->transform()));
            EXPECT_GT(flag->frameCount(), 0);
            ASSERT_NE(flag->target(), nullptr);
            EXPECT_NE(flag->target()->mesh(), nullptr);
            // The truck has not driven yet, so the flags play at the speed flagSpeed gives for
            // standing still.
            EXPECT_EQ(flag->getSpeed(), OversizedLoad::flagSpeed(0.0f));
        }
    }
}

// The counterpart of the test above, with isOversized false. activeInHierarchy also takes a hidden
// parent into account, so it does not matter which object does the hiding.
TEST(TruckTemplates, OnAnOrdinaryJobTheOversizeBannerStaysHidden) {
    TruckHarness h;
    ASSERT_EQ(h.load(truckScene(true)), "");
    h.frame();
    EXPECT_FALSE(h.truck().getComponent<OversizedLoad>()->OversizeBanner->activeInHierarchy());
}

// ---- Horn and TruckSounds ----------------------------------------------------------------

TEST(Horn, TheHornSoundsFromPressUntilRelease) {
    TruckHarness h;
    ASSERT_EQ(h.load(truckScene(false), 3), "");
    h.frame();
    Horn& horn = *h.truck().getComponentInChildren<Horn>();
    ASSERT_NE(horn.horn, nullptr);
    horn.playHorn();
    horn.playHorn();  // a second press while it sounds keeps the one tone
    EXPECT_TRUE(horn.horn->isPlaying());
    // Two presses, one recorded play. It loops, which is why the horn still sounds a second later
    // without another press.
    ASSERT_EQ(h.backend.countPlays("horn"), 1);
    EXPECT_TRUE(h.backend.plays().back().loop);
    h.run(1.0);
    EXPECT_TRUE(horn.horn->isPlaying());
    horn.stopHorn();
    EXPECT_FALSE(horn.horn->isPlaying());
}

TEST(TruckSounds, AHitBeepsInTheCabinViewAndIsSilentFromAnOutsideCamera) {
    TruckHarness h;
    ASSERT_EQ(h.load(truckScene(false), 1), "");
    h.frame();
    auto& cameras = *h.truck().getComponent<VehicleCameras>();
    auto& sounds = *h.truck().getComponentInChildren<TruckSounds>();
    ASSERT_EQ(sounds.cameraDashBoard, &h.part("CabinCamera"));

    // Plays add up over the whole test, so 0 here and 1 after the hit in the cab mean that only
    // the second hit beeped.
    cameras.SetCamera(0);  // the chase camera
    h.controller().onHit.invoke();
    EXPECT_EQ(h.backend.countPlays("warningBeep"), 0);

    cameras.SetCamera(1);  // inside the cab
    h.controller().onHit.invoke();
    EXPECT_EQ(h.backend.countPlays("warningBeep"), 1);
    EXPECT_FALSE(h.backend.plays().back().loop);
}

// ---- PlayerDriver ------------------------------------------------------------------------

TEST(PlayerDriver, TheSteeringSetsTheSideBeingSteeredAndLeavesTheOtherAmount) {
    TruckHarness h;
    ASSERT_EQ(h.load(truckScene(false), 5), "");
    h.frame();
    PlayerDriver& driver = *h.truck().getComponentInChildren<PlayerDriver>();
    ASSERT_EQ(driver.target, &h.controller());
    AnimationController& anim = *driver.PlayerAnim;

    // One call to steer and the full animation state after it; the amount a step does not set
    // carries over from earlier steps.
    struct Step {
        float angle;
        bool left;
        float steerLeft;
        float steerRight;
    };
    // A positive angle is right; zero counts as left. The amount is the size of the angle times
    // 0.025, so 20 gives 0.5 and -40 gives 1.0. The rows depend on their order, as one driver goes
    // through them all.
    const Step steps[] = {
        {0.0f, true, 0.0f, 0.0f},
        {20.0f, false, 0.0f, 0.5f},    // steerLeft keeps its last amount
        {-40.0f, true, 1.0f, 0.5f},    // and so does steerRight
        {0.0f, true, 0.0f, 0.5f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.angle);
        // Called directly with no frame in between, so the vehicle's own steering does not
        // overwrite the angle.
        driver.steer(s.angle);
        EXPECT_EQ(anim.getBool("left"), s.left);
        EXPECT_EQ(anim.getBool("right"), !s.left);
        EXPECT_FLOAT_EQ(anim.getFloat("steerLeft"), s.steerLeft);
        EXPECT_FLOAT_EQ(anim.getFloat("steerRight"), s.steerRight);
    }
}

TEST(PlayerDriver, TheDriversArmsTurnWithTheFrontWheelsAndComeBackWhenStraight) {
    TruckHarness h;
    ASSERT_EQ(h.load(truckScene(false), 0), "");
    h.frame();
    const GameObject& arm = h.part("Driver/ArmL");
    // Taken while the wheels are straight, so it is the pose the arm has to return to.
    const glm::quat rest = arm.transform().localRotation();

    h.input.input().setAxisOverride("Horizontal", 1.0f);  // full right lock
    h.run(2.0);
    const float angle = h.controller().steeringAngle();
    // Stops here unless the wheels have turned more than 20 degrees; with a smaller angle the arm
    // might move too little for sameRotation to tell.
    ASSERT_GT(angle, 20.0f);
    const AnimationController& anim = *h.truck().getComponentInChildren<PlayerDriver>()->PlayerAnim;
    EXPECT_TRUE(anim.getBool("right"));
    EXPECT_NEAR(anim.getFloat("steerRight"), angle * PlayerDriver::kSteerScale, 1e-4f);
    EXPECT_FALSE(sameRotation(arm.transform().localRotation(), rest));

    h.input.input().setAxisOverride("Horizontal", 0.0f);
    h.run(3.0);
    EXPECT_NEAR(h.controller().steeringAngle(), 0.0f, 0.01f);
    EXPECT_TRUE(sameRotation(arm.transform().localRotation(), rest));
}

// ---- FakeWheel ---------------------------------------------------------------------------

TEST(FakeWheel, TheFakeWheelFollowsTheRealWheelsHeightAndRotationAndKeepsItsOwnPlace) {
    TruckHarness h;
    // The body is turned by 30 degrees and raised by 1, so local and world coordinates differ, and
    // the two wheels stand at different z. The fakeWheel field names the real wheel on purpose, to
    // show that the component replaces it with its own object.
    ASSERT_EQ(h.load(json::parse(R"({"name": "wheels", "objects": [
        {"name": "Body", "transform": {"position": [0, 1, 0], "rotation": [0, 30, 0]}, "children": [
            {"name": "Real", "transform": {"position": [1, -0.5, 2]}},
            {"name": "Fake", "transform": {"position": [1, -0.5, 0.8]},
             "components": [{"type": "FakeWheel", "fields": {"referenceWheel": "/Body/Real", "fakeWheel": "/Body/Real"}}]}]}
    ]})")),
              "");
    FakeWheel& fake = *h.object("/Body/Fake").getComponent<FakeWheel>();
    EXPECT_EQ(fake.fakeWheel, &h.object("/Body/Fake"));  // always its own object

    Transform& real = h.object("/Body/Real").transform();
    const Transform& own = h.object("/Body/Fake").transform();
    const glm::vec3 place = own.position();
    struct Pose {
        float height;
        glm::vec3 euler;
    };
    for (const Pose& p : {Pose{0.8f, {90, 0, 0}}, Pose{0.3f, {200, 25, 0}}, Pose{0.55f, {10, -30, 0}}}) {
        SCOPED_TRACE(p.height);
        // Only the height changes; x and z are passed back unchanged, so a fake wheel that copied
        // the whole position would end up at the wrong place.
        real.setPosition({real.position().x, p.height, real.position().z});
        real.setRotation(quatFromEuler(p.euler));
        h.frame();
        EXPECT_NEAR(own.position().x, place.x, 1e-4f);
        EXPECT_NEAR(own.position().z, place.z, 1e-4f);
        EXPECT_NEAR(own.position().y, p.height, 1e-4f);
        EXPECT_TRUE(sameRotation(own.rotation(), real.rotation()));
        EXPECT_LT(glm::length(fake.newPosition - own.position()), 1e-4f);
    }
}

// ---- Player ------------------------------------------------------------------------------

struct AxisCase {
    const char* what;
    float vertical;
    float horizontal;
    float heading;
};

TEST(Player, TheVerticalAxisMovesItAlongItsForwardAndTheHorizontalAxisTurnsIt) {
    const AxisCase cases[] = {
        {"still", 0.0f, 0.0f, 90.0f},
        {"ahead", 1.0f, 0.0f, 90.0f},
        {"back", -0.5f, 0.0f, 90.0f},
        {"turning right on the spot", 0.0f, 1.0f, 90.0f},
        {"turning left while driving", 1.0f, -1.0f, 0.0f},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        TruckHarness h;
        ASSERT_EQ(h.load(json::parse(R"({"name": "body", "objects": [
            {"name": "Body", "transform": {"rotation": [0, )" + std::to_string(c.heading) + R"(, 0]},
             "components": [{"type": "Player"}]}]})")),
                  "");
        h.input.input().setAxisOverride("Vertical", c.vertical);
        h.input.input().setAxisOverride("Horizontal", c.horizontal);
        GameObject& body = h.object("/Body");
        const Player& p = *body.getComponent<Player>();
        EXPECT_EQ(p.moveSpeed, 20.0f);
        EXPECT_EQ(p.rotationSpeed, 30.0f);

        // One frame at a time: each moves along the heading it had, then turns.
        glm::vec3 expected = body.transform().position();
        float heading = c.heading;
        for (int i = 0; i < 50; ++i) {
            // At full throttle a frame moves 20 * 0.02 = 0.4, so 50 frames make 20; full turn adds
            // 0.6 degrees a frame, 30 in all.
            expected += quatFromEuler({0, heading, 0}) * glm::vec3(0, 0, 1) * (20.0f * c.vertical * 0.02f);
            heading += 30.0f * c.horizontal * 0.02f;
            h.frame();
        }
        // Tight enough to settle the order: turning before moving would swing the last case's path
        // by 0.6 degrees and put its end about 0.2 away.
        EXPECT_LT(glm::length(body.transform().position() - expected), 1e-3f);
        EXPECT_TRUE(sameRotation(body.transform().rotation(), quatFromEuler({0, heading, 0})));
        EXPECT_NEAR(body.transform().position().y, 0.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace bh::test
