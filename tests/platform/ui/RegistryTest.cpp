/*
 * Checks that interfaces described as JSON come out as working components. The fixture registers
 * the UI types, and build() wraps a list of objects into a scene file, runs it through the content
 * loader and points scene() at the result, so a test has to build before it looks anything up. Two
 * tests then send pointer events through the loaded EventSystem to show that references and
 * bindings between objects were joined up. The others look at the registry itself and at the
 * messages for bad enum values.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pedal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteerButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/SceneSteps.h"

namespace bh::test {
namespace {

using nlohmann::json;

// Interfaces read from scene files by the real loader, as the game reads them.
class UiFromJson : public ::testing::Test {
protected:
    // The body runs after the members are initialised, so content was handed the registry before
    // these types were added to it. They only have to be there by the first build().
    UiFromJson() { registerUiComponents(registry); }
    // "" or the loader's message; on success the scene is current.
    std::string build(const json& objects) {
        // The loader wants a whole scene file, so the bare object list gets a name and an
        // "objects" key around it.
        const json file = {{"name", "t"}, {"objects", objects}};
        auto job = content.startLoadFromText("ui.json", file.dump(), runtime);
        // On an error this returns before scene_ is touched, so scene() still gives the earlier
        // scene. An empty string stands for success, which is why callers compare with "".
        if (std::string error = finishLoadInto(runtime, *job); !error.empty()) return error;
        scene_ = runtime.scene();
        return {};
    }
    // Takes the raw string literals; without this overload they would turn into one JSON string
    // instead of being parsed. Malformed text makes json::parse throw rather than return a
    // message.
    std::string build(const char* text) { return build(json::parse(text)); }
    Scene& scene() { return *scene_; }

    // The order of these members matters: content is built from registry, runtime from clock, and
    // scene_ from runtime, and members are initialised in the order they are declared.
    ComponentRegistry registry;
    ContentLibrary content{registry, std::filesystem::temp_directory_path()};
    ManualClock clock;
    Runtime runtime{clock};
    // An empty scene to start with, so the pointer is valid before the first build() replaces it.
    Scene* scene_ = &runtime.createScene("t");
};

TEST_F(UiFromJson, EveryTypeIsRegisteredWithTheFieldsContentUses) {
    // The lists name fields that have to exist, not the full set: Slider's targetGraphic is used
    // by the settings screen below but is not listed here. An empty list checks just that the type
    // is registered.
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"Canvas", {"sortOrder", "referenceResolution", "matchWidthOrHeight"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Image", {"color", "sprite", "fillMethod", "fillAmount", "cornerRadius", "raycastTarget"}},
        {"Text", {"text", "font", "fontSize", "color", "alignment", "raycastTarget"}},
        {"Button", {"interactable", "targetGraphic", "normalColor", "pressedColor", "onClick"}},
        {"Slider", {"minValue", "maxValue", "value", "wholeNumbers", "direction", "fillRect", "onValueChanged"}},
        {"Dropdown", {"options", "value", "captionText", "onValueChanged"}},
        {"Toggle", {"isOn", "group", "graphic", "onValueChanged"}},
        {"ToggleGroup", {"allowSwitchOff"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
        {"EventSystem", {}},
        {"RectMask", {}},
        {"SteeringWheel", {"maxAngle", "releaseSpeed", "picture", "targetGraphic"}},
        {"Pedal", {"kind", "targetGraphic"}},
        {"SteerButton", {"side", "targetGraphic"}},
        {"TiltSteering", {"sensitivity"}},
        {"PressRelay", {"interactable", "targetGraphic", "onPressed", "onReleased"}},
        {"PanelSwitch", {}},
        {"IndicatorLamp", {"image", "offColor", "onColor", "lit"}},
    };
    for (const auto& [typeName, fields] : expected) {
        const ComponentTypeInfo* type = registry.find(typeName);
        // Stops the test here, because the next line goes through the pointer. A missing field
        // lets the loop go on, so one run reports several.
        ASSERT_NE(type, nullptr) << typeName;
        for (const char* f : fields) EXPECT_NE(type->findField(f), nullptr) << typeName << "." << f;
    }
    // The loop above has already ended the test if one of these types were missing, so the results
    // of find() can be used directly.
    EXPECT_NE(registry.find("Button")->findOperation("click"), nullptr);
    for (const char* op : {"Show", "Hide", "Toggle", "SetShown"})
        EXPECT_NE(registry.find("PanelSwitch")->findOperation(op), nullptr) << op;
    EXPECT_NE(registry.find("IndicatorLamp")->findOperation("SetLit"), nullptr);
}

// A settings screen: a volume slider, a mute toggle, and a button whose click sets the volume
// through a binding, all laid out from fields.
constexpr const char* kSettings = R"([
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortOrder": 2}}], "children": [
    {"name": "Volume", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [100, 400], "sizeDelta": [1000, 50]}},
      {"type": "Image", "fields": {"color": "#336699"}},
      {"type": "Slider", "fields": {"maxValue": 10, "value": 12, "wholeNumbers": true,
                                    "fillRect": "/Canvas/Volume/Fill", "targetGraphic": "/Canvas/Volume"}}
    ], "children": [
      {"name": "Fill", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"fillMethod": "Horizontal", "fillAmount": 0.5, "raycastTarget": false}}
      ]}
    ]},
    {"name": "Quiet", "transform": {"scale": [0.5, 1, 1]}, "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [400, 100]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "/Canvas/Volume", "component": "Slider",
                                                 "call": "setValue", "arg": 2.0}]}}
    ], "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "Quiet", "fontSize": 32, "alignment": "MiddleCenter"}}
      ]}
    ]}
  ]}
])";

// Follows the file from its fields to its behaviour: first the values and references as loaded,
// then a click on Quiet that must reach the slider through the binding, then a press on the slider
// itself.
TEST_F(UiFromJson, ASettingsScreenBuiltFromFieldsWorksUnderThePointer) {
    ASSERT_EQ(build(kSettings), "");
    auto* events = EventSystem::find(scene());
    ASSERT_NE(events, nullptr);
    const Canvas& canvas = *scene().find("Canvas")->getComponent<Canvas>();
    EXPECT_EQ(canvas.sortOrder(), 2);

    auto& volume = *scene().find("/Canvas/Volume")->getComponent<Slider>();
    EXPECT_EQ(volume.value(), 10.0f);  // brought into range when it woke
    // The slider names a child that comes later in the file than the slider does, so the path can
    // be resolved only once the child exists. It names an object, and the field ends up with that
    // object's RectTransform.
    EXPECT_EQ(volume.fillRect(), scene().find("/Canvas/Volume/Fill")->getComponent<RectTransform>());
    EXPECT_NE(volume.targetGraphic(), nullptr);
    EXPECT_EQ(scene().find("/Canvas/Volume/Fill")->getComponent<Image>()->fillMethod(), ImageFill::Horizontal);
    const Text& label = *scene().find("/Canvas/Quiet/Label")->getComponent<Text>();
    EXPECT_EQ(label.alignment(), TextAlignment::MiddleCenter);
    EXPECT_EQ(label.fontSize(), 32);
    // The file doesn't set this, so it is the default for Text. It matters below: the label covers
    // the whole button and would otherwise be what the pointer hits.
    EXPECT_FALSE(label.raycastTarget());

    // The button is 400 wide, halved by its scale, in the upper right corner.
    const Rect quiet = scene().find("/Canvas/Quiet")->getComponent<RectTransform>()->canvasRect();
    // 1920 − 400 × 0.5 = 1720 and 1080 − 100 = 980. The scale comes from the object's "transform"
    // block and the rest from the RectTransform fields, so both have to be applied.
    EXPECT_NEAR(quiet.min.x, 1720.0f, 1e-3f);
    EXPECT_NEAR(quiet.min.y, 980.0f, 1e-3f);

    // The pointer calls take screen points, so canvas points are converted first.
    const glm::vec2 onQuiet = canvas.canvasToScreen(quiet.center());
    events->pointerDown(0, onQuiet);
    events->pointerUp(0, onQuiet);
    // The click ran the binding's setValue with 2.0; the slider stood at 10 before.
    EXPECT_EQ(volume.value(), 2.0f);

    // The slider spans x 100 to 1100, so 730 is 0.63 of the way along. With a maximum of 10 that
    // is 6.3, which wholeNumbers rounds to 6.
    events->pointerDown(1, canvas.canvasToScreen({730, 425}));
    events->pointerUp(1, canvas.canvasToScreen({730, 425}));
    EXPECT_EQ(volume.value(), 6.0f);
}

// The driving controls as a level's HUD lists them: a wheel whose picture is a child, a brake
// pedal and a steer-right button.
constexpr const char* kDrivingHud = R"([
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Wheel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [100, 100], "sizeDelta": [400, 400]}},
      {"type": "Image", "fields": {"color": [0, 0, 0, 0]}},
      {"type": "SteeringWheel", "fields": {"maxAngle": 360, "releaseSpeed": 400, "picture": "/HUD/Wheel/Rim"}}
    ], "children": [
      {"name": "Rim", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"sprite": "wheel", "raycastTarget": false}}
      ]}
    ]},
    {"name": "Brake", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [150, 300]}},
      {"type": "Image", "fields": {"cornerRadius": 24}},
      {"type": "Pedal", "fields": {"kind": "Brake", "targetGraphic": "/HUD/Brake"}}
    ]},
    {"name": "Right", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 150]}},
      {"type": "Image"},
      {"type": "SteerButton", "fields": {"side": "Right"}}
    ]}
  ]}
])";

// The values in the file differ from what the controls have when nothing is set (450° and 720°/s
// for the wheel, Throttle, Left), so a field that was skipped would show up here.
TEST_F(UiFromJson, ADrivingHudReadsItsControlsFromFields) {
    ASSERT_EQ(build(kDrivingHud), "");
    auto& wheel = *scene().find("/HUD/Wheel")->getComponent<SteeringWheel>();
    EXPECT_EQ(wheel.maxAngle(), 360.0f);
    EXPECT_EQ(wheel.releaseSpeed(), 400.0f);
    // The path names the Rim object, while the field holds its Image.
    EXPECT_EQ(wheel.picture(), scene().find("/HUD/Wheel/Rim")->getComponent<Image>());
    auto& brake = *scene().find("/HUD/Brake")->getComponent<Pedal>();
    EXPECT_EQ(brake.kind(), PedalKind::Brake);
    EXPECT_EQ(scene().find("/HUD/Brake")->getComponent<Image>()->cornerRadius(), 24.0f);
    EXPECT_EQ(scene().find("/HUD/Right")->getComponent<SteerButton>()->side(), SteerSide::Right);

    // Pressed through the rim's transparent parent, the wheel takes the finger.
    auto* events = EventSystem::find(scene());
    const Canvas& canvas = *scene().find("HUD")->getComponent<Canvas>();
    // The wheel covers (100, 100) to (500, 500), so its centre is (300, 300) and this point lies
    // 180 above it, at the top. The Rim is no raycast target, and the wheel's own Image takes the
    // press although its alpha is 0.
    events->pointerDown(0, canvas.canvasToScreen({300, 480}));
    EXPECT_EQ(events->pressTarget(0), &wheel);
    // From straight above the centre to straight right of it is a quarter turn clockwise, well
    // inside the 360° limit. No frame runs in between: the angle follows from the move itself.
    events->pointerMove(0, canvas.canvasToScreen({480, 300}));
    EXPECT_NEAR(wheel.angle(), 90.0f, 1e-3f);
}

struct BadField {
    const char* type;
    const char* field;
    // Kept as JSON rather than text because one case gives a number where a name belongs.
    json value;
    const char* complaint;  // part of the message
};

TEST_F(UiFromJson, BadEnumNamesAreRefusedWithTheChoices) {
    const std::vector<BadField> cases = {
        {"Image", "fillMethod", "Diagonal", "None, Horizontal, Vertical, Radial360"},
        {"Text", "alignment", 3, "UpperLeft, UpperCenter"},
        {"Slider", "direction", "Sideways", "LeftToRight, RightToLeft, BottomToTop, TopToBottom"},
        {"Pedal", "kind", "Clutch", "Throttle, Brake"},
        {"SteerButton", "side", "Up", "Left, Right"},
    };
    for (const BadField& c : cases) {
        // The explicit json::object and json::array calls fix the shape, where nested braces alone
        // would leave it to the library to tell a list from an object.
        const json component = {{"type", c.type}, {"fields", json::object({{c.field, c.value}})}};
        const json object = {{"name", "o"}, {"components", json::array({component})}};
        const std::string error = build(json::array({object}));
        // A build that wrongly succeeds returns an empty string, in which nothing is found, so it
        // fails here too.
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
        // The message must also quote the refused value as JSON writes it: "Diagonal" with its
        // quotation marks, 3 without.
        EXPECT_NE(error.find(c.value.dump()), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace bh::test
