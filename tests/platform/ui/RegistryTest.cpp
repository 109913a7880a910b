#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"

namespace bh::test {
namespace {

using nlohmann::json;

// Builds objects from a small JSON tree the way a scene load does: lifecycle held, fields read
// through the registry, references resolved once everything exists.
//   {"name": n, "scale": [x, y, z], "components": [{"type": t, "fields": {...}}], "children": [...]}
class JsonBuilder final : public LoadContext {
public:
    JsonBuilder(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {}

    // "" or the first complaint, with the field it was about.
    std::string build(const json& objects) {
        scene_.holdLifecycle();
        std::string error;
        for (const json& o : objects)
            if (error.empty()) error = make(o, nullptr);
        for (auto& [path, assign] : pending_)
            if (error.empty()) error = assign(scene_.findIncludingInactive(path));
        scene_.releaseLifecycle();
        return error;
    }

    void resolveLater(std::string path, std::function<std::string(GameObject*)> assign) override {
        pending_.emplace_back(std::move(path), std::move(assign));
    }
    const ObjectTemplate* findTemplate(std::string_view, std::string& error) override {
        error = "no templates here";
        return nullptr;
    }
    const ComponentRegistry& registry() const override { return registry_; }

private:
    std::string make(const json& spec, GameObject* parent) {
        GameObject& o = scene_.createObject(spec.at("name").get<std::string>(), parent);
        if (spec.contains("scale")) {
            const auto s = spec["scale"].get<std::vector<float>>();
            o.transform().setLocalScale({s[0], s[1], s[2]});
        }
        const json components = spec.value("components", json::array());
        for (const json& c : components) {
            const ComponentTypeInfo* type = registry_.find(c.at("type").get<std::string>());
            if (!type) return "unknown type " + c.at("type").get<std::string>();
            Component& made = o.addComponent(type->make());
            const json fields = c.value("fields", json::object());
            for (const auto& [name, value] : fields.items()) {
                const FieldInfo* field = type->findField(name);
                if (!field) return type->name() + " has no field " + name;
                if (std::string e = field->apply(made, value, *this); !e.empty()) return type->name() + "." + name + ": " + e;
            }
        }
        const json children = spec.value("children", json::array());
        for (const json& child : children)
            if (std::string e = make(child, &o); !e.empty()) return e;
        return {};
    }

    Scene& scene_;
    const ComponentRegistry& registry_;
    std::vector<std::pair<std::string, std::function<std::string(GameObject*)>>> pending_;
};

class UiFromJson : public ::testing::Test {
protected:
    UiFromJson() { registerUiComponents(registry); }
    std::string build(const char* text) { return JsonBuilder(scene, registry).build(json::parse(text)); }

    ComponentRegistry registry;
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("t");
};

TEST_F(UiFromJson, EveryTypeIsRegisteredWithTheFieldsContentUses) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"Canvas", {"sortOrder", "referenceResolution", "matchWidthOrHeight"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Image", {"color", "sprite", "fillMethod", "fillAmount", "raycastTarget"}},
        {"Text", {"text", "font", "fontSize", "color", "alignment", "raycastTarget"}},
        {"Button", {"interactable", "targetGraphic", "normalColor", "pressedColor", "onClick"}},
        {"Slider", {"minValue", "maxValue", "value", "wholeNumbers", "direction", "fillRect", "onValueChanged"}},
        {"Dropdown", {"options", "value", "captionText", "onValueChanged"}},
        {"Toggle", {"isOn", "group", "graphic", "onValueChanged"}},
        {"ToggleGroup", {"allowSwitchOff"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
        {"EventSystem", {}},
    };
    for (const auto& [typeName, fields] : expected) {
        const ComponentTypeInfo* type = registry.find(typeName);
        ASSERT_NE(type, nullptr) << typeName;
        for (const char* f : fields) EXPECT_NE(type->findField(f), nullptr) << typeName << "." << f;
    }
    EXPECT_NE(registry.find("Button")->findOperation("click"), nullptr);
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
    {"name": "Quiet", "scale": [0.5, 1, 1], "components": [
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

TEST_F(UiFromJson, ASettingsScreenBuiltFromFieldsWorksUnderThePointer) {
    ASSERT_EQ(build(kSettings), "");
    auto* events = EventSystem::find(scene);
    ASSERT_NE(events, nullptr);
    const Canvas& canvas = *scene.find("Canvas")->getComponent<Canvas>();
    EXPECT_EQ(canvas.sortOrder(), 2);

    auto& volume = *scene.find("/Canvas/Volume")->getComponent<Slider>();
    EXPECT_EQ(volume.value(), 10.0f);  // brought into range when it woke
    EXPECT_EQ(volume.fillRect(), scene.find("/Canvas/Volume/Fill")->getComponent<RectTransform>());
    EXPECT_NE(volume.targetGraphic(), nullptr);
    EXPECT_EQ(scene.find("/Canvas/Volume/Fill")->getComponent<Image>()->fillMethod(), ImageFill::Horizontal);
    const Text& label = *scene.find("/Canvas/Quiet/Label")->getComponent<Text>();
    EXPECT_EQ(label.alignment(), TextAlignment::MiddleCenter);
    EXPECT_EQ(label.fontSize(), 32);
    EXPECT_FALSE(label.raycastTarget());

    // The button is 400 wide, halved by its scale, in the upper right corner.
    const Rect quiet = scene.find("/Canvas/Quiet")->getComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(quiet.min.x, 1720.0f, 1e-3f);
    EXPECT_NEAR(quiet.min.y, 980.0f, 1e-3f);

    const glm::vec2 onQuiet = canvas.canvasToScreen(quiet.center());
    events->pointerDown(0, onQuiet);
    events->pointerUp(0, onQuiet);
    EXPECT_EQ(volume.value(), 2.0f);

    events->pointerDown(1, canvas.canvasToScreen({730, 425}));
    events->pointerUp(1, canvas.canvasToScreen({730, 425}));
    EXPECT_EQ(volume.value(), 6.0f);
}

struct BadField {
    const char* type;
    const char* field;
    json value;
    const char* complaint;  // part of the message
};

TEST_F(UiFromJson, BadEnumNamesAreRefusedWithTheChoices) {
    const std::vector<BadField> cases = {
        {"Image", "fillMethod", "Diagonal", "None, Horizontal, Vertical, Radial360"},
        {"Text", "alignment", 3, "UpperLeft, UpperCenter"},
        {"Slider", "direction", "Sideways", "LeftToRight, RightToLeft, BottomToTop, TopToBottom"},
    };
    for (const BadField& c : cases) {
        const json component = {{"type", c.type}, {"fields", json::object({{c.field, c.value}})}};
        const json object = {{"name", "o"}, {"components", json::array({component})}};
        const json spec = json::array({object});
        const std::string error = JsonBuilder(scene, registry).build(spec);
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
        EXPECT_NE(error.find(c.value.dump()), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace bh::test
