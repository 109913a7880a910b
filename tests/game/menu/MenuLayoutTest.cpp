// The menu's canvas on every screen shape the game meets: each view's controls lie on the
// screen, clear of each other and of the ad banner at the top centre.
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/menu/MenuHarness.h"

namespace bh::test {
namespace {

// Desktop windows from 4:3 to 21:9 (and a window taller than wide), phones in landscape, tablets.
const std::pair<float, float> kScreens[] = {{800, 600},   {600, 700},   {1024, 768},  {1280, 720}, {1280, 800},
                                            {1920, 1080}, {2520, 1080}, {3440, 1440}, {2400, 1080}, {2340, 1080},
                                            {2960, 1440}, {2048, 1536}, {1334, 750}};

// The comparisons are strict, so rectangles that only share an edge don't overlap: one ending at x
// = 100 and one starting at x = 100 are clear of each other.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool inside(const Rect& r, const Rect& screen) {
    // Allows for rounding when the canvas is scaled to a screen: with a screen edge at 0, a
    // control starting at -0.005 passes and one at -0.02 fails.
    constexpr float kSlack = 0.01f;  // canvas units
    return r.min.x >= screen.min.x - kSlack && r.min.y >= screen.min.y - kSlack && r.max.x <= screen.max.x + kSlack &&
           r.max.y <= screen.max.y + kSlack;
}
// The casts cut off the fraction, so a control that is out by less than a unit can look in place
// in the failure message: -0.5 is written as 0.
std::string describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + "," + std::to_string(static_cast<int>(r.min.y)) + ")-(" +
           std::to_string(static_cast<int>(r.max.x)) + "," + std::to_string(static_cast<int>(r.max.y)) + ")";
}

// The ad service's banner, 640 x 100 of its own canvas units at the top centre, in menu units.
Rect bannerIn(const Canvas& menu, float width, float height) {
    // A canvas with default settings, given the same screen in pixels as the menu's; its scale
    // factor may differ from the menu's, hence the conversion below.
    Canvas banner;
    banner.setScreenSize(width, height);
    // Banner units times the banner's scale give pixels, and pixels divided by the menu's scale
    // give menu units. With scales of 1.5 and 1.2, for example, 640 x 100 becomes 800 x 125.
    const glm::vec2 size = glm::vec2(640.0f, 100.0f) * banner.scaleFactor() / menu.scaleFactor();
    const glm::vec2 top = menu.size();
    // Centred across the width and hung from the top edge, y growing upwards: an 800 x 125 banner
    // on a 1600 x 900 canvas covers x 400 to 1200 and y 775 to 900.
    return {{top.x * 0.5f - size.x * 0.5f, top.y - size.y}, {top.x * 0.5f + size.x * 0.5f, top.y}};
}

