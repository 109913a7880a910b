/*
 * Checks how the settings panel carries values between its lists and slider, the profile store and
 * the renderer. A test either writes the profile before loading the menu and looks at what the
 * starting panel shows and applies, or changes a list and looks at what is stored and applied.
 * Graphics and resolution are stored as the list entry plus one, so an absent key, which reads 0,
 * means no choice; the other three lists store the entry itself. Where a setting must leave the
 * renderer alone, the expected value is the scene's own level or scale.
 */
#include <optional>
#include <string>

#include "game/profile/ProfileKeys.h"
#include "game/settings/GameSettings.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "tests/game/settings/SettingsHarness.h"

namespace bh::test {
namespace {

// The GameSettings component sits on this object, and the lists and the slider are its children.
constexpr const char* kPanel = "/Canvas/SettingPanel";
// These are std::string because the tables keep pointers to them and the trace text is built with
// +.
const std::string kGraphics = "/Canvas/SettingPanel/Graphics";
const std::string kResolution = "/Canvas/SettingPanel/Resolution";
const std::string kControls = "/Canvas/SettingPanel/Controls";
const std::string kHands = "/Canvas/SettingPanel/Hands";
const std::string kVegetation = "/Canvas/SettingPanel/Vegetation";
const std::string kSensitivity = "/Canvas/SettingPanel/Sensitivity";

// The renderer before anything touches it.
constexpr int kSceneQuality = 3;
constexpr float kSceneScale = 1.0f;

// Picks `entry` as the player would, so the list's change handler runs through its binding.
void choose(Dropdown& list, int entry) {
    // Moves the list silently to another entry first, so that setValue() is a real change even if
    // `entry` was already shown: for entry 1 the list goes to 0 and then back to 1.
    list.setValueWithoutNotify(entry == 0 ? 1 : 0);
    list.setValue(entry);
}

struct Choice {
    const std::string* list;
    int entry;
    std::string_view key;
    int stored;
    std::optional<int> quality;  // nothing: left at the scene's level
    // Nothing: the preset sets no shadows itself, so the level's own shadow map is expected, or
    // the earlier value if the level stays too.
    std::optional<ShadowSetting> shadows;
    std::optional<float> scale;  // nothing: left at the scene's factor
};

TEST(GameSettings, EachListStoresTheChosenEntryAndAppliesItsPreset) {
    const Choice choices[] = {
        {&kGraphics, 0, profile::gameGraphic, 1, 0, std::nullopt, std::nullopt},
        {&kGraphics, 1, profile::gameGraphic, 2, 2, ShadowSetting::Medium, std::nullopt},
        {&kGraphics, 2, profile::gameGraphic, 3, 4, ShadowSetting::VeryHigh, std::nullopt},
        {&kResolution, 0, profile::gameResolution, 1, std::nullopt, std::nullopt, 0.6f},
        {&kResolution, 1, profile::gameResolution, 2, std::nullopt, std::nullopt, 0.95f},
        {&kResolution, 2, profile::gameResolution, 3, std::nullopt, std::nullopt, 1.2f},
        {&kControls, 0, profile::gameController, 0, std::nullopt, std::nullopt, std::nullopt},
        {&kControls, 1, profile::gameController, 1, std::nullopt, std::nullopt, std::nullopt},
        {&kControls, 2, profile::gameController, 2, std::nullopt, std::nullopt, std::nullopt},
        {&kHands, 0, profile::showHands, 0, std::nullopt, std::nullopt, std::nullopt},
        {&kHands, 1, profile::showHands, 1, std::nullopt, std::nullopt, std::nullopt},
        {&kVegetation, 0, profile::VegetationDetails, 0, std::nullopt, std::nullopt, std::nullopt},
        {&kVegetation, 1, profile::VegetationDetails, 1, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(*c.list + " entry " + std::to_string(c.entry));
        // A harness for each row keeps stored keys and renderer changes from reaching the next
        // row.
        SettingsHarness h;
        h.load();
        // Read after the panel has started and before the choice, so it is the value a list
        // without graphics effect must leave.
        const ShadowSetting shadowsBefore = h.graphics().shadows();
        choose(h.get<Dropdown>(*c.list), c.entry);
        EXPECT_EQ(h.store.getInt(c.key), c.stored);
        EXPECT_EQ(h.graphics().qualityLevelIndex(), c.quality.value_or(kSceneQuality));
        // For graphics entry 0 the row has a level but no shadows, so level 0's shadow map is
        // expected. For a controls row both are empty, and the value from before the choice must
        // remain.
        EXPECT_EQ(h.graphics().shadows(), c.shadows.value_or(c.quality ? qualityLevel(*c.quality).shadowMap : shadowsBefore));
        EXPECT_FLOAT_EQ(h.graphics().renderScale(), c.scale.value_or(kSceneScale));
    }
}

TEST(GameSettings, TheSensitivitySliderStoresItsValueUnchanged) {
    SettingsHarness h;
    h.load();
    h.get<Slider>(kSensitivity).setValue(0.73f);
    EXPECT_FLOAT_EQ(h.store.getFloat(profile::gameSensitivity), 0.73f);
}

TEST(GameSettings, ChoosingLowReappliesTheStoredResolutionAndSetsNoShadows) {
    SettingsHarness h;
    // Stored 3 is the third entry, whose scale is 1.2.
    h.store.setInt(profile::gameResolution, 3);
    h.load();
    // Set after loading, so it is in force when Low is chosen; Low changes the level to 0 and must
    // leave this value.
    h.graphics().setShadows(ShadowSetting::High);
    h.graphics().setRenderScale(1.0f);  // as a renderer that resets the scale with the quality would
    choose(h.get<Dropdown>(kGraphics), 0);
    EXPECT_EQ(h.store.getInt(profile::gameGraphic), 1);
    EXPECT_EQ(h.graphics().qualityLevelIndex(), 0);
    EXPECT_EQ(h.graphics().shadows(), ShadowSetting::High);
    EXPECT_FLOAT_EQ(h.graphics().renderScale(), 1.2f);
}

TEST(GameSettings, EntriesOutsideTheKnownOnesAreNotStored) {
    SettingsHarness h;
    h.store.setInt(profile::gameResolution, 1);
    h.load();
    // Moves the scale away from the 0.6 applied at the start, so finding 0.6 at the end proves
    // that it was applied again.
    h.graphics().setRenderScale(1.0f);
    for (const std::string* path : {&kGraphics, &kResolution, &kControls, &kHands, &kVegetation}) {
        Dropdown& list = h.get<Dropdown>(*path);
        // With five entries, 4 is a valid position in the list, and it is left to the handler to
        // turn it down.
        list.setOptions({"a", "b", "c", "d", "e"});
        choose(list, 4);
    }
    // The resolution key is not in this loop because the test wrote it; it has to keep its 1
    // instead.
    for (std::string_view key : {profile::gameGraphic, profile::gameController, profile::showHands, profile::VegetationDetails})
        EXPECT_FALSE(h.store.has(key)) << key;
    EXPECT_EQ(h.store.getInt(profile::gameResolution), 1);
    EXPECT_EQ(h.graphics().qualityLevelIndex(), kSceneQuality);
    // The graphics handler still puts the stored resolution back.
    EXPECT_FLOAT_EQ(h.graphics().renderScale(), 0.6f);
}

// One row of the start test: the profile and panel flags going in, then what the lists, the slider
// and the renderer must hold.
struct Start {
    const char* what;
    PanelFlags flags;
    // If false, none of the numbers below are stored and the keys stay absent, which is not the
    // same as storing zeros.
    bool writeProfile;
    int graphic, resolution, controller, hands, vegetation;
    float sensitivity;
    // What the lists show afterwards (graphics, resolution, controls, hands, vegetation).
    int shown[5];
    // Separate from the stored sensitivity because the two can differ: with no key the profile
    // reads 0 while the slider shows 0.1.
    float slider;
    int quality;
    ShadowSetting shadows;
    float scale;
};

TEST(GameSettings, StartingShowsTheStoredValuesAndAppliesTheGraphicsAndResolution) {
    const ShadowSetting sceneShadows = qualityLevel(kSceneQuality).shadowMap;
    // The lists stand at entry 1 in the scene, so a 1 in `shown` also marks a list the panel did
    // not move. Stored graphics 3 becomes entry 2, while 7, 9, 5, 3 and -1 in the row of outside
    // values fit no entry and leave all five lists at 1. The control-only row stores 3 for
    // graphics and resolution, yet neither the lists nor the renderer follow.
    const Start starts[] = {
        {"ultra, tilt, hidden hands, high vegetation", {}, true, 3, 3, 2, 1, 1, 0.7f,
         {2, 2, 2, 1, 1}, 0.7f, 4, ShadowSetting::VeryHigh, 1.2f},
        {"low, lowest resolution, wheel, hands, normal vegetation", {}, true, 1, 1, 0, 0, 0, 0.45f,
         {0, 0, 0, 0, 0}, 0.45f, 0, qualityLevel(0).shadowMap, 0.6f},
        // Absent keys read 0: the steering wheel, hands shown and normal vegetation are real choices,
        // while graphics and resolution 0 are none.
        {"no settings key yet", {}, false, 0, 0, 0, 0, 0, 0.0f,
         {1, 1, 0, 0, 0}, 0.1f, kSceneQuality, sceneShadows, kSceneScale},
        {"stored values outside the lists", {}, true, 7, 9, 5, 3, -1, 0.45f,
         {1, 1, 1, 1, 1}, 0.45f, kSceneQuality, sceneShadows, kSceneScale},
        {"a control-only panel", {false, true, true}, true, 3, 3, 2, 1, 1, 0.7f,
         {1, 1, 2, 1, 1}, 0.7f, kSceneQuality, sceneShadows, kSceneScale},
        {"graphics without vegetation and hands", {true, false, false}, true, 3, 3, 2, 0, 0, 0.7f,
         {2, 2, 1, 1, 1}, 0.7f, 4, ShadowSetting::VeryHigh, 1.2f},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        SettingsHarness h;
        if (s.writeProfile) {
            h.store.setInt(profile::gameGraphic, s.graphic);
            h.store.setInt(profile::gameResolution, s.resolution);
            h.store.setInt(profile::gameController, s.controller);
            h.store.setInt(profile::showHands, s.hands);
            h.store.setInt(profile::VegetationDetails, s.vegetation);
            h.store.setFloat(profile::gameSensitivity, s.sensitivity);
        }
        // The profile has to be complete by now, because the panel reads it when it starts.
        h.load(settingsScene(s.flags));
        const std::string* lists[] = {&kGraphics, &kResolution, &kControls, &kHands, &kVegetation};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(h.get<Dropdown>(*lists[i]).value(), s.shown[i]) << *lists[i];
        EXPECT_FLOAT_EQ(h.get<Slider>(kSensitivity).value(), s.slider);
        EXPECT_EQ(h.graphics().qualityLevelIndex(), s.quality);
        EXPECT_EQ(h.graphics().shadows(), s.shadows);
        EXPECT_FLOAT_EQ(h.graphics().renderScale(), s.scale);
        // Showing is not choosing: the profile holds only what the test wrote.
        EXPECT_EQ(h.store.has(profile::gameGraphic), s.writeProfile);
        // Catches a slider that writes back the value it was given for showing.
        EXPECT_FLOAT_EQ(h.store.getFloat(profile::gameSensitivity), s.sensitivity);
    }
}

TEST(GameSettings, TheThirdResolutionIsShownAgainWhenThePanelNextStarts) {
    SettingsHarness h;
    h.load();
    choose(h.get<Dropdown>(kResolution), 2);
    EXPECT_EQ(h.store.getInt(profile::gameResolution), 3);
    EXPECT_FLOAT_EQ(h.graphics().renderScale(), 1.2f);

    // Puts the renderer back to the scene's scale, so the 1.2 below can only come from the panel's
    // next start.
    h.graphics().setRenderScale(1.0f);
    h.load();  // the menu comes back
    // The list is looked up again, since the second load brings a new scene with its own objects.
    EXPECT_EQ(h.get<Dropdown>(kResolution).value(), 2);
    EXPECT_FLOAT_EQ(h.graphics().renderScale(), 1.2f);
}

TEST(GameSettings, LaterOpeningsKeepWhatTheListsShow) {
    SettingsHarness h;
    h.store.setInt(profile::gameGraphic, 3);
    h.load();
    GameObject& panel = h.object(kPanel);
    panel.setActive(false);
    h.store.setInt(profile::gameGraphic, 1);  // the compact panel chose low meanwhile
    panel.setActive(true);
    h.frame();
    // The stored 1 would show as entry 0. Entry 2, from the 3 stored at the start, proves that
    // showing the panel again does not read the profile anew.
    EXPECT_EQ(h.get<Dropdown>(kGraphics).value(), 2);
}

TEST(GameSettings, ThePresetButtonsApplyWithoutStoring) {
    struct Button {
        // A member function pointer, so that one loop can press all six buttons on the panel of
        // its own harness.
        void (GameSettings::*press)();
        int quality;
        float scale;
    };
    // The first three change only the level and the other three only the scale, each leaving the
    // scene's value in the other column.
    const Button buttons[] = {
        {&GameSettings::Low, 0, kSceneScale},       {&GameSettings::High, 2, kSceneScale},
        {&GameSettings::Ultra, 4, kSceneScale},     {&GameSettings::LowRes, kSceneQuality, 0.6f},
        {&GameSettings::HighRes, kSceneQuality, 0.95f}, {&GameSettings::UltraRes, kSceneQuality, 1.2f},
    };
    for (const Button& b : buttons) {
        SettingsHarness h;
        h.load();
        (h.get<GameSettings>(kPanel).*b.press)();
        EXPECT_EQ(h.graphics().qualityLevelIndex(), b.quality);
        EXPECT_FLOAT_EQ(h.graphics().renderScale(), b.scale);
        EXPECT_FALSE(h.store.has(profile::gameGraphic));
        EXPECT_FALSE(h.store.has(profile::gameResolution));
    }
}

TEST(GameSettings, APanelWithoutItsListsSaysWhichOneIsMissing) {
    SettingsHarness h;
    // The panel object has no children and no list fields, so the handlers called below have
    // nothing to read from.
    h.load(R"({"name": "menu", "objects": [{"name": "Panel", "components": [
        {"type": "GameSettings", "fields": {"isGraphic": true}}]}]})");
    EXPECT_TRUE(h.runtime.log().contains("GameSettings on /Panel: graphicDropdown is not set"));
    EXPECT_TRUE(h.runtime.log().contains("GameSettings on /Panel: sensitivitySlider is not set"));
    GameSettings& panel = h.get<GameSettings>("/Panel");
    // With their controls missing the handlers must return early, without a stored value or a null
    // access.
    panel.HandleGraphicSettings();
    panel.HandleSensitivity();
    EXPECT_FALSE(h.store.has(profile::gameGraphic));
}

}  // namespace
}  // namespace bh::test
