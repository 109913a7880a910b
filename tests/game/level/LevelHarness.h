/*
 * Builds a level as JSON from the constants below and runs it through the loader, so a test can
 * edit the JSON or the stored profile first and then look at the objects that result. A test calls
 * saveResume, if it wants a resumed job, and then load; the spawner acts during the load, so a
 * profile written afterwards comes too late for it. The accessors find objects by their scene path
 * and so need a loaded scene that holds them.
 */
#pragma once
// A small level on a manual clock with a memory profile, read by the real loader with the real
// truck and trailer templates: a ground, a spawn point, the dashboard display, the trailer wired
// to the checkpoint manager, a saving notice, a tow panel and one save point.

#include "tests/game/GameRuntime.h"
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "game/level/PlayerSpawner.h"
#include "game/level/checkPointManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Euler.h"
#include "platform/core/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tweens.h"

namespace bh::test {

// Serves both as the build index passed to load and as the default saved scene, so a checkpoint
// from saveResume belongs to the loaded level unless a test passes another number. The spawner
// tests also look for "scene 3" in the log, so that text changes with this value.
inline constexpr int kLevelIndex = 3;
// Differs from the checkpoints the tests save, so the truck's position alone tells whether the job
// started fresh or was resumed.
inline const glm::vec3 kSpawnPoint{10.0f, 0.5f, 20.0f};
inline constexpr float kSpawnHeading = 45.0f;
inline const glm::vec3 kTrailerStart{-30.0f, 0.0f, 40.0f};
inline const glm::vec3 kStartCheckPoint{0.0f, 0.5f, -50.0f};
inline const glm::vec3 kSavePoint{200.0f, 1.0f, 300.0f};
inline constexpr float kSavePointHeading = 255.0f;

// Returns a new value on each call, so a test may edit its copy without affecting others. The
// ground box is 2 high and centred at y = -1, which puts its top at y = 0 and its edges at 1000 on
// x and z. Tests find entries by "name" and patch the spawner through components[0], so
// PlayerSpawner must stay the first component there. References such as "/TrailerPrompt" are paths
// to objects in this same array, so renaming an object means changing its references too.
inline nlohmann::json levelScene() {
    using nlohmann::json;
    json trucks = json::array();
    // The position in this array is the truck id: 0 gives trucks/Truck0 and 7 gives trucks/Truck7,
    // so 8 is the first id without a truck.
    for (int n = 0; n < 8; ++n) trucks.push_back("trucks/Truck" + std::to_string(n));
    auto vec = [](const glm::vec3& p) { return json::array({p.x, p.y, p.z}); };
    return json{
        {"name", "level"},
        {"objects",
         json::array({
             {{"name", "Ground"},
              {"transform", {{"position", {0, -1, 0}}}},
              {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {2000, 2, 2000}}}}}})}},
             {{"name", "SpawnPoint"},
              {"transform", {{"position", vec(kSpawnPoint)}, {"rotation", {0, kSpawnHeading, 0}}}}},
             {{"name", "Dashboard"},
              {"components", json::array({{{"type", "DashboardDisplay"}, {"fields", {{"isSpawnVehicle", true}}}}})}},
             {{"template", "trailers/Trailer0"},
              {"name", "Trailer"},
              {"transform", {{"position", vec(kTrailerStart)}}},
              {"overrides",
               json::array({{{"path", ""},
                             {"component", "TrailerVehicle"},
                             {"fields",
                              {{"onCoupled", json::array({{{"target", "/checkPointManager"}, {"call", "TrailerConnect"}},
                                                          {{"target", "/checkPointManager"},
                                                           {"call", "AttachTrailer"},
                                                           {"arg", 0}}})},
                               {"onUncoupled",
                                json::array({{{"target", "/checkPointManager"}, {"call", "TrailerDisconnect"}}})}}}}})}},
             {{"name", "TrailerPrompt"}},
             {{"name", "SavingNotice"}, {"active", false}},
             {{"name", "TowPanel"}},
             {{"name", "Spawner"},
              {"components", json::array({{{"type", "PlayerSpawner"},
                                           {"fields",
                                            {{"spawnPos", "/SpawnPoint"},
                                             {"Trucks", trucks},
                                             {"GUI", "/Dashboard"},
                                             {"Trailer", "/Trailer"},
                                             {"TrailerGUI", "/TrailerPrompt"}}}}})}},
             {{"name", "checkPointManager"},
              {"components", json::array({{{"type", "checkPointManager"},
                                           {"fields",
                                            {{"startCheckPoint", vec(kStartCheckPoint)},
                                             {"lastRotation", {0, 0, 0, 1}},
                                             {"playerSpawner", "/Spawner"},
                                             {"Trailers", {"/Trailer"}},
                                             {"towServicePanel", "/TowPanel"},
                                             {"savingDialog", "/SavingNotice"}}}}})}},
             {{"name", "SavePoint"},
              {"transform", {{"position", vec(kSavePoint)}, {"rotation", {0, kSavePointHeading, 0}}}},
              {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {12, 6, 4}}, {"isTrigger", true}}}},
                                          {{"type", "SavePoints"}, {"fields", {{"checkPoint", "/checkPointManager"}}}}})}},
         })}};
}

struct LevelHarness : GameRuntime {

    // Builds the level (or a changed copy of it) as build index `index`; "" or the message.
    std::string load(const nlohmann::json& scene = levelScene(), int index = kLevelIndex) {
        return loadScene("level.json", scene.dump(), index);
    }
    // A resumed job: the profile as a save point in scene `scene` left it.
    void saveResume(const glm::vec3& at, float heading, int scene = kLevelIndex) {
        // Any number but 0 would mark a saved job; the tests compare with 5 to see that it was
        // kept and with 0 to see that it was cleared.
        store.setInt("checkpoint", 5);
        store.setInt("SaveScene", scene);
        store.setFloat("LastchkX", at.x);
        store.setFloat("LastchkY", at.y);
        store.setFloat("LastchkZ", at.z);
        // One angle is stored, so a resumed truck stands upright, turned about the vertical axis
        // alone.
        store.setFloat("LastchkRotY", heading);
    }

    // Needs a scene with a PlayerSpawner on /Spawner, as levelScene has; the route scenes have
    // none.
    PlayerSpawner& spawner() { return *object("/Spawner").getComponent<PlayerSpawner>(); }
    checkPointManager& manager() { return *object("/checkPointManager").getComponent<checkPointManager>(); }
    GameObject& truck() {
        GameObject* t = spawner().GetSpawnedTruck();
        // Throwing ends the test with a readable message where the spawner has no truck. A test
        // that expects no truck asks GetSpawnedTruck directly.
        if (!t) throw std::runtime_error("no truck was spawned");
        return *t;
    }
};

// Heading about the vertical axis in degrees, and whether the rotation is only that.
inline float yawOf(const glm::quat& q) { return eulerFromQuat(q).y; }
// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so 0.99999 lets
// through a difference of about half a degree.
inline bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

}  // namespace bh::test
