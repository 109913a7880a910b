/*
 * Checks the compact graphics panel against both the profile and the renderer. The panel starts
 * inactive in the scene, and activating it copies the stored values into its two lists without
 * applying them. Picking a list entry goes the other way: the graphics list stores and applies,
 * the control list stores, and the preset buttons apply without storing. The graphics list is
 * offset by one, entry 0 being stored as 1, while a control entry is stored as it is.
 */
#include <optional>
#include <string>

#include "game/profile/ProfileKeys.h"
#include "game/settings/GraphicSettings.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/ui/Dropdown.h"
#include "tests/game/settings/SettingsHarness.h"

namespace bh::test {
namespace {

constexpr const char* kPanel = "/Canvas/GraphicPanel";
constexpr const char* kGraphics = "/Canvas/GraphicPanel/Graphics";
constexpr const char* kControls = "/Canvas/GraphicPanel/Controls";
// The quality level in force before any preset is applied. The presets use levels 0, 2 and 4, so
// finding 3 afterwards proves that nothing was applied.
constexpr int kSceneQuality = 3;
constexpr int kSceneEntry = 1;  // both lists start there in the scene

// A stored pair and the list entries it should show. Graphic 3 shows entry 2, but controller 1
// shows entry 1; a value with no entry leaves its list where the scene put it.
struct Shown {
    int graphic, controller;
    int graphicsEntry, controlEntry;
};

TEST(GraphicSettings, ShowingThePanelShowsTheStoredValuesWithoutApplyingThem) {
    const Shown cases[] = {
        {3, 1, 2, 1},                      // ultra, buttons
        {1, 2, 0, 2},                      // low, tilt
        {2, 0, 1, 0},                      // high, the steering wheel, as the full panel shows them
        {0, 7, kSceneEntry, kSceneEntry},  // values outside the lists
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE("gameGraphic " + std::to_string(c.graphic) + ", gameController " + std::to_string(c.controller));
        SettingsHarness h;
        h.load();
        // Stored after the load, while the panel is still inactive, so it is the activation below
        // that has to read them.
        h.store.setInt(profile::gameGraphic, c.graphic);
        h.store.setInt(profile::gameController, c.controller);
        h.object(kPanel).setActive(true);
        EXPECT_EQ(h.get<Dropdown>(kGraphics).value(), c.graphicsEntry);
        EXPECT_EQ(h.get<Dropdown>(kControls).value(), c.controlEntry);
        EXPECT_EQ(h.runtime.log().lines().back(), "Graphics" + std::to_string(c.graphic));
        EXPECT_EQ(h.graphics().qualityLevelIndex(), kSceneQuality);
        // Moving the list to an entry must not write back: the out-of-range 7 is still stored,
        // although the list shows entry 1.
        EXPECT_EQ(h.store.getInt(profile::gameController), c.controller);
    }
}

TEST(GraphicSettings, EveryShowingReadsTheProfileAgain) {
    SettingsHarness h;
    h.store.setInt(profile::gameGraphic, 3);
    h.load();
    GameObject& panel = h.object(kPanel);
    panel.setActive(true);
    panel.setActive(false);
    // Changed while the panel is hidden. The first showing read 3, so entry 0 can only come from
    // reading the profile a second time.
    h.store.setInt(profile::gameGraphic, 1);
    panel.setActive(true);
    EXPECT_EQ(h.get<Dropdown>(kGraphics).value(), 0);
}

// A list entry passed to the handler, and the profile and renderer state expected after it.
// Entries outside 0 to 2 must leave both as they were.
struct Pick {
    int val;
    std::optional<int> stored;  // nothing: not stored
    int quality;
    ShadowSetting shadows;
};

TEST(GraphicSettings, TheGraphicsListStoresAndAppliesButLeavesTheResolution) {
    const ShadowSetting scene = qualityLevel(kSceneQuality).shadowMap;
    const Pick picks[] = {
        {0, 1, 0, qualityLevel(0).shadowMap},
        {1, 2, 2, ShadowSetting::Medium},
        {2, 3, 4, ShadowSetting::VeryHigh},
        {3, std::nullopt, kSceneQuality, scene},
        {-1, std::nullopt, kSceneQuality, scene},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE("entry " + std::to_string(p.val));
        SettingsHarness h;
        h.store.setInt(profile::gameResolution, 3);
        h.load();
        // Set after the load, so the last check shows that the pick itself did not touch the
        // scale, even with a resolution stored.
        h.graphics().setRenderScale(1.0f);
        h.get<GraphicSettings>(kPanel).HandleGraphicSettings(p.val);
        EXPECT_EQ(h.store.has(profile::gameGraphic), p.stored.has_value());
        // A missing key reads as 0, which is why has() is checked separately above.
        EXPECT_EQ(h.store.getInt(profile::gameGraphic), p.stored.value_or(0));
        EXPECT_EQ(h.graphics().qualityLevelIndex(), p.quality);
        EXPECT_EQ(h.graphics().shadows(), p.shadows);
        EXPECT_FLOAT_EQ(h.graphics().renderScale(), 1.0f);
    }
}

TEST(GraphicSettings, TheControlListStoresItsEntryAsTheLayoutAsTheFullPanelDoes) {
    SettingsHarness h;
    h.load();
    h.object(kPanel).setActive(true);
    Dropdown& controls = h.get<Dropdown>(kControls);
    // Ends on 1, the value that the out-of-range calls below must leave in place.
    for (int entry : {0, 2, 1}) {
        controls.setValue(entry);  // through the list's binding
        EXPECT_EQ(h.store.getInt(profile::gameController), entry);
    }

    GraphicSettings& panel = h.get<GraphicSettings>(kPanel);
    for (int outside : {3, -1}) {
        // Called directly, because the list has only entries 0 to 2 and could not send these
        // values itself.
        panel.HangleGameController(outside);
        EXPECT_EQ(h.store.getInt(profile::gameController), 1) << outside;
    }
}

TEST(GraphicSettings, ThePresetButtonsApplyWithoutStoring) {
    SettingsHarness h;
    h.load();
    GraphicSettings& panel = h.get<GraphicSettings>(kPanel);
    panel.Ultra();
    EXPECT_EQ(h.graphics().qualityLevelIndex(), 4);
    EXPECT_EQ(h.graphics().shadows(), ShadowSetting::VeryHigh);
    panel.High();
    EXPECT_EQ(h.graphics().qualityLevelIndex(), 2);
    EXPECT_EQ(h.graphics().shadows(), ShadowSetting::Medium);
    // The order matters: Medium was set by High just before, so finding it after Low shows that
    // Low picked no shadow map of its own.
    panel.Low();
    EXPECT_EQ(h.graphics().qualityLevelIndex(), 0);
    EXPECT_EQ(h.graphics().shadows(), ShadowSetting::Medium);  // Low leaves the shadow map
    EXPECT_FALSE(h.store.has(profile::gameGraphic));
}

}  // namespace
}  // namespace bh::test
