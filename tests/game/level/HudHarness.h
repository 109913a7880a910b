#pragma once
// A flat level around the real level-systems template: ground, spawn point, the spawner with
// the real truck templates, a trailer parked out of the hitch's reach, and /LevelSystems with
// the managers and the driving HUD, on the controller harness's sound, analytics, ad service and
// scene list. Buttons are pressed as a finger would (Button::click) or through the event system
// at their place on screen.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/level/ControllerHarness.h"

namespace bh::test {

inline const glm::vec3 kHudSpawn{0.0f, 0.5f, 0.0f};
inline const glm::vec3 kHudTrailerStart{0.0f, 0.0f, 40.0f};

inline nlohmann::json hudScene() {
    using nlohmann::json;
    json trucks = json::array();
    for (int n = 0; n < 8; ++n) trucks.push_back("trucks/Truck" + std::to_string(n));
    return json{
        {"name", "hud"},
        {"objects",
         json::array({
             {{"name", "Ground"},
              {"transform", {{"position", {0, -1, 0}}}},
              {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {2000, 2, 2000}}}}}})}},
             {{"name", "SpawnPoint"}, {"transform", {{"position", {kHudSpawn.x, kHudSpawn.y, kHudSpawn.z}}}}},
             {{"template", "trailers/Trailer0"},
              {"name", "Trailer"},
              {"transform", {{"position", {kHudTrailerStart.x, kHudTrailerStart.y, kHudTrailerStart.z}}}}},
             {{"name", "Spawner"},
              {"components", json::array({{{"type", "PlayerSpawner"},
                                           {"fields",
                                            {{"spawnPos", "/SpawnPoint"},
                                             {"Trucks", trucks},
                                             {"GUI", "/LevelSystems/Dashboard"},
                                             {"Trailer", "/Trailer"},
                                             {"TrailerGUI", "/LevelSystems/HUD/TrailerAttach"}}}}})}},
             {{"template", "level/LevelSystems"}},
         })}};
}

struct HudHarness : ControllerHarness {
    HudHarness() {
        CueOptions quiet;
        quiet.allowSpeech = false;
        audio.clips().add(CueSynth(quiet).make(Cue::Horn));
    }

    // Loads the level and runs its first frame, so every component has started.
    void startHud(const nlohmann::json& scene = hudScene()) {
        const std::string error = load(scene);
        if (!error.empty()) throw std::runtime_error(error);
        frame();
    }

    template <class T>
    T& at(const std::string& path) {
        return get<T>(path.c_str());
    }
    static std::string hud(const std::string& path) { return "/LevelSystems/HUD/" + path; }

    // Clicks the button at a path; false when it is hidden or locked (nothing happens then).
    bool click(const std::string& path) {
        Button& b = at<Button>(path);
        if (!b.isActiveAndEnabled() || !b.isInteractable()) return false;
        b.click();
        return true;
    }

    Canvas& canvas() { return at<Canvas>("/LevelSystems/HUD"); }
    EventSystem& events() { return at<EventSystem>("/LevelSystems/EventSystem"); }
    // Where a canvas point is on the screen, in pixels.
    glm::vec2 screenPoint(const glm::vec2& canvasPoint) { return canvas().canvasToScreen(canvasPoint); }
    glm::vec2 centreOf(const std::string& path) { return at<RectTransform>(path).canvasRect().center(); }
};

}  // namespace bh::test
