#pragma once
// A small job for the computer player, read by the real loader with the real truck and trailer
// templates and the real level components: flat ground, a road that runs straight, bends right
// and runs straight again, the truck's spawn point with the trailer behind it, a toll lane, a
// gas station, a boom barrier, a loading bay (pickup jobs) and the target bay, and a HUD laid
// out as the levels lay theirs out (/LevelSystems/...). The test stands in for the platform:
// it provides the input and hands its fingers to the HUD as the game does, and steps frames of
// 1/60 s.

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotComponents.h"
#include "game/level/GameManager.h"
#include "game/level/PlayerSpawner.h"
#include "game/missions/PickupMission.h"
#include "game/profile/ProfileKeys.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Settings.h"
#include "platform/ui/DrivingControls.h"
#include "platform/ui/UiInput.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {

struct JobLayout {
    bool pickup = false;       // a loading bay on the road, the trailer starts empty
    bool toll = true;
    bool gasStation = true;
    bool barrier = true;
    float barrierArea = 0.0f;  // m of the barrier's area before its arm; 0: the template's
    int lanes = 2;
    float width = 8.0f;
    int reward = 1000;
    int bonus = 250;
};

// The road: 220 m north, a right-hand bend of 80 m radius, 220 m east.
inline constexpr float kBendRadius = 80.0f;
inline constexpr float kFirstLeg = 220.0f;
inline constexpr float kLastLeg = 220.0f;

inline nlohmann::json roadPoints() {
    nlohmann::json pts = nlohmann::json::array();
    pts.push_back({0, 0, -20});
    pts.push_back({0, 0, kFirstLeg - 20});
    for (int i = 1; i <= 18; ++i) {
        const float a = glm::radians(5.0f * static_cast<float>(i));
        pts.push_back({kBendRadius - kBendRadius * std::cos(a), 0, kFirstLeg - 20 + kBendRadius * std::sin(a)});
    }
    pts.push_back({kBendRadius + kLastLeg, 0, kFirstLeg - 20 + kBendRadius});
    return pts;
}

