#include "game/settings/GraphicSettings.h"

#include <string>

#include "game/profile/ProfileKeys.h"
#include "game/settings/GraphicsPresets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Dropdown.h"

namespace bh {

namespace {
// The control list's entries and the layouts they store.
constexpr int kEntryButtons = 0;
constexpr int kEntryTilt = 1;
constexpr int kLayoutButtons = 1;
constexpr int kLayoutTilt = 2;
}  // namespace

void GraphicSettings::describe(ComponentType<GraphicSettings>& t) {
    t.field("graphicDropdown", &GraphicSettings::graphicDropdown).required()
        .field("controlDropdown", &GraphicSettings::controlDropdown).required()
        .field("isGraphic", &GraphicSettings::isGraphic)
        .field("isControl", &GraphicSettings::isControl)
        .op("HandleGraphicSettings", &GraphicSettings::HandleGraphicSettings)
        .op("HangleGameController", &GraphicSettings::HangleGameController)
        .op("Low", &GraphicSettings::Low)
        .op("High", &GraphicSettings::High)
        .op("Ultra", &GraphicSettings::Ultra);
}

void GraphicSettings::onEnable() {
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    const int graphic = store.getInt(profile::gameGraphic);
    const int controller = store.getInt(profile::gameController);
    runtime().log().write("Graphics" + std::to_string(graphic));

    // Only shown: the lists' change handlers are not raised and the renderer is not touched.
    if (isGraphic && graphicDropdown && graphicPreset(graphic)) graphicDropdown->setValueWithoutNotify(graphic - 1);
    if (isControl && controlDropdown) {
        if (controller == kLayoutButtons) controlDropdown->setValueWithoutNotify(kEntryButtons);
        else if (controller == kLayoutTilt) controlDropdown->setValueWithoutNotify(kEntryTilt);
    }
}

void GraphicSettings::HandleGraphicSettings(int val) {
    const int stored = val + 1;
    const auto preset = graphicPreset(stored);
    if (!preset) return;
    runtime().service<KeyValueStore>().setInt(profile::gameGraphic, stored);
    applyGraphicPreset(runtime(), *preset);
}

void GraphicSettings::HangleGameController(int val) {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    if (val == kEntryButtons) store.setInt(profile::gameController, kLayoutButtons);
    else if (val == kEntryTilt) store.setInt(profile::gameController, kLayoutTilt);
}

void GraphicSettings::Low() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicLow)); }
void GraphicSettings::High() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicHigh)); }
void GraphicSettings::Ultra() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicUltra)); }

}  // namespace bh
