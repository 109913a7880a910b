/*
 * Keeps a graphics list and a control list in step with two numbers in the profile. Enabling the
 * component carries the stored values into the lists. A changed list goes the other way: the entry
 * is checked, stored and mirrored on the full panel's list, and a graphics choice also reaches the
 * renderer before the mirroring.
 */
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
// The control list's entries are the stored layouts: wheel, buttons, tilt.
constexpr int kLayouts = 3;
bool isLayout(int value) { return value >= 0 && value < kLayouts; }

// Skips a list that is not set, and moves the others without raising their change handlers, so
// mirroring a choice cannot start another round of storing.
void show(Dropdown* list, int entry) {
    if (list) list->setValueWithoutNotify(entry);
}
}  // namespace

void GraphicSettings::describe(ComponentType<GraphicSettings>& t) {
    t.field("graphicDropdown", &GraphicSettings::graphicDropdown).required()
        .field("controlDropdown", &GraphicSettings::controlDropdown).required()
        .field("fullGraphicDropdown", &GraphicSettings::fullGraphicDropdown)
        .field("fullControlDropdown", &GraphicSettings::fullControlDropdown)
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
    // The stored layout is the entry itself, with no offset as for graphics; a value outside 0 to
    // 2 leaves the list as it stands.
    if (isControl && isLayout(controller)) show(controlDropdown, controller);
}

void GraphicSettings::HandleGraphicSettings(int val) {
    // Entries count from 0 and stored presets from 1: entry 2 stores 3, ultra. Entry 3 would give
    // 4, which has no preset, so the method returns before the profile, renderer or other list
    // changes.
    const int stored = val + 1;
    const auto preset = graphicPreset(stored);
    if (!preset) return;
    runtime().service<KeyValueStore>().setInt(profile::gameGraphic, stored);
    applyGraphicPreset(runtime(), *preset);
    show(fullGraphicDropdown, val);
}

void GraphicSettings::HangleGameController(int val) {
    if (!isLayout(val)) return;
    runtime().service<KeyValueStore>().setInt(profile::gameController, val);
    show(fullControlDropdown, val);
}

// The three dereferences below rely on graphicPreset() having a case for each of these constants;
// dropping a case there would leave an empty optional here.
void GraphicSettings::Low() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicLow)); }
void GraphicSettings::High() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicHigh)); }
void GraphicSettings::Ultra() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicUltra)); }

}  // namespace bh
