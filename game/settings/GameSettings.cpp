/*
 * Carries settings between the profile, the panel's lists and slider, and the renderer. onStart()
 * copies the profile into the widgets and applies the graphics and resolution choices; after that
 * each Handle method reads its own widget and stores the result. Graphics and resolution are
 * stored as the list entry plus one, while controls, vegetation and hands are stored as the entry
 * itself. A list value outside its range is neither shown nor stored.
 */
#include "game/settings/GameSettings.h"

#include <string>

#include "game/profile/ProfileKeys.h"
#include "game/settings/GraphicsPresets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"

namespace bh {

namespace {

// Shows a stored entry without raising the list's change handler: the panel only displays here.
void show(Dropdown* list, int entry) {
    // A list the panel leaves out is skipped.
    if (list) list->setValueWithoutNotify(entry);
}

// The stored value for a two-entry list (vegetation, hands): 0 or 1, or nothing.
bool isBinaryEntry(int entry) { return entry == 0 || entry == 1; }

}  // namespace

void GameSettings::describe(ComponentType<GameSettings>& t) {
    t.field("graphicDropdown", &GameSettings::graphicDropdown)
        .field("ResolutionDropdown", &GameSettings::ResolutionDropdown)
        .field("controlDropdown", &GameSettings::controlDropdown)
        .field("isGraphic", &GameSettings::isGraphic)
        .field("isControl", &GameSettings::isControl)
        .field("isVegetation", &GameSettings::isVegetation)
        .field("controlSettings", &GameSettings::controlSettings)
        .field("graphicSettings", &GameSettings::graphicSettings)
        .field("HandsSettings", &GameSettings::HandsSettings)
        .field("sensitivitySlider", &GameSettings::sensitivitySlider)
        .field("vegetationSettings", &GameSettings::vegetationSettings)
        .op("HandleGraphicSettings", &GameSettings::HandleGraphicSettings)
        .op("HandleResolutionSettings", &GameSettings::HandleResolutionSettings)
        .op("HandleGameController", &GameSettings::HandleGameController)
        .op("HandlePlayerHands", &GameSettings::HandlePlayerHands)
        .op("HandleVegetationSettings", &GameSettings::HandleVegetationSettings)
        .op("HandleSensitivity", &GameSettings::HandleSensitivity)
        .op("SetDPI", &GameSettings::SetDPI)
        .op("Low", &GameSettings::Low)
        .op("High", &GameSettings::High)
        .op("Ultra", &GameSettings::Ultra)
        .op("LowRes", &GameSettings::LowRes)
        .op("HighRes", &GameSettings::HighRes)
        .op("UltraRes", &GameSettings::UltraRes);
}

// Logs a line for each reference that is null although its section is in use. It stops nothing:
// the methods that use these references check them again.
void GameSettings::reportMissingReferences() {
    struct Needed {
        bool inUse;
        const void* ref;
        const char* field;
    };
    // The slider is expected on each panel, the rest only with their section. With isGraphic set
    // but isVegetation and isControl clear, four rows count: the slider, both graphics lists and
    // the resolution list.
    const Needed needed[] = {
        {true, sensitivitySlider, "sensitivitySlider"},
        {isGraphic, graphicDropdown, "graphicDropdown"},
        {isGraphic, graphicSettings, "graphicSettings"},
        {isGraphic, ResolutionDropdown, "ResolutionDropdown"},
        {isGraphic && isVegetation, vegetationSettings, "vegetationSettings"},
        {isGraphic && isVegetation, HandsSettings, "HandsSettings"},
        {isControl, controlDropdown, "controlDropdown"},
        {isControl, controlSettings, "controlSettings"},
    };
    for (const Needed& n : needed)
        if (n.inUse && !n.ref)
            runtime().log().write("GameSettings on " + gameObject().path() + ": " + n.field + " is not set");
}

void GameSettings::onStart() {
    reportMissingReferences();
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    const int graphic = store.getInt(profile::gameGraphic);
    const int vegetation = store.getInt(profile::VegetationDetails);
    const int controller = store.getInt(profile::gameController);
    const float sensitivity = store.getFloat(profile::gameSensitivity);
    const int hands = store.getInt(profile::showHands);

    if (sensitivitySlider) sensitivitySlider->setValueWithoutNotify(sensitivity);

    if (isGraphic) {
        // A stored 2 shows entry 1 and applies preset 2. A number without a preset leaves both the
        // list and the renderer as they are.
        if (graphicPreset(graphic)) {
            show(graphicDropdown, graphic - 1);
            applyGraphic(graphic);
        }
        // Has to follow the graphics preset, which may change the resolution. It also runs when
        // the graphics number was not usable.
        SetDPI();
        if (isVegetation) {
            if (isBinaryEntry(vegetation)) show(vegetationSettings, vegetation);
            if (isBinaryEntry(hands)) show(HandsSettings, hands);
        }
    }
    if (isControl && controller >= 0 && controller <= 2) show(controlDropdown, controller);
}

// A number without a preset is ignored, so callers may pass a stored value unchecked.
void GameSettings::applyGraphic(int stored) {
    if (const auto preset = graphicPreset(stored)) applyGraphicPreset(runtime(), *preset);
}

// Works from the profile and not from the list. A stored number without a factor changes neither
// the list nor the renderer.
void GameSettings::SetDPI() {
    const int stored = runtime().service<KeyValueStore>().getInt(profile::gameResolution);
    const auto factor = resolutionFactor(stored);
    if (!factor) return;
    show(ResolutionDropdown, stored - 1);
    applyResolutionFactor(runtime(), *factor);
}

// The resolution is put back on each path, even when no list is set or its entry names no preset.
void GameSettings::HandleGraphicSettings() {
    if (graphicSettings) {
        const int stored = graphicSettings->value() + 1;
        // Tested before storing, so this handler saves only numbers that onStart() can turn back
        // into a preset.
        if (graphicPreset(stored)) {
            runtime().service<KeyValueStore>().setInt(profile::gameGraphic, stored);
            applyGraphic(stored);
        }
    }
    // The renderer may tie the resolution to the quality level: put the stored factor back.
    SetDPI();
}

// The factor is looked up before anything is written, so an entry without one leaves the profile
// and the renderer unchanged.
void GameSettings::HandleResolutionSettings() {
    if (!ResolutionDropdown) return;
    const int stored = ResolutionDropdown->value() + 1;
    const auto factor = resolutionFactor(stored);
    if (!factor) return;
    runtime().service<KeyValueStore>().setInt(profile::gameResolution, stored);
    applyResolutionFactor(runtime(), *factor);
}

void GameSettings::HandleGameController() {
    if (!controlSettings) return;
    const int entry = controlSettings->value();
    // The entry is the stored layout here, so entry 1 stores 1. The two-entry list in
    // GraphicSettings stores 2 for its entry 1, so the two mappings must not be mixed.
    if (entry >= 0 && entry <= 2) runtime().service<KeyValueStore>().setInt(profile::gameController, entry);
}

void GameSettings::HandlePlayerHands() {
    if (!HandsSettings) return;
    const int entry = HandsSettings->value();
    // Any other entry is dropped and the earlier choice stays in the profile.
    if (isBinaryEntry(entry)) runtime().service<KeyValueStore>().setInt(profile::showHands, entry);
}

void GameSettings::HandleVegetationSettings() {
    if (!vegetationSettings) return;
    const int entry = vegetationSettings->value();
    if (isBinaryEntry(entry)) runtime().service<KeyValueStore>().setInt(profile::VegetationDetails, entry);
}

// Stored as a float just as the slider gives it, the type that onStart() reads back.
void GameSettings::HandleSensitivity() {
    if (sensitivitySlider)
        runtime().service<KeyValueStore>().setFloat(profile::gameSensitivity, sensitivitySlider->value());
}

// Unlike HandleGraphicSettings(), these three do not put the stored resolution back afterwards.
void GameSettings::Low() { applyGraphic(kGraphicLow); }
void GameSettings::High() { applyGraphic(kGraphicHigh); }
void GameSettings::Ultra() { applyGraphic(kGraphicUltra); }
// The profile and ResolutionDropdown keep the stored choice, which the next SetDPI() brings back.
void GameSettings::LowRes() { applyResolutionFactor(runtime(), kRenderScaleLow); }
void GameSettings::HighRes() { applyResolutionFactor(runtime(), kRenderScaleMedium); }
void GameSettings::UltraRes() { applyResolutionFactor(runtime(), kRenderScaleHigh); }

}  // namespace bh