namespace fixture {

using nlohmann::json;

inline json vec(float x, float y, float z) { return json::array({x, y, z}); }

inline json object(const std::string& name, json components = json::array(), json children = json::array()) {
    json o{{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

inline json at(json o, float x, float y, float z, float yaw = 0.0f) {
    o["transform"] = {{"position", vec(x, y, z)}, {"rotation", vec(0, yaw, 0)}};
    return o;
}

inline json component(const std::string& type, json fields = json::object()) {
    return json{{"type", type}, {"fields", std::move(fields)}};
}

inline json call(const std::string& target, const std::string& op) { return json{{"target", target}, {"call", op}}; }

}  // namespace fixture

inline nlohmann::json jobScene(const JobLayout& job = {}) {
    using namespace fixture;
    json trucks = json::array();
    for (int n = 0; n < 8; ++n) trucks.push_back("trucks/Truck" + std::to_string(n));
    const float lane = job.lanes >= 2 ? job.width / static_cast<float>(job.lanes) * 0.5f : 0.0f;
    const std::string sys = "/LevelSystems";
    const std::string gm = sys + "/GameManager";
    const std::string cp = sys + "/CheckPoints";
    auto override = [](const std::string& path, const std::string& type, json fields) {
        return json{{"path", path}, {"component", type}, {"fields", std::move(fields)}};
    };
    auto instance = [](const std::string& templ, const std::string& name, float x, float z, float yaw) {
        return at(json{{"template", templ}, {"name", name}}, x, 0.0f, z, yaw);
    };

    // The trailer stands right behind the truck; coupling tells the level as a level file does.
    json trailer = instance("trailers/Trailer0", "Trailer", lane, -4.8f, 0.0f);
    trailer["transform"]["position"] = vec(lane, 0.2f, -4.8f);
    json coupled = json::array({{{"target", "."}, {"component", "Trailer"}, {"call", "onAttach"}},
                                call(cp, "TrailerConnect"),
                                {{"target", cp}, {"call", "AttachTrailer"}, {"arg", 0}},
                                call(gm, "TrailerAttachGUIOFF"),
                                call(gm, "ShowWaypoints")});
    trailer["overrides"] = json::array({override("", "TrailerVehicle", {{"onCoupled", coupled}}),
                                        override("", "Trailer", {{"trailerAttachGUI", sys + "/HUD/TrailerAttach"}})});

    json objects = json::array();
    objects.push_back(at(object("Ground", json::array({component("BoxCollider", {{"size", vec(3000, 2, 3000)}})})), 0,
                         -1, 0));
    objects.push_back(object("Road", json::array({component(
                                         "LevelRoute", {{"points", roadPoints()}, {"width", job.width}, {"lanes", job.lanes}})})));
    objects.push_back(at(object("SpawnPoint"), lane, 0.5f, 0.0f));
    objects.push_back(object("Spawner", json::array({component("PlayerSpawner", {{"spawnPos", "/SpawnPoint"},
                                                                                 {"Trucks", trucks},
                                                                                 {"GUI", sys + "/Dashboard"},
                                                                                 {"Trailer", "/Trailer"},
                                                                                 {"TrailerGUI", sys + "/HUD/TrailerAttach"}})})));
    objects.push_back(trailer);
    objects.push_back(object("Waypoints", json::array(), json::array({object("LoadingBay"), object("Destination")})));

    // North leg: toll at 60 m, loading bay at 110 m, pump at 170 m (all on the centreline,
    // their areas span the road); the barrier and the target bay stand on the east leg.
    const float east = kFirstLeg - 20 + kBendRadius;  // z of the east leg
    if (job.toll) objects.push_back(instance("world/TollBooth", "Toll", 0, 60, 0));
    if (job.pickup) objects.push_back(instance("world/LoadingBay", "LoadingBay", lane, 110, 0));
    if (job.gasStation) objects.push_back(instance("world/GasStation", "GasStation", 0, 170, 0));
    if (job.barrier) {
        json barrier = instance("world/BoomBarrier", "Barrier", kBendRadius + 90, east, 90);
        if (job.barrierArea > 0.0f)
            barrier["overrides"] = json::array({override(
                "", "BoxCollider", {{"size", vec(12, 5, job.barrierArea + 4)}, {"center", vec(0, 2.5f, -job.barrierArea / 2 + 2)}})});
        objects.push_back(barrier);
    }
    objects.push_back(instance("world/TargetBay", "TargetBay", kBendRadius + 170, east - lane, 90));

    objects.push_back(json{{"template", "level/LevelSystems"},
                           {"name", "LevelSystems"},
                           {"overrides", json::array({override("GameManager", "GameManager",
                                                               {{"levelReward", job.reward},
                                                                {"parkBonus", job.bonus},
                                                                {"levelnum", 1},
                                                                {"Waypoints", "/Waypoints"},
                                                                {"playerSpawner", "/Spawner"}}),
                                                      override("CheckPoints", "checkPointManager",
                                                               {{"startCheckPoint", vec(lane, 0.5f, 0.0f)},
                                                                {"playerSpawner", "/Spawner"},
                                                                {"Trailers", json::array({"/Trailer"})}}),
                                                      override("UIManager", "UIManager", {{"isTutorial", true}}),
                                                      override("HUD", "CargoIcons", {{"startsLoaded", !job.pickup}})})}});
    return json{{"name", "AutopilotJob"}, {"objects", objects}};
}

struct AutopilotHarness : GameRuntime {
    static constexpr int kScene = 2;
    static constexpr double kFrame = 1.0 / 60.0;

    Input input;
    // Fingers reach the HUD's controls as in the game, and the controls write their channels.
    UiInput ui{runtime, input};
    DrivingControls& controls = ui.drivingControls();
    Settings settings;
    Analytics analytics{runtime, {}};
    AdService ads{runtime, fastAds()};

    static AdSimulation fastAds() {
        AdSimulation s;
        s.closeCountdownSeconds = 2.0f;
        return s;
    }

    AutopilotHarness() {
        runtime.addSystem(ui);
        runtime.services().provide(input);
        runtime.services().provide(settings);
        runtime.services().provide(analytics);
        runtime.services().provide(ads);
        store.setInt(profile::PlayerMoney, 5000);
        store.setFloat(profile::truckFuel(0), 100.0f);
    }

    std::string load(const nlohmann::json& scene) {
        return loadScene("job.json", scene.dump(), kScene);
    }

    // Loads the job and puts the computer player in it, as the app does.
    Autopilot& start(const JobLayout& job = {}) {
        const std::string error = load(jobScene(job));
        if (!error.empty()) throw std::runtime_error(error);
        frame();
        // The level's touch steering follows the stored layout (the truck template's binding in
        // a real level).
        truck().getComponent<VehicleController>()->setTouchInputEnabled(true);
        GameObject& o = scene().createObject("Autopilot");
        return o.addComponent<Autopilot>();
    }

    // A frame of 1/60 s, with the input stepped first as the app steps it.
    void frame() {
        input.update(static_cast<float>(kFrame));
        GameRuntime::frame(kFrame);
    }
    // Steps until the autopilot is done, or `seconds` of game time have passed.
    void runUntilDone(Autopilot& pilot, double seconds) {
        const double end = runtime.time().time() + seconds;
        while (!pilot.report().done() && runtime.time().time() < end) frame();
    }

    ~AutopilotHarness() {
        runtime.removeSystem(ui);
        runtime.services().withdraw<AdService>();
        runtime.services().withdraw<Analytics>();
    }
    GameManager& manager() { return *object("/LevelSystems/GameManager").getComponent<GameManager>(); }
    GameObject& truck() {
        GameObject* t = object("/Spawner").getComponent<PlayerSpawner>()->GetSpawnedTruck();
        if (!t) throw std::runtime_error("no truck was spawned");
        return *t;
    }
    int levelCompleteEvents() const {
        int n = 0;
        for (const AnalyticsEvent& e : analytics.events())
            if (e.name == "Level Complete" && e.parameter && e.parameter->name == "Parked Successfully") ++n;
        return n;
    }
};

}  // namespace bh::test
