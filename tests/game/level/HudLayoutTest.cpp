/*
 * Measures the driving HUD's rectangles in canvas units. The two layout tests build one harness
 * per control layout, store the layout number before the level starts, then resize the same canvas
 * through the list of screens and read the rectangles again for each. Small helpers decide whether
 * rectangles touch, stay on the screen or meet the strip the ad banner covers. The text test uses
 * the default layout and compares measured text with unscaled box sizes, so it needs a real font
 * and is skipped where none loads.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/profile/ProfileKeys.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Text.h"
#include "tests/game/level/HudHarness.h"

namespace bh::test {
namespace {

// Phones from 4:3 tablets to 20:9, and the reference screen.
const std::pair<float, float> kScreens[] = {{1920, 1080}, {2400, 1080}, {2340, 1080}, {2960, 1440},
                                            {2048, 1536}, {1280, 800},  {1280, 720}};

// What stays on screen while driving, whatever the layout.
const char* const kAlwaysShown[] = {
    "Horn", "LeftSide/LeftBlinker", "RightSide/RightBlinker", "Brake", "Throttle", "GearLever", "Speed", "GearText",
    "Handbrake", "FuelGauge", "FuelIcon", "TrailerEmpty", "MirrorLeft", "MirrorLeftLow", "MirrorRight",
    "MirrorRightLow", "MirrorRear", "Pause", "Tow", "Hazard", "Camera", "Mirrors", "Wiper", "EngineButton"};

// One value of the gameController setting and the HUD paths to check under it, on top of
// kAlwaysShown.
struct Layout {
    int gameController;
    std::vector<const char*> controls;
};
// Paths are relative to /LevelSystems/HUD, because HudHarness::hud adds that prefix. A control
// that belongs to one layout is checked only once it is listed here.
const Layout kLayouts[] = {
    {0, {"Steering/Wheel"}},
    {1, {"Buttons/SteerLeft", "Buttons/SteerRight"}},
    {2, {"Tilt/Hint"}},
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 100 and one starting at x = 100 pass as clear of each other.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
// The bounds are inclusive, so a control lying flush against the edge of the screen still counts
// as inside.
bool inside(const Rect& r, const Rect& screen) {
    return r.min.x >= screen.min.x && r.min.y >= screen.min.y && r.max.x <= screen.max.x && r.max.y <= screen.max.y;
}
// The casts drop the fraction, so a control that fails by less than a unit can print as if it
// fitted: a right edge at 1920.4 reads 1920.
std::string describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + "," + std::to_string(static_cast<int>(r.min.y)) + ")-(" +
           std::to_string(static_cast<int>(r.max.x)) + "," + std::to_string(static_cast<int>(r.max.y)) + ")";
}

// The ad service's banner, 640 x 100 of its own canvas units at the top centre, in HUD units.
Rect bannerIn(const Canvas& hud, float width, float height) {
    // A default Canvas given the same screen supplies the banner's scale factor, which need not
    // equal the HUD's. The size therefore passes through pixels: with factors of 1 for the banner
    // and 2 for the HUD, 640 x 100 units become 320 x 50 HUD units.
    Canvas banner;
    banner.setScreenSize(width, height);
    const glm::vec2 px = glm::vec2(640.0f, 100.0f) * banner.scaleFactor();
    const glm::vec2 size = px / hud.scaleFactor();
    // The size doubles as the upper right corner, since y grows upwards from the lower left. The
    // HUD canvas must already have been given this screen, or both the corner and the scale factor
    // belong to the previous one.
    const glm::vec2 top = hud.size();
    return {{top.x * 0.5f - size.x * 0.5f, top.y - size.y}, {top.x * 0.5f + size.x * 0.5f, top.y}};
}

// One level is loaded per layout and reused for all screens, as only the canvas size changes
// between them.
TEST(HudLayout, EveryControlIsOnScreenClearOfTheOthersAndOfTheBannerInEveryLayout) {
    for (const Layout& layout : kLayouts) {
        HudHarness h;
        h.store.setInt(profile::gameController, layout.gameController);
        h.startHud();
        std::vector<std::string> paths(std::begin(kAlwaysShown), std::end(kAlwaysShown));
        paths.insert(paths.end(), layout.controls.begin(), layout.controls.end());
        for (const auto& [w, hgt] : kScreens) {
            SCOPED_TRACE("layout " + std::to_string(layout.gameController) + " on " + std::to_string(int(w)) + "x" +
                         std::to_string(int(hgt)));
            // Comes before anything is measured, because the screen, the banner and the controls'
            // rectangles are all read from the resized canvas.
            h.canvas().setScreenSize(w, hgt);
            const Rect screen = h.canvas().rect();
            const Rect banner = bannerIn(h.canvas(), w, hgt);
            std::vector<std::pair<std::string, Rect>> rects;
            for (const std::string& p : paths) {
                // The horn moves into the buttons and tilt groups.
                GameObject& o = p == "Horn" ? *h.at<GameManager>("/LevelSystems/GameManager").Horn
                                              : h.object(HudHarness::hud(p).c_str());
                // A hidden control would make the geometry meaningless, so this ends the whole
                // test and not just the current screen.
                ASSERT_TRUE(o.activeInHierarchy()) << p;
                rects.emplace_back(p, o.getComponent<RectTransform>()->canvasRect());
            }
            for (const auto& [p, r] : rects) {
                EXPECT_TRUE(inside(r, screen)) << p << " " << describe(r);
                EXPECT_FALSE(overlap(r, banner)) << p << " under the banner " << describe(r);
            }
            // Starting at i + 1 compares each pair once and no control with itself. The wheel
            // layout has 24 + 1 rectangles, which makes 300 pairs per screen.
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(overlap(rects[i].second, rects[j].second))
                        << rects[i].first << " " << describe(rects[i].second) << " and " << rects[j].first << " "
                        << describe(rects[j].second);
        }
    }
}

TEST(HudLayout, TheParkingPanelSitsOnScreenClearOfEveryControlAndOfTheBanner) {
    for (const Layout& layout : kLayouts) {
        HudHarness h;
        h.store.setInt(profile::gameController, layout.gameController);
        h.startHud();
        // The panel waits hidden after the start, so it is shown by hand here instead of by
        // playing up to the parking.
        h.object(HudHarness::hud("SkipParking").c_str()).setActive(true);
        std::vector<std::string> paths(std::begin(kAlwaysShown), std::end(kAlwaysShown));
        paths.insert(paths.end(), layout.controls.begin(), layout.controls.end());
        for (const auto& [w, hgt] : kScreens) {
            SCOPED_TRACE("layout " + std::to_string(layout.gameController) + " on " + std::to_string(int(w)) + "x" +
                         std::to_string(int(hgt)));
            h.canvas().setScreenSize(w, hgt);
            const Rect panel = h.at<RectTransform>(HudHarness::hud("SkipParking")).canvasRect();
            EXPECT_TRUE(inside(panel, h.canvas().rect())) << describe(panel);
            EXPECT_FALSE(overlap(panel, bannerIn(h.canvas(), w, hgt))) << "under the banner " << describe(panel);
            // Only the panel is compared with the controls here; the controls among themselves are
            // the previous test's matter.
            for (const std::string& p : paths) {
                GameObject& o = p == "Horn" ? *h.at<GameManager>("/LevelSystems/GameManager").Horn
                                              : h.object(HudHarness::hud(p).c_str());
                const Rect r = o.getComponent<RectTransform>()->canvasRect();
                EXPECT_FALSE(overlap(panel, r)) << p << " " << describe(r) << " under the panel " << describe(panel);
            }
        }
    }
}

// The skip for a missing font comes before the level is loaded, so a machine without one does no
// further work.
TEST(HudLayout, EveryTextFitsItsBoxWithTheLongestValuesTheGameWritesIntoIt) {
    std::string error;
    FontLibrary fonts(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "fonts");
    const std::shared_ptr<Font> font = fonts.defaultFont(&error);
    if (!font) GTEST_SKIP() << "no font here: " << error;
    HudHarness h;
    h.startHud();
    // The longest each label gets while playing.
    const std::pair<const char*, const char*> written[] = {
        {"OutOfFuel/OfferText", "Pay $4000 to fill the fuel tank or display a video to fill tank"},
        {"GasStation/FuelTankText", "100L"},
        {"GasStation/TotalCostText", "$4000"},
        {"Result/RewardText", "$999999"},
        {"Result/BonusText", "$999999"},
        {"Result/TotalText", "$1999998"},
        {"PauseMenu/MoneyText", "$-2147483648"},
        {"MoneyDeduct/Price", "- $4000"},
        {"Speed", "188"},
        {"GearText/Label", "12"},
        {"AdText", "Ad coming in 3"},
    };
    // No frame runs after this, so no component can write its own value over these before they are
    // measured.
    for (const auto& [path, value] : written) h.at<Text>(HudHarness::hud(path)).setText(value);

    for (Text* text : h.object("/LevelSystems/HUD").getComponentsInChildren<Text>()) {
        auto* rect = text->gameObject().getComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << text->gameObject().path();
        // Before any scale: the messages wait at scale 0.
        const glm::vec2 box = rect->size();
        // Measured at the label's own font size, in the same units as the box. Labels that are not
        // in the list above are measured with whatever text they hold after the first frame.
        const glm::vec2 need = font->measure(text->text(), static_cast<float>(text->fontSize()));
        EXPECT_LE(need.x, box.x) << text->gameObject().path() << " \"" << text->text() << "\"";
        // Height gets five per cent of slack where width gets none: a box 40 units high accepts a
        // line of 42.
        EXPECT_LE(need.y, box.y * 1.05f) << text->gameObject().path() << " \"" << text->text() << "\"";
        EXPECT_GE(text->fontSize(), 24) << text->gameObject().path() << ": too small to read on a phone";
    }
}

}  // namespace
}  // namespace bh::test