// The path starts from the source folder fixed at build time, so the test measures the game's own
// scene whatever folder it is run from.
std::string menuSceneText() {
    std::ifstream in(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "scenes" / "Menu.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One row of the layout test: the buttons are clicked in order from a freshly loaded menu, then
// the wait passes, and by then the listed controls must be active.
struct View {
    const char* name;
    std::vector<const char*> open;  // the buttons that open it, in turn; none for the main view
    double wait;                    // s until its slides are over
    std::vector<const char*> controls;
};

// Measured with each view, including those whose panel covers the bar, so a control moved here is
// checked against the banner on all the screens.
const char* const kTopBar[] = {"/Canvas/TopBar/Money", "/Canvas/TopBar/EarnBtn", "/Canvas/TopBar/SettingsBtn",
                               "/Canvas/TopBar/GraphicsBtn", "/Canvas/TopBar/CreditsBtn"};

// LowerPanel has to stay ahead of the buttons it holds, because the pair check exempts it only as
// the first of a pair. A path containing "Panel/Box" is treated as a panel over the whole view and
// is checked only for lying on the screen.
const View kViews[] = {
    {"main", {}, 0.1, {"/Canvas/LowerPanel", "/Canvas/GarageBtn", "/Canvas/trailerBtn", "/Canvas/CustomizeBtn",
                       "/Canvas/StartBtn", "/Canvas/TopBar/EarnMoneybtn"}},
    {"trucks", {"/Canvas/GarageBtn"}, 1.0, {"/Canvas/TruckSelector", "/Canvas/TruckInfo"}},
    {"trailers", {"/Canvas/trailerBtn"}, 1.5, {"/Canvas/TrailerSelector", "/Canvas/TrailerInfo"}},
    {"customization", {"/Canvas/CustomizeBtn"}, 1.0,
     {"/Canvas/TunePanel/PiantBtn", "/Canvas/TunePanel/WheelBtn", "/Canvas/TunePanel/RimsBtn", "/Canvas/TunePanel/GrillBtn",
      "/Canvas/TunePanel/Back", "/Canvas/PiantPanel", "/Canvas/WheelTunePanel"}},
    {"settings", {"/Canvas/TopBar/SettingsBtn"}, 0.1, {"/Canvas/SettingPanel/Box"}},
    {"graphics", {"/Canvas/TopBar/GraphicsBtn"}, 0.1, {"/Canvas/GraphicPanel/Box"}},
    {"credits", {"/Canvas/TopBar/CreditsBtn"}, 0.1, {"/Canvas/CreditsPanel/Box"}},
    {"modes", {"/Canvas/StartBtn"}, 0.1, {"/Canvas/ModePanel/Box"}},
    {"world 1 jobs", {"/Canvas/StartBtn", "/Canvas/ModePanel/Box/World1"}, 0.5, {"/Canvas/JobPanel/Box"}},
    {"world 2 jobs", {"/Canvas/StartBtn", "/Canvas/ModePanel/Box/World2"}, 0.5, {"/Canvas/World2Panel/Box"}},
    {"world 3 jobs", {"/Canvas/StartBtn", "/Canvas/ModePanel/Box/World3"}, 0.5, {"/Canvas/World3Panel/Box"}},
    {"free roam", {"/Canvas/StartBtn", "/Canvas/ModePanel/Box/FreeRoam"}, 0.5, {"/Canvas/FreeRoamPanel/Box"}},
};

// Whether a control is a panel over the whole view: it covers the top bar on purpose.
bool isModal(const std::string& path) { return path.find("Panel/Box") != std::string::npos; }

// The earn-money panel's link buttons pulse about half as big again as their picture's own size:
// the pictures scale, not what a finger hits, and they are spaced so that they never overlap.
TEST(MenuLayout, TheLinkButtonsPulseApartWhileWhatAFingerHitsStaysPut) {
    MenuHarness h;
    h.load(menuSceneText());
    h.frames(MenuHarness::kFrame);
    const char* const links[] = {"/Canvas/EarnMoney/Box/Rate", "/Canvas/EarnMoney/Box/Follow", "/Canvas/EarnMoney/Box/Share"};
    // The second round opens the panel again after a close, to catch a pulse or a position that
    // isn't restored.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing + 1));
        h.get<Button>("/Canvas/TopBar/EarnBtn").click();
        h.frames(0.6);  // risen to their place
        // Taken once the panel has stopped rising; the loop compares against these exactly, so a
        // shorter wait above would make the rise itself look like a moving button.
        std::vector<Rect> hitBoxes;
        for (const char* p : links) hitBoxes.push_back(h.get<RectTransform>(p).canvasRect());
        // Extremes chosen so that the first picture measured replaces both.
        float smallest = 1e9f, largest = 0.0f;
        for (double t = 0.0; t < 3.0; t += MenuHarness::kFrame) {
            h.frames(MenuHarness::kFrame);
            std::vector<Rect> pictures;
            for (std::size_t i = 0; i < std::size(links); ++i) {
                const std::string button = links[i];
                EXPECT_EQ(h.get<RectTransform>(button).canvasRect().min, hitBoxes[i].min) << button;
                EXPECT_EQ(h.get<RectTransform>(button).canvasRect().max, hitBoxes[i].max) << button;
                // The pulse scales this child while the button keeps its own rectangle. Its centre
                // may stray less than half a canvas unit, so the picture has to grow evenly about
                // the button's middle.
                const Rect picture = h.get<RectTransform>(button + "/Graphic").canvasRect();
                EXPECT_LT(glm::length(picture.center() - hitBoxes[i].center()), 0.5f) << button << " at " << t;
                smallest = std::min(smallest, picture.max.x - picture.min.x);
                largest = std::max(largest, picture.max.x - picture.min.x);
                pictures.push_back(picture);
            }
            // Starting j after i compares each pair once: 0-1, 0-2 and 1-2 for the three links.
            for (std::size_t i = 0; i < pictures.size(); ++i)
                for (std::size_t j = i + 1; j < pictures.size(); ++j)
                    EXPECT_FALSE(overlap(pictures[i], pictures[j])) << links[i] << " and " << links[j] << " at " << t;
        }
        // Without this a picture that stood still would pass all the checks above. A smallest
        // width of 200 needs a largest above 210.
        EXPECT_GT(largest, smallest * 1.05f) << "they pulse";
        h.get<Button>("/Canvas/EarnMoney/Box/Close").click();
        h.frames(0.5);
    }
}

TEST(MenuLayout, EveryViewLiesOnScreenClearOfTheTopBarOfEachOtherAndOfTheBannerOnEveryShape) {
    // A new menu for each view, so no panel or slide is carried over from the one before; the
    // screen shapes are then tried on the same open view.
    for (const View& view : kViews) {
        MenuHarness h;
        h.load(menuSceneText());
        h.frames(MenuHarness::kFrame);
        for (const char* button : view.open) {
            h.get<Button>(button).click();
            // The next button may lie in the panel this one opens, as World1 does behind StartBtn,
            // so the menu gets a frame before the next click.
            h.frames(MenuHarness::kFrame);
        }
        h.frames(view.wait);
        auto& canvas = h.get<Canvas>("/Canvas");
        for (const auto& [w, hgt] : kScreens) {
            SCOPED_TRACE(std::string(view.name) + " on " + std::to_string(int(w)) + "x" + std::to_string(int(hgt)));
            // No frame is stepped after this: the rectangles below are read straight from the
            // resized canvas, so the slides stay where the wait left them.
            canvas.setScreenSize(w, hgt);
            const Rect screen = canvas.rect();
            const Rect banner = bannerIn(canvas, w, hgt);
            std::vector<std::pair<std::string, Rect>> top, own;
            for (const char* p : kTopBar) top.emplace_back(p, h.get<RectTransform>(p).canvasRect());
            for (const char* p : view.controls) {
                // A hidden control still has a rectangle and could pass unseen. The assertion ends
                // the whole test, so the views after it aren't checked either.
                ASSERT_TRUE(h.object(p).activeInHierarchy()) << p;
                own.emplace_back(p, h.get<RectTransform>(p).canvasRect());
            }
            for (const auto& [p, r] : top) {
                EXPECT_TRUE(inside(r, screen)) << p << " " << describe(r);
                EXPECT_FALSE(overlap(r, banner)) << p << " under the banner " << describe(r) << " " << describe(banner);
            }
            for (const auto& [p, r] : own) {
                EXPECT_TRUE(inside(r, screen)) << p << " " << describe(r) << " on " << describe(screen);
                // A full panel may lie over the bar and the banner, so only its place on the
                // screen counts. "/Canvas/JobPanel/Box" stops here, while "/Canvas/TunePanel/Back"
                // goes on to the checks below.
                if (isModal(p)) continue;
                EXPECT_FALSE(overlap(r, banner)) << p << " under the banner " << describe(r);
                for (const auto& [q, t] : top) EXPECT_FALSE(overlap(r, t)) << p << " " << describe(r) << " and " << q;
            }
            for (std::size_t i = 0; i < top.size(); ++i)
                for (std::size_t j = i + 1; j < top.size(); ++j)
                    EXPECT_FALSE(overlap(top[i].second, top[j].second)) << top[i].first << " and " << top[j].first;
            // The bar behind the main buttons holds them; the rest stay apart.
            for (std::size_t i = 0; i < own.size(); ++i)
                for (std::size_t j = i + 1; j < own.size(); ++j) {
                    if (own[i].first == "/Canvas/LowerPanel") continue;
                    EXPECT_FALSE(overlap(own[i].second, own[j].second))
                        << own[i].first << " " << describe(own[i].second) << " and " << own[j].first << " "
                        << describe(own[j].second);
                }
        }
        // Replaces the menu scene while the harness's services are still registered, ahead of its
        // destructor withdrawing them.
        h.runtime.createScene("teardown");
    }
}

TEST(MenuLayout, EveryTextFitsItsBoxAsTheMenuWritesIt) {
    std::string error;
    FontLibrary fonts(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "fonts");
    const std::shared_ptr<Font> font = fonts.defaultFont(&error);
    // Text can't be measured without a font, so a machine that has none skips the test instead of
    // failing it.
    if (!font) GTEST_SKIP() << "no font here: " << error;
    MenuHarness h;
    h.load(menuSceneText());
    // The frame lets the menu's start-up code write its texts, so those are measured and not just
    // the ones in the scene file.
    h.frames(MenuHarness::kFrame);
    for (GameObject* root : h.runtime.scene()->roots())
        for (Text* text : root->getComponentsInChildren<Text>()) {
            auto* rect = text->gameObject().getComponent<RectTransform>();
            if (!rect) continue;
            const glm::vec2 box = rect->size();
            const glm::vec2 need = font->measure(text->text(), static_cast<float>(text->fontSize()));
            EXPECT_LE(need.x, box.x) << text->gameObject().path() << " \"" << text->text() << "\"";
            // Height gets 5 per cent of slack and width gets none: a box 40 high takes text up to
            // 42.
            EXPECT_LE(need.y, box.y * 1.05f) << text->gameObject().path() << " \"" << text->text() << "\"";
        }
}

}  // namespace
}  // namespace bh::test
