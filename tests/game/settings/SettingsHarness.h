#pragma once
// The settings as the menu scene holds them, on the game's runtime with a null renderer, so a
// test reads what the panels put on the renderer: the full panel with its five lists and the
// sensitivity slider, the compact panel, the sound and effect switches (each a button bound to
// its switch), the sharpen slider, the mode chooser and a main camera with its image effects.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {

// Switch geometry: a 200-wide track, an 80-wide handle and a margin of 10 put the handle at
// x = 200 / 2 - 80 / 2 - 10 = 50 when on and -50 when off.
inline constexpr float kOnX = 50.0f;
inline constexpr float kOffX = -50.0f;
inline constexpr Color kOnColor{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kOffColor{1.0f, 0.0f, 0.0f, 1.0f};
// 1 / (4 * speed) = 0.25 s of real time a switch.
inline constexpr float kSwitchSpeed = 1.0f;

struct PanelFlags {
    bool isGraphic = true;
    bool isControl = true;
    bool isVegetation = true;
};

inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

inline std::string switchObject(const std::string& name, bool isSoundBtn, float speed) {
    std::string s = R"({"name": "NAME", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 80]}},
        {"type": "Image"},
        {"type": "ToggleController", "fields": {
            "onColorBg": [0, 1, 0, 1], "offColorBg": [1, 0, 0, 1], "toggleBgImage": "/Canvas/NAME",
            "toggle": "/Canvas/NAME", "handle": "/Canvas/NAME/Handle", "handleOffset": 10,
            "onIcon": "/Canvas/NAME/OnIcon", "offIcon": "/Canvas/NAME/OffIcon",
            "speed": SPEED, "isSoundBtn": SOUND}},
        {"type": "Button", "fields": {"onClick": [
            {"target": "/Canvas/NAME", "call": "Switching"},
            {"target": "/Canvas/NAME", "call": "STORE"}]}}],
      "children": [
        {"name": "Handle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}}, {"type": "Image"}]},
        {"name": "OnIcon", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
        {"name": "OffIcon", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]}]})";
    s = replaceAll(s, "NAME", name);
    s = replaceAll(s, "SPEED", std::to_string(speed));
    s = replaceAll(s, "SOUND", isSoundBtn ? "true" : "false");
    return replaceAll(s, "STORE", isSoundBtn ? "ToggleSounds" : "ToggleEffect");
}

// A drop-down list under the full panel whose change runs the panel's handler `call`.
inline std::string listObject(const std::string& name, const std::string& options, const std::string& target,
                              const std::string& call, int value = 0) {
    std::string s = R"({"name": "NAME", "components": [{"type": "RectTransform"}, {"type": "Dropdown", "fields": {
        "options": OPTIONS, "value": VALUE, "onValueChanged": [{"target": "TARGET", "call": "CALL"}]}}]})";
    s = replaceAll(s, "NAME", name);
    s = replaceAll(s, "OPTIONS", options);
    s = replaceAll(s, "VALUE", std::to_string(value));
    s = replaceAll(s, "TARGET", target);
    return replaceAll(s, "CALL", call);
}

inline std::string settingsScene(PanelFlags flags = {}, float switchSpeed = kSwitchSpeed) {
    const std::string full = "/Canvas/SettingPanel";
    const std::string compact = "/Canvas/GraphicPanel";
    const char* three = R"(["Low", "High", "Ultra"])";
    const char* two = R"(["Off", "On"])";
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    // The lists start away from entry 0 where a test checks that the profile left them alone.
    return R"({"name": "menu", "objects": [
      {"name": "MainCamera", "tag": "MainCamera", "components": [
          {"type": "PostProcessing"}, {"type": "Sharpen", "fields": {"strength": 0.3}}, {"type": "CameraImageEffect"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "SettingPanel", "components": [{"type": "RectTransform"}, {"type": "GameSettings", "fields": {
            "graphicDropdown": "/Canvas/SettingPanel/Graphics", "graphicSettings": "/Canvas/SettingPanel/Graphics",
            "ResolutionDropdown": "/Canvas/SettingPanel/Resolution",
            "controlDropdown": "/Canvas/SettingPanel/Controls", "controlSettings": "/Canvas/SettingPanel/Controls",
            "HandsSettings": "/Canvas/SettingPanel/Hands", "vegetationSettings": "/Canvas/SettingPanel/Vegetation",
            "sensitivitySlider": "/Canvas/SettingPanel/Sensitivity",
            "isGraphic": )" + b(flags.isGraphic) + R"(, "isControl": )" + b(flags.isControl) +
           R"(, "isVegetation": )" + b(flags.isVegetation) + R"(}}],
          "children": [)" +
           listObject("Graphics", three, full, "HandleGraphicSettings", 1) + "," +
           listObject("Resolution", three, full, "HandleResolutionSettings", 1) + "," +
           listObject("Controls", R"(["Wheel", "Buttons", "Tilt"])", full, "HandleGameController", 1) + "," +
           listObject("Hands", two, full, "HandlePlayerHands", 1) + "," +
           listObject("Vegetation", two, full, "HandleVegetationSettings", 1) + "," +
           R"({"name": "Sensitivity", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {
                "minValue": 0.1, "maxValue": 1, "value": 0.5,
                "onValueChanged": [{"target": "/Canvas/SettingPanel", "call": "HandleSensitivity"}]}}]}
          ]},
        {"name": "GraphicPanel", "active": false, "components": [{"type": "RectTransform"}, {"type": "GraphicSettings",
            "fields": {"graphicDropdown": "/Canvas/GraphicPanel/Graphics", "controlDropdown": "/Canvas/GraphicPanel/Controls",
                       "isGraphic": true, "isControl": true}}],
          "children": [)" +
           listObject("Graphics", three, compact, "HandleGraphicSettings", 1) + "," +
           listObject("Controls", R"(["Wheel", "Buttons", "Tilt"])", compact, "HangleGameController", 1) + R"(]},
        )" + switchObject("SoundSwitch", true, switchSpeed) + "," + switchObject("EffectSwitch", false, switchSpeed) + R"(,
        {"name": "SharpenSlider", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {
            "onValueChanged": [{"target": "/Canvas/SharpenSlider", "call": "MoveSlider"}]}}, {"type": "SliderScript"}]},
        {"name": "ModeChooser", "components": [{"type": "RectTransform"}, {"type": "ModeSelector", "fields": {
            "world1": "/Canvas/World1", "world2": "/Canvas/World2", "world3": "/Canvas/World3", "freeRoam": "/Canvas/FreeRoam"}}]},
        {"name": "World1", "active": false}, {"name": "World2", "active": false},
        {"name": "World3", "active": false}, {"name": "FreeRoam", "active": false}
      ]}
    ]})";
}

struct SettingsHarness : GameRuntime {
    NullRenderBackend renderBackend;
    RenderSystem render{runtime, renderBackend};

    SettingsHarness() { runtime.services().provide(render); }
    ~SettingsHarness() {
        // The scene goes first, while the renderer its components reach for is still there.
        runtime.createScene("teardown");
        runtime.services().withdraw<RenderSystem>();
    }

    GraphicsSettings& graphics() { return render.settings(); }

    // Builds the scene and runs its first frame, in which every component starts.
    void load(const std::string& text = settingsScene()) {
        ASSERT_EQ(loadScene("menu.json", text), "");
        frame();
    }
};

}  // namespace bh::test
