// The game's own menu scene: it loads with every reference and binding in place, shows the
// chosen truck, and its main buttons open their views, start the jobs and free roam of each
// world, and draw the quick job.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/ads/MediantAdsManager.h"
#include "game/menu/GarageManager.h"
#include "game/menu/TruckPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/menu/MenuHarness.h"

namespace bh::test {
namespace {

// Waits beside the placeholder until it takes build index 1 as scenes/Menu.json.
constexpr const char* kMenuFile = "Menu.json";

// Reads the file in one go. A file that cannot be opened yields an empty string and no exception,
// so callers have to check for emptiness themselves.
std::string menuSceneText() {
    std::ifstream in(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "scenes" / kMenuFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A new menu for each instance, loaded from the real scene file and run for one frame before the
// test touches it. Everything a test writes to the store after construction therefore reaches a
// menu that is already running.
struct GameMenu : MenuHarness {
    GameMenu() {
        const std::string text = menuSceneText();
        EXPECT_FALSE(text.empty()) << "the menu scene file is missing";
        load(text);
        frames(kFrame);
    }
    // This body runs before the members of MenuHarness are destroyed, so replacing the scene here
    // lets the menu's components shut down against a live runtime and store.
    ~GameMenu() { runtime.createScene("teardown"); }  // the menu goes while its services are there
    void click(const char* path) { get<Button>(path).click(); }
};

TEST(MenuScene, ArrivingShowsTheChosenTruckTheBalanceAndTheMainViewOnly) {
    GameMenu h;
    // Written after the menu has loaded, so the amount checked below proves that the text follows
    // the store and was not just read once at the start.
    h.store.setInt("PlayerMoney", 12345);
    h.frames(0.5);
    EXPECT_TRUE(h.active("/Trucks/Turntable/Truck0"));
    // Trucks 1 to 7 share the turntable with truck 0, so exactly one of the eight may be active at
    // a time.
    for (int n = 1; n < 8; ++n) EXPECT_FALSE(h.active(("/Trucks/Turntable/Truck" + std::to_string(n)).c_str())) << n;
    EXPECT_EQ(h.get<Text>("/Canvas/TopBar/Money/Amount").text(), "$12345");
    // The stored rim style 0 on all four wheels; each rim rides on its wheel.
    const char* wheels[] = {"FrontAxle/WheelL", "FrontAxle/WheelR", "RearAxle/WheelL", "RearAxle/WheelR"};
    // In a rim's name the first number is the style and the second the wheel's index in the array
    // above. For i = 2 the path ends in RearAxle/WheelL/Rim0_2.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(h.active(("/Trucks/Turntable/Truck0/" + std::string(wheels[i]) + "/Rim0_" + std::to_string(i)).c_str()))
            << i;
    // These are the views and panels that buttons open later; one saved as active in the scene
    // would cover the main view on arrival.
    for (const char* panel : {"/Canvas/SettingPanel", "/Canvas/JobPanel", "/Canvas/ModePanel", "/Canvas/LoadingScreen",
                              "/Garage", "/Trailer", "/Customize"})
        EXPECT_FALSE(h.active(panel)) << panel;
    // A problem with a truck model shows up as a log line and does not stop the scene from
    // loading, so the log has to be searched for it.
    for (const std::string& line : h.runtime.log().lines())
        EXPECT_EQ(line.find("TruckPrefs:"), std::string::npos) << "every model has all its parts: " << line;
}

struct Opens {
    const char* button;
    const char* shows;
    // In seconds of game time. The three views that slide need 0.7, while the panels that merely
    // switch on get 0.1.
    double wait;  // the views slide in after their wait
};

TEST(MenuScene, EachMainButtonOpensItsViewOrPanel) {
    const std::vector<Opens> cases = {
        {"/Canvas/GarageBtn", "/Garage", 0.7},
        {"/Canvas/trailerBtn", "/Trailer", 0.7},
        {"/Canvas/CustomizeBtn", "/Customize", 0.7},
        {"/Canvas/StartBtn", "/Canvas/ModePanel", 0.1},
        {"/Canvas/TopBar/SettingsBtn", "/Canvas/SettingPanel", 0.1},
        {"/Canvas/TopBar/GraphicsBtn", "/Canvas/GraphicPanel", 0.1},
        {"/Canvas/TopBar/CreditsBtn", "/Canvas/CreditsPanel", 0.1},
        {"/Canvas/TopBar/EarnBtn", "/Canvas/EarnMoney", 0.1},
        {"/Canvas/TopBar/EarnMoneybtn", "/Canvas/EarnMoneyPanel", 0.1},
    };
    // Each case gets its own menu, so a view left open by one button cannot make the next case
    // pass.
    for (const Opens& c : cases) {
        SCOPED_TRACE(c.button);
        GameMenu h;
        h.click(c.button);
        h.frames(c.wait);
        EXPECT_TRUE(h.active(c.shows));
    }
}

TEST(MenuScene, StartThenWorldOneThenTheFirstJobLoadsItsLevelBehindTheLoadingScreen) {
    GameMenu h;
    h.click("/Canvas/StartBtn");
    // Clicked in the same frame as Start: the mode panel has to be usable as soon as the click
    // returns.
    h.click("/Canvas/ModePanel/Box/World1");
    h.frames(MenuHarness::kFrame);  // the job list starts and unlocks what the profile allows
    EXPECT_FALSE(h.active("/Canvas/ModePanel"));
    ASSERT_TRUE(h.active("/Canvas/JobPanel"));
    EXPECT_TRUE(h.active("/Canvas/JobPanel/Box/Job0/Unlocked")) << "the first job is always open";
    EXPECT_TRUE(h.active("/Canvas/JobPanel/Box/Job1/Locked")) << "the second waits for the first";
    h.click("/Canvas/JobPanel/Box/Job0/Unlocked");
    EXPECT_TRUE(h.active("/Canvas/LoadingScreen"));
    h.frames(1.1);  // the loading screen waits a second before it starts
    // Nothing is being loaded until the wait is over. ASSERT ends the test here, because the next
    // line would otherwise dereference an empty pointer.
    ASSERT_TRUE(h.loader().async);
    // The check stops at the request: the level with build index 2 is asked for, and the test
    // needs none of its content.
    EXPECT_EQ(h.loader().async->buildIndex(), 2);
}

struct ModeStart {
    // Full paths, clicked in order after the Start button. The last one also names the case in the
    // trace.
    std::vector<const char*> taps;  // from the main view
    int scene;                      // the scene the loading screen is asked for
};

TEST(MenuScene, FreeRoamPicksAWorldToDriveAndEachCardStartsItsOwnLevel) {
    // Free roam is one card that opens a choice of the three worlds' maps.
    const std::vector<ModeStart> cases = {
        {{"/Canvas/ModePanel/Box/FreeRoam", "/Canvas/FreeRoamPanel/Box/World1"}, 10},
        {{"/Canvas/ModePanel/Box/FreeRoam", "/Canvas/FreeRoamPanel/Box/World2"}, 39},
        {{"/Canvas/ModePanel/Box/FreeRoam", "/Canvas/FreeRoamPanel/Box/World3"}, 40},
        {{"/Canvas/ModePanel/Box/World2", "/Canvas/World2Panel/Box/Job0/Unlocked"}, 12},
        {{"/Canvas/ModePanel/Box/World3", "/Canvas/World3Panel/Box/Job0/Unlocked"}, 26},
    };
    // For free roam in World2 the path is Start, the FreeRoam card, then the World2 card, and the
    // loader must be asked for scene 39. The World2 card on the mode panel leads to a job list
    // instead, whose first job is scene 12.
    for (const ModeStart& c : cases) {
        SCOPED_TRACE(c.taps.back());
        GameMenu h;
        // A checkpoint left over from an earlier drive. It must not be 0, or the reset checked
        // below would prove nothing.
        h.store.setInt(profile::checkpoint, 5);
        h.click("/Canvas/StartBtn");
        for (const char* tap : c.taps) {
            // One frame before each tap, so that the panel opened by the previous tap has started
            // and set its cards.
            h.frames(MenuHarness::kFrame);
            // A card has to be visible through all its parents before it is clicked, as it would
            // be for a player. ASSERT stops the test, since the later checks mean nothing once the
            // path is broken.
            ASSERT_TRUE(h.object(tap).activeInHierarchy()) << tap;
            h.click(tap);
        }
        EXPECT_FALSE(h.active("/Canvas/ModePanel"));
        // Checked before the loading wait, so the reset has to happen in the click itself.
        EXPECT_EQ(h.store.getInt(profile::checkpoint), 0) << "started from its beginning";
        h.frames(1.1);  // the loading screen waits a second before it starts
        ASSERT_TRUE(h.loader().async);
        EXPECT_EQ(h.loader().async->buildIndex(), c.scene);
    }
}

TEST(MenuScene, TheQuickJobCardDrawsJobOneOnceInThreeAndTheRandomJobOtherwiseLeavingTheCheckpoint) {
    std::vector<int> scenes;
    // Six fixed seeds keep the test repeatable. The two counts at the end make sure that this
    // small set still reaches both results.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        GameMenu h;
        h.store.setInt(profile::checkpoint, 5);
        h.click("/Canvas/StartBtn");
        h.frames(MenuHarness::kFrame);
        // Seeded right before the click, with no frame in between, so the card's draw is the first
        // one taken from the sequence.
        h.runtime.random().seed(seed);
        h.click("/Canvas/ModePanel/Box/QuickJob");
        // A second generator with the same seed repeats the card's draw, which gives the expected
        // scene without asking the menu for it.
        Random draw(seed);
        // A draw of 1 means scene 2, the same level as the first job of world one; every other
        // value means scene 22. The arguments must match the card's own draw, or the two sequences
        // stop agreeing.
        const int expected = draw.range(0, 3) == 1 ? 2 : 22;
        // Unlike the job and free roam cards, the quick job keeps the stored checkpoint, so the 5
        // written above has to survive the click.
        EXPECT_EQ(h.store.getInt(profile::checkpoint), 5);
        EXPECT_TRUE(h.active("/Canvas/LoadingScreen"));
        h.frames(1.1);
        ASSERT_TRUE(h.loader().async);
        EXPECT_EQ(h.loader().async->buildIndex(), expected);
        scenes.push_back(expected);
    }
    // Without these counts the loop would still pass if all six seeds led to the same scene, and
    // one branch would go untested.
    EXPECT_NE(std::count(scenes.begin(), scenes.end(), 2), 0) << "the seeds cover both outcomes";
    EXPECT_NE(std::count(scenes.begin(), scenes.end(), 22), 0);
}

TEST(MenuScene, TheTruckViewsBuyButtonChargesTheMenusBalance) {
    GameMenu h;
    // Truck 1 costs 65000, so 70000 leaves the 5000 expected below. A change of that price in the
    // scene has to be followed here.
    h.store.setInt("PlayerMoney", 70000);
    h.click("/Canvas/GarageBtn");
    h.frames(0.7);
    h.click("/Canvas/TruckSelector/Truck1");
    // The purchase button must be on show before it is clicked, otherwise a failed selection would
    // look like a failed payment.
    ASSERT_TRUE(h.active("/Canvas/TruckInfo/PurchaseBtn"));
    h.click("/Canvas/TruckInfo/PurchaseBtn");
    h.frames(0.2);
    EXPECT_EQ(h.money(), 5000);
    // Once the truck is owned the same panel offers to select it, which shows that the view was
    // refreshed after the payment.
    EXPECT_TRUE(h.active("/Canvas/TruckInfo/SelectBtn"));
}

TEST(MenuScene, OpeningCustomizationShowsThePaintPageAloneAtItsPlace) {
    for (int truck : {0, 4}) {  // truck 4 also has the hood page
        GameMenu h;
        // The choice goes straight into the store, without ownership or the truck view, so the
        // page layout is tested for that truck alone.
        h.store.setInt("CurrentTruckID", truck);
        h.click("/Canvas/CustomizeBtn");
        h.frames(1.0);  // the view's slide and the page's slide are both over
        for (const char* page : {"PiantPanel", "WheelPanel", "RimsPanel", "GrillPanel", "HoodPanel"}) {
            // Positions are compared, not active flags, because a page that is put away is parked
            // below the canvas. Its top edge is then under y = 0, while the open page has its
            // bottom edge at 105.
            const Rect r = h.get<RectTransform>((std::string("/Canvas/") + page).c_str()).canvasRect();
            if (std::string(page) == "PiantPanel")
                EXPECT_NEAR(r.min.y, 105.0f, 0.5f) << "truck " << truck;
            else
                EXPECT_LT(r.max.y, 0.0f) << page << " shows on truck " << truck;
        }
    }
}

TEST(MenuScene, ThePaintSwatchesShowTheCurrentTrucksOwnColours) {
    GameMenu h;
    h.store.setInt("Truck4", 2);  // owned, then chosen in the truck view
    auto& garage = h.get<GarageManager>("/GarageManager");
    // SelectTruck brings the truck into view and ChooseTruck makes it the current one. Both are
    // called directly, so the test does not depend on the buttons of the truck view.
    garage.SelectTruck(4);
    garage.ChooseTruck();
    h.click("/Canvas/CustomizeBtn");
    h.frames(0.3);
    const TruckPrefs& prefs = h.get<TruckPrefs>("/Trucks/Turntable/Truck4");
    // Guards the loop below, which indexes the colours 0 to 8 without a bounds check.
    ASSERT_GE(prefs.bodyColor.size(), 9u);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(h.get<Image>(("/Canvas/PiantPanel/Option" + std::to_string(k)).c_str()).color(),
                  prefs.bodyColor[static_cast<std::size_t>(k)]->color())
            << k;
    // Truck 4 starts in its paint 1, which is not the black of truck 0's table.
    EXPECT_NE(h.get<Image>("/Canvas/PiantPanel/Option1").color(), h.get<TruckPrefs>("/Trucks/Turntable/Truck0").bodyColor[1]->color());
}

TEST(MenuScene, TheCustomizationPagesMarkWhatTheCurrentTruckOwnsAndWears) {
    GameMenu h;
    // Has to cover the paint that is bought further down.
    h.store.setInt("PlayerMoney", 20000);
    h.click("/Canvas/CustomizeBtn");
    h.frames(0.7);
    const std::string paint = "/Canvas/PiantPanel/Option";
    // Each swatch has two marks as children: Owned is the tick and Chosen is the bar. The lambdas
    // read them afresh on each call, so they can be used before and after the purchase.
    auto owned = [&](int k) { return h.active((paint + std::to_string(k) + "/Owned").c_str()); };
    auto chosen = [&](int k) { return h.active((paint + std::to_string(k) + "/Chosen").c_str()); };
    // Truck 0 starts in paint 4, the only one it owns.
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(owned(k), k == 4) << k;
        EXPECT_EQ(chosen(k), k == 4) << k;
    }

    // A preview changes no mark; buying it (which also chooses it) moves the bar and adds a tick.
    h.click((paint + "6").c_str());
    // Gives the marks time to change, so that the two checks below would notice a preview that
    // moved them.
    h.frames(0.1);
    EXPECT_FALSE(owned(6));
    EXPECT_TRUE(chosen(4));
    // Buying takes two clicks: this button opens the dialog, and the dialog's own button confirms
    // the payment.
    h.click("/Canvas/WheelTunePanel/PurchaseBtnCustomize");
    h.click("/Canvas/buyPaintDialog/Box/Buy");
    h.frames(0.1);
    // Paints stay owned when another is chosen, so ticks add up while the bar moves. Afterwards 4
    // and 6 have ticks and 6 alone of the two has the bar.
    EXPECT_TRUE(owned(6));
    EXPECT_TRUE(chosen(6));
    EXPECT_TRUE(owned(4));
    EXPECT_FALSE(chosen(4));

    // No grill fitted: the "none" button wears the bar.
    EXPECT_TRUE(h.active("/Canvas/GrillPanel/None/Chosen"));
    // Option 0 is a grill of its own, so a truck without one must not be shown as wearing it.
    EXPECT_FALSE(h.active("/Canvas/GrillPanel/Option0/Chosen"));
}

// One customization page: its tab, an option to preview (not owned on a fresh truck 4) and the
// two buttons that preview offers.
struct Page {
    // A bare name below /Canvas/TunePanel, to which the tests add the path. The option below is a
    // full path instead.
    const char* tab;
    const char* option;
    // A bare name below /Canvas/WheelTunePanel, written exactly as in kPageButtons so that it can
    // be compared with the result of shownButtons.
    const char* buy;
};
// The paint page has to stay first: tests use kPages[0] for it and compare its option with
// paint(6). A new page also needs its two buttons added to kPageButtons.
const Page kPages[] = {
    {"PiantBtn", "/Canvas/PiantPanel/Option6", "PurchaseBtnCustomize"},
    {"WheelBtn", "/Canvas/WheelPanel/Option3", "PurchaseWheelBtn"},
    {"RimsBtn", "/Canvas/RimsPanel/Option6", "PurchaseRimBtn"},
    {"GrillBtn", "/Canvas/GrillPanel/Option1", "PurchaseGrillBtn"},
    {"HoodBtn", "/Canvas/HoodPanel/Option2", "PurchaseHoodBtn"},
};
// The purchase and select buttons of all five pages, which share one parent panel. A button that
// is not listed here is not seen by shownButtons.
const char* const kPageButtons[] = {"PurchaseBtnCustomize", "SelectBtnCustomize", "PurchaseWheelBtn", "SelectWheelBtn",
                                    "PurchaseRimBtn", "SelectRimBtn", "PurchaseGrillBtn", "SelectGrillBtn",
                                    "PurchaseHoodBtn", "SelectHoodBtn"};

// A menu in which the given truck is owned and current and the customization view has finished
// opening. Truck 4 is the default because it has all five pages, including the hood.
struct Customizing : GameMenu {
    explicit Customizing(int truck = 4) {
        // Ownership is stored before the truck is chosen, in the order a player would reach this
        // state.
        store.setInt("Truck" + std::to_string(truck), 2);
        auto& garage = get<GarageManager>("/GarageManager");
        garage.SelectTruck(truck);
        garage.ChooseTruck();
        click("/Canvas/CustomizeBtn");
        frames(1.0);
    }
    bool shown(const char* button) { return active(("/Canvas/WheelTunePanel/" + std::string(button)).c_str()); }
    // Returns every visible button in the order of kPageButtons. Comparing the result with a list
    // of one name proves both that this button shows and that the other nine do not.
    std::vector<std::string> shownButtons() {
        std::vector<std::string> out;
        for (const char* b : kPageButtons)
            if (shown(b)) out.emplace_back(b);
        return out;
    }
    // Whether the button lies wholly on the screen.
    bool onScreen(const char* button) {
        const Rect r = get<RectTransform>(("/Canvas/WheelTunePanel/" + std::string(button)).c_str()).canvasRect();
        // Both rectangles are in canvas coordinates. A button that just touches the edge still
        // counts as on screen.
        const Rect screen = get<Canvas>("/Canvas").rect();
        return r.min.x >= screen.min.x && r.max.x <= screen.max.x && r.min.y >= screen.min.y && r.max.y <= screen.max.y;
    }
    // The first material of the body, as a pointer, so tests compare which material is worn and
    // not how it looks. The path is fixed to truck 4, so this and paint() suit only a fixture
    // built with the default truck.
    const Material* paintWorn() {
        return get<TruckPrefs>("/Trucks/Turntable/Truck4").truckBody->sharedMaterials().front().get();
    }
    // k has to be a valid index of bodyColor, since there is no bounds check.
    const Material* paint(int k) {
        return get<TruckPrefs>("/Trucks/Turntable/Truck4").bodyColor[static_cast<std::size_t>(k)].get();
    }
};

TEST(MenuScene, TheFirstEntryShowsThePaintPageWithItsBuyButtonOnScreen) {
    Customizing h;
    // Before any option is tapped there is nothing to buy or select, so no button may show.
    EXPECT_TRUE(h.shownButtons().empty());
    h.click(kPages[0].option);
    h.frames(0.1);
    EXPECT_EQ(h.shownButtons(), std::vector<std::string>{"PurchaseBtnCustomize"});
    EXPECT_TRUE(h.onScreen("PurchaseBtnCustomize")) << "without a tap on the paint tab first";
}

TEST(MenuScene, EachCustomizationTabShowsOnlyItsOwnButtonsAndLeavingItResetsThePreview) {
    // Runs every ordered pair of different pages, 5 times 4 or 20 in all, because what a page
    // leaves behind can depend on which page follows it.
    for (const Page& from : kPages) {
        for (const Page& to : kPages) {
            if (&from == &to) continue;
            SCOPED_TRACE(std::string(from.tab) + " then " + to.tab);
            Customizing h;
            // Taken before the first preview, as the reference for the reset after the change of
            // tab.
            const Material* stored = h.paintWorn();
            h.click(("/Canvas/TunePanel/" + std::string(from.tab)).c_str());
            h.frames(0.3);
            h.click(from.option);
            h.frames(0.1);
            EXPECT_EQ(h.shownButtons(), std::vector<std::string>{from.buy});
            EXPECT_TRUE(h.onScreen(from.buy));
            // Paint is the one page whose preview changes the body material. This check makes sure
            // there really was something to reset, or the later comparison would pass without a
            // preview.
            if (&from == &kPages[0]) {
                EXPECT_EQ(h.paintWorn(), h.paint(6));
            }

            h.click(("/Canvas/TunePanel/" + std::string(to.tab)).c_str());
            h.frames(0.3);
            EXPECT_TRUE(h.shownButtons().empty()) << "the price of the last page stays up";
            EXPECT_EQ(h.paintWorn(), stored);
            // The second page must still work after the reset: its own preview brings up its own
            // button and nothing from the first page.
            h.click(to.option);
            h.frames(0.1);
            EXPECT_EQ(h.shownButtons(), std::vector<std::string>{to.buy});
        }
    }
}

TEST(MenuScene, LeavingTheCustomizationViewPutsTheStoredLookBackAndHidesTheButtons) {
    Customizing h;
    const Material* stored = h.paintWorn();
    h.click("/Canvas/TunePanel/RimsBtn");
    h.frames(0.3);
    h.click("/Canvas/RimsPanel/Option6");
    // Back is clicked in the same frame as the preview, so leaving must also undo a rim that has
    // not been on show for a single frame.
    h.click("/Canvas/TunePanel/Back");
    h.frames(1.0);
    EXPECT_TRUE(h.shownButtons().empty());
    EXPECT_EQ(h.paintWorn(), stored);
    EXPECT_TRUE(h.active("/Trucks/Turntable/Truck4/FrontAxle/WheelL/Rim0_0")) << "the stored rim style 0";
    // Back again: the paint page opens as on the first entry, with nothing of the rim page.
    h.click("/Canvas/CustomizeBtn");
    h.frames(1.0);
    EXPECT_TRUE(h.shownButtons().empty());
    EXPECT_NEAR(h.get<RectTransform>("/Canvas/PiantPanel").canvasRect().min.y, 105.0f, 0.5f);
}

TEST(MenuScene, TheRimSwatchesShowTheColoursTheRimsAreDrawnIn) {
    // Two trucks, because the swatches have to be filled from the current truck and not from a
    // fixed table.
    for (int truck : {0, 4}) {
        Customizing h(truck);
        const TruckPrefs& prefs = h.get<TruckPrefs>(("/Trucks/Turntable/Truck" + std::to_string(truck)).c_str());
        for (int k = 0; k < TruckPrefs::kRimStyles; ++k) {
            const auto rim = prefs.rimColor(k);
            // A style may come without a colour, so the optional is checked before it is
            // dereferenced below.
            ASSERT_TRUE(rim.has_value()) << k;
            EXPECT_EQ(h.get<Image>(("/Canvas/RimsPanel/Option" + std::to_string(k)).c_str()).color(), *rim)
                << "truck " << truck << " rim " << k;
        }
    }
}

// What a panel's list shows, read off its caption as the player reads it.
std::string shown(GameMenu& h, const std::string& list) { return h.get<Dropdown>(list.c_str()).captionText()->text(); }

// Opens the full and the compact settings panel by their top bar buttons. The two path prefixes
// end in a slash, so a list's name can be added directly.
struct SettingsPanels : GameMenu {
    const std::string full = "/Canvas/SettingPanel/Box/";
    const std::string compact = "/Canvas/GraphicPanel/Box/";
    void openFull() {
        click("/Canvas/TopBar/SettingsBtn");
        frames(kFrame);
    }
    void openCompact() {
        click("/Canvas/TopBar/GraphicsBtn");
        frames(kFrame);
    }
    // Closes whichever panel is open and does nothing for the other, so it can be called in any
    // state.
    void closeBoth() {
        if (active("/Canvas/SettingPanel")) click("/Canvas/SettingPanel/Box/Done");
        if (active("/Canvas/GraphicPanel")) click("/Canvas/GraphicPanel/Box/Done");
        frames(kFrame);
    }
    // Both panels, one after the other, show the same graphics and the same steering.
    void expectTheSame() {
        // The full panel's captions are copied before it closes, then compared with the compact
        // one. Both panels are closed again at the end, so calls can follow each other.
        openFull();
        const std::string graphics = shown(*this, full + "Graphics"), steering = shown(*this, full + "Controls");
        closeBoth();
        openCompact();
        EXPECT_EQ(shown(*this, compact + "Graphics"), graphics);
        EXPECT_EQ(shown(*this, compact + "Controls"), steering);
        closeBoth();
    }
};

TEST(MenuScene, TheTwoSettingsPanelsShowTheStoredGraphicsAndSteering) {
    const char* const steering[] = {"Wheel", "Buttons", "Tilt"};
    const char* const quality[] = {"Low", "High", "Ultra"};
    for (int controller = 0; controller < 3; ++controller) {
        for (int graphic = 1; graphic <= 3; ++graphic) {
            SCOPED_TRACE("gameController " + std::to_string(controller) + ", gameGraphic " + std::to_string(graphic));
            SettingsPanels h;
            // Stored while both panels are still closed, so they must read the profile when they
            // open.
            h.store.setInt("gameController", controller);
            h.store.setInt("gameGraphic", graphic);
            h.openCompact();
            EXPECT_EQ(shown(h, h.compact + "Controls"), steering[controller]);
            // The stored graphics value counts from 1 and the list from 0: a stored 1 shows Low
            // and a stored 3 shows Ultra. Steering counts from 0 in both places.
            EXPECT_EQ(shown(h, h.compact + "Graphics"), quality[graphic - 1]);
            h.closeBoth();
            h.expectTheSame();
        }
    }
}

TEST(MenuScene, ArrivingPutsTheStoredGraphicsPresetOnTheRendererAsALevelDoes) {
    struct Case {
        int stored;  // "gameGraphic"; -1 not stored
        int level;
        ShadowSetting shadows;
    };
    // A fresh profile gets the default preset, 2, before the menu reads it.
    const Case cases[] = {{1, 0, qualityLevel(0).shadowMap}, {2, 2, ShadowSetting::Medium},
                          {3, 4, ShadowSetting::VeryHigh},   {-1, 2, ShadowSetting::Medium},
                          {7, 3, qualityLevel(3).shadowMap}};
    for (const Case& c : cases) {
        SCOPED_TRACE("gameGraphic " + std::to_string(c.stored));
        // Uses the plain harness because GameMenu loads the scene in its constructor, and here the
        // renderer and the stored preset must be in place before the menu starts.
        MenuHarness h;
        NullRenderBackend backend;
        RenderSystem render{h.runtime, backend};
        h.runtime.services().provide(render);
        // For -1 both keys stay unset, so the menu goes through its first run and has to end at
        // the same level as a stored 2.
        if (c.stored >= 0) {
            h.store.setInt("gameGraphic", c.stored);
            h.store.setInt(bh::profile::isGameSetting, bh::profile::kDone);  // past the first run's defaults
        }
        h.load(menuSceneText());
        h.frames(MenuHarness::kFrame);
        // Stored presets are not quality levels: 1, 2 and 3 become levels 0, 2 and 4. The value 7
        // lies outside the three presets and ends at level 3.
        EXPECT_EQ(render.settings().qualityLevelIndex(), c.level);
        EXPECT_EQ(render.settings().shadows(), c.shadows);
        // Order matters: the scene goes first, while the render system can still be reached. The
        // system is then withdrawn because it is destroyed before the harness, which would
        // otherwise keep a reference to a dead object.
        h.runtime.createScene("teardown");
        h.runtime.services().withdraw<RenderSystem>();
    }
}

TEST(MenuScene, AChoiceOnEitherSettingsPanelIsStoredAndShownOnBoth) {
    for (const bool onCompact : {true, false}) {
        SettingsPanels h;
        h.store.setInt("gameController", 0);
        h.expectTheSame();  // the full panel has started and read the profile once
        // Steering starts at 0, so the order 1, 2, 0 makes each choice a real change and also
        // covers the way back to the first entry.
        for (int entry : {1, 2, 0}) {
            SCOPED_TRACE(std::string(onCompact ? "compact" : "full") + " panel, entry " + std::to_string(entry));
            if (onCompact) h.openCompact();
            else h.openFull();
            const std::string panel = onCompact ? h.compact : h.full;
            h.get<Dropdown>((panel + "Controls").c_str()).choose(entry);
            h.get<Dropdown>((panel + "Graphics").c_str()).choose(entry);
            EXPECT_EQ(h.store.getInt("gameController"), entry);
            // The list entry is stored one higher, so entry 2 becomes gameGraphic 3, whereas the
            // steering entry is stored as it is.
            EXPECT_EQ(h.store.getInt("gameGraphic"), entry + 1);
            h.closeBoth();
            h.expectTheSame();
        }
    }
}

TEST(MenuScene, TheAdManagerTakesTheGameIdentifierFromTheSettings) {
    MenuHarness h;
    Settings settings;
    settings.adGameId = "7654321";
    // Provided before the scene loads, so that the settings are there when the ad manager starts.
    h.runtime.services().provide(settings);
    h.load(menuSceneText());
    h.frames(MenuHarness::kFrame);
    EXPECT_EQ(h.get<MediantAdsManager>("/AdsManager").ProjectID, "7654321");
    for (const std::string& line : h.runtime.log().lines())
        EXPECT_EQ(line.find("Initialization Failed"), std::string::npos) << line;
    // The same order as for any service that is a local of the test: drop the scene that may use
    // it, then withdraw it before it is destroyed.
    h.runtime.createScene("teardown");
    h.runtime.services().withdraw<Settings>();
}

TEST(MenuScene, EveryOpenSettingsListIsWrittenAtThePanelsSizeAndLeavesTheDoneButtonFree) {
    const char* const lists[] = {"SettingPanel/Box/Graphics", "SettingPanel/Box/Resolution", "SettingPanel/Box/Vegetation",
                                 "SettingPanel/Box/Hands",    "SettingPanel/Box/Controls",   "GraphicPanel/Box/Graphics",
                                 "GraphicPanel/Box/Controls"};
    for (const char* path : lists) {
        SCOPED_TRACE(path);
        // A new menu for each list, so no other list is open when the rectangles are measured.
        SettingsPanels h;
        const std::string list = "/Canvas/" + std::string(path);
        // Cuts the path before /Box/, so /Canvas/SettingPanel/Box/Hands gives
        // /Canvas/SettingPanel. The result decides which panel to open and where to look for its
        // Done button.
        const std::string panel = list.substr(0, list.find("/Box/"));
        if (panel == "/Canvas/SettingPanel") h.openFull();
        else h.openCompact();
        Dropdown& d = h.get<Dropdown>(list.c_str());
        d.show();
        ASSERT_TRUE(d.isShown());
        const Rect open = d.list()->getComponent<RectTransform>()->canvasRect();
        const Rect done = h.get<RectTransform>((panel + "/Box/Done").c_str()).canvasRect();
        // Two rectangles overlap when each starts before the other ends on both axes. Edges that
        // merely touch are allowed.
        EXPECT_FALSE(open.min.x < done.max.x && done.min.x < open.max.x && open.min.y < done.max.y && done.min.y < open.max.y);
        for (const Transform* item : d.list()->transform().children()) {
            const Text* label = item->gameObject().getComponentInChildren<Text>();
            // Rows are compared with the list's own caption, so the size may be changed in the
            // scene as long as both change together.
            EXPECT_EQ(label->fontSize(), d.captionText()->fontSize());
        }
    }
}

}  // namespace
}  // namespace bh::test
