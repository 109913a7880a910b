/*
 * Runs the level-systems template with a spawned truck and checks that managers, HUD and truck act
 * on each other as they should. Input goes in through button clicks, pointer events or direct
 * calls on the managers, and the effects are read back from the store, the clock, the truck's
 * components and the active flags of HUD objects. Each test, and each row of the button table,
 * starts from its own harness, so money and flags do not leak between them. Effects that a
 * component picks up by polling need a frame between the action and the check.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/ads/MediantAdsManager.h"
#include "game/level/CargoIcons.h"
#include "game/level/GameManager.h"
#include "game/level/GearLever.h"
#include "game/level/Horn.h"
#include "game/level/MirrorView.h"
#include "game/level/PlayerSpawner.h"
#include "game/level/SpeedReadout.h"
#include "game/level/TruckButtons.h"
#include "game/level/UIManager.h"
#include "game/level/checkPointManager.h"
#include "game/missions/FuelManager.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/SFXManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardDisplay.h"
#include "platform/vehicle/DashboardLight.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/VehicleCameras.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"
#include "tests/game/level/HudHarness.h"

namespace bh::test {
namespace {

// These helpers look the component up by path on each call and return a reference into the
// harness's scene, so it must not outlive the harness.
GameManager& gameManager(HudHarness& h) { return h.at<GameManager>("/LevelSystems/GameManager"); }
UIManager& uiManager(HudHarness& h) { return h.at<UIManager>("/LevelSystems/UIManager"); }
FuelManager& fuelManager(HudHarness& h) { return h.at<FuelManager>("/LevelSystems/FuelManager"); }
// TruckButtons sits on the HUD root itself, not on one of the buttons.
TruckButtons& truckButtons(HudHarness& h) { return h.at<TruckButtons>("/LevelSystems/HUD"); }
// Reads the object's own flag and not its parents': a child can count as shown while the panel
// around it is hidden. That lets the tests ask about Result/Continue apart from Result.
bool shown(HudHarness& h, const std::string& hudPath) { return h.object(HudHarness::hud(hudPath).c_str()).activeSelf(); }

// Checks in three steps: the paths exist, hidden objects included, the bare names resolve to the
// managers, and the references between components are filled in.
TEST(LevelSystems, TheTemplateLoadsWiredToItselfAndToTheLevelsSpawner) {
    HudHarness h;
    h.startHud();
    GameObject& truck = h.truck();

    // The objects other parts of the game find by name or path.
    for (const char* path :
         {"/LevelSystems/GameManager", "/LevelSystems/UIManager", "/LevelSystems/FuelManager", "/LevelSystems/AdsManager",
          "/LevelSystems/SFXManager", "/LevelSystems/CheckPoints", "/LevelSystems/EventSystem", "/LevelSystems/Dashboard",
          "/LevelSystems/HUD/TrailerAttach", "/LevelSystems/HUD/MoneyDeduct/Price", "/LevelSystems/HUD/GasStation/Fill",
          "/LevelSystems/HUD/GasStation/Close", "/LevelSystems/HUD/GasStation/FuelTankText",
          "/LevelSystems/HUD/GasStation/TotalCostText", "/LevelSystems/HUD/OutOfFuel/OfferText",
          "/LevelSystems/HUD/OutOfFuel/Pay", "/LevelSystems/HUD/OutOfFuel/WatchAd", "/LevelSystems/HUD/TowPanel/Pay",
          "/LevelSystems/HUD/TowPanel/WatchAd", "/LevelSystems/HUD/Tow", "/LevelSystems/HUD/SkipParking/Skip",
          "/LevelSystems/HUD/MissionPanel", "/LevelSystems/HUD/AdText", "/LevelSystems/HUD/LoadingFade",
          "/LevelSystems/HUD/TrailerEmpty", "/LevelSystems/HUD/TrailerLoaded", "/LevelSystems/HUD/SavingNotice",
          "/LevelSystems/HUD/Result/RewardText", "/LevelSystems/HUD/Result/BonusText", "/LevelSystems/HUD/Result/TotalText",
          "/LevelSystems/HUD/Result/DoubleReward", "/LevelSystems/HUD/Result/Continue", "/LevelSystems/HUD/PauseMenu/Resume",
          "/LevelSystems/HUD/PauseMenu/Home", "/LevelSystems/HUD/PauseMenu/MoneyText", "/LevelSystems/HUD/Pause",
          "/LevelSystems/HUD/GearLever", "/LevelSystems/HUD/StartText", "/LevelSystems/HUD/DestinationText",
          "/LevelSystems/HUD/Speed", "/LevelSystems/HUD/FuelGauge", "/LevelSystems/HUD/FuelIcon",
          "/LevelSystems/HUD/Handbrake", "/LevelSystems/HUD/EngineButton", "/LevelSystems/HUD/Horn",
          "/LevelSystems/HUD/Hazard", "/LevelSystems/HUD/Mirrors", "/LevelSystems/HUD/Wiper", "/LevelSystems/HUD/Camera",
          "/LevelSystems/HUD/Steering", "/LevelSystems/HUD/Buttons", "/LevelSystems/HUD/Tilt",
          "/LevelSystems/HUD/Throttle", "/LevelSystems/HUD/Brake"})
        EXPECT_NE(h.scene().findIncludingInactive(path), nullptr) << path;
    // Found by name: the managers and the wiper light.
    for (const char* name : {"GameManager", "UIManager", "FuelManager", "AdsManager"})
        EXPECT_EQ(h.scene().find(name)->path(), std::string("/LevelSystems/") + name);
    // A search by bare name says nothing about the parent, so this checks by component that the
    // object reached is one with a light.
    EXPECT_NE(h.scene().find("Wiper")->getComponent<DashboardLight>(), nullptr);

    GameManager& gm = gameManager(h);
    // The members have different pointer types; casting them to const void* lets one loop test
    // them all for null.
    for (const void* ref : {static_cast<const void*>(gm.TrailerAttachGUI), static_cast<const void*>(gm.levelComplete),
                            static_cast<const void*>(gm.Geartext), static_cast<const void*>(gm.playerMoneyTxt),
                            static_cast<const void*>(gm.pauseMenu), static_cast<const void*>(gm.Steering),
                            static_cast<const void*>(gm.Buttons), static_cast<const void*>(gm.Tilt),
                            static_cast<const void*>(gm.Horn), static_cast<const void*>(gm.Handbrake),
                            static_cast<const void*>(gm.lBlinker), static_cast<const void*>(gm.rBlinker),
                            static_cast<const void*>(gm.adManager), static_cast<const void*>(gm.sfx),
                            static_cast<const void*>(gm.fuel), static_cast<const void*>(gm.towService),
                            static_cast<const void*>(gm.uimanager), static_cast<const void*>(gm.playerSpawner)})
        EXPECT_NE(ref, nullptr);
    EXPECT_EQ(gm.Gears.size(), 3u);
    // The scene holds no truck of its own, only the spawner with its list of templates. These two
    // pointers can therefore be right only if the spawned truck was handed over while the level
    // started.
    EXPECT_EQ(gm.ActiveTruck, &truck);
    EXPECT_EQ(gm.vController, truck.getComponent<VehicleController>());

    UIManager& ui = uiManager(h);
    EXPECT_EQ(ui.sideCameras.size(), 5u);
    EXPECT_EQ(ui.ignitionBtn.size(), 2u);
    for (const void* ref : {static_cast<const void*>(ui.EngineOnOffButton), static_cast<const void*>(ui.StartText),
                            static_cast<const void*>(ui.DestinationText), static_cast<const void*>(ui.doubleRewardBtn),
                            static_cast<const void*>(ui.ContinueBtn), static_cast<const void*>(ui.sfx),
                            static_cast<const void*>(ui.adManager), static_cast<const void*>(ui.HazardLights),
                            static_cast<const void*>(ui.reward), static_cast<const void*>(ui.bonus),
                            static_cast<const void*>(ui.totalText), static_cast<const void*>(ui.oofPanel)})
        EXPECT_NE(ref, nullptr);

    // The manager must hold both the spawned truck and a fuel tank, since filling up and running
    // dry act on that tank.
    FuelManager& fuel = fuelManager(h);
    EXPECT_EQ(fuel.ActiveTruck, &truck);
    EXPECT_NE(fuel.fuel, nullptr);
    for (const void* ref : {static_cast<const void*>(fuel.fuelMeter), static_cast<const void*>(fuel.MoneyDeductUI),
                            static_cast<const void*>(fuel.price), static_cast<const void*>(fuel.OOFPanel),
                            static_cast<const void*>(fuel.totalAmountText), static_cast<const void*>(fuel.gasSationFuelUI),
                            static_cast<const void*>(fuel.fuelTankText), static_cast<const void*>(fuel.TotalCostText),
                            static_cast<const void*>(fuel.fuelIcon), static_cast<const void*>(fuel.sfx)})
        EXPECT_NE(ref, nullptr);

    auto& ads = h.at<MediantAdsManager>("/LevelSystems/AdsManager");
    EXPECT_TRUE(ads.inGame);
    // The two ad components share one object. The inner one must know this level's GameManager,
    // and the outer one must point at its neighbour.
    EXPECT_EQ(ads.gameManger, &gm);
    EXPECT_EQ(h.at<AdsManager>("/LevelSystems/AdsManager").ads, &ads);
    EXPECT_NE(h.at<SFXManager>("/LevelSystems/SFXManager").sfx, nullptr);

    auto& checkPoints = h.at<checkPointManager>("/LevelSystems/CheckPoints");
    EXPECT_EQ(checkPoints.Player, &truck);
    EXPECT_NE(checkPoints.towServicePanel, nullptr);
    EXPECT_NE(checkPoints.savingDialog, nullptr);

    auto& dashboard = h.at<DashboardDisplay>("/LevelSystems/Dashboard");
    // The scene gives the spawner the dashboard's path as its GUI, and the display must end up
    // reading the spawned truck.
    EXPECT_EQ(dashboard.vehicle, truck.getComponent<VehicleController>());
    for (const char* light : {"Hazard", "Wiper", "LeftBlinker", "RightBlinker"})
        EXPECT_NE(dashboard.light(light), nullptr) << light;
    EXPECT_EQ(truckButtons(h).truck(), &truck);
}

// No gameController is stored, so the default layout applies: Steering is on, Buttons and Tilt are
// off.
TEST(LevelSystems, PanelsMessagesAndPromptsWaitHiddenAndTheSteeringLayoutShows) {
    HudHarness h;
    h.startHud();
    for (const char* hidden : {"TrailerAttach", "MoneyDeduct", "GasStation", "OutOfFuel", "TowPanel", "SkipParking",
                               "MissionPanel", "AdText", "LoadingFade", "SavingNotice", "Result", "PauseMenu",
                               "StartText", "DestinationText", "DirArrow", "Result/Continue", "Buttons", "Tilt",
                               "TrailerLoaded"})
        EXPECT_FALSE(shown(h, hidden)) << hidden;
    for (const char* visible :
         {"Steering", "Speed", "GearLever", "Throttle", "Brake", "Pause", "FuelGauge", "MirrorRear", "TrailerEmpty"})
        EXPECT_TRUE(shown(h, visible)) << visible;
    // The messages grow from nothing when they show.
    EXPECT_EQ(h.object(HudHarness::hud("StartText").c_str()).transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(h.object(HudHarness::hud("DestinationText").c_str()).transform().localScale(), glm::vec3(0.0f));
}

// One row of the button table. The order is fixed by the loop below: start the level, open the
// panel, run before, click, run expect.
struct ButtonCase {
    const char* button;          // below /LevelSystems/HUD
    const char* opens;           // a panel to show first, or nullptr
    // Runs with the panel already open and prepares values that the click must visibly change.
    std::function<void(HudHarness&)> before;
    std::function<void(HudHarness&)> expect;
};

// The table's lambdas capture the two helpers by reference, which holds because the table and the
// loop that runs it live in this same function.
TEST(LevelSystems, EveryHudButtonCallsItsOperation) {
    auto truckOf = [](HudHarness& h) -> VehicleController& { return *h.truck().getComponent<VehicleController>(); };
    auto lightsOf = [](HudHarness& h) -> VehicleLights& { return *h.truck().getComponent<VehicleLights>(); };
    const auto nothing = [](HudHarness&) {};
    const std::vector<ButtonCase> cases = {
        {"Pause", nullptr, nothing,
         [](HudHarness& h) {
             // Pausing means a time scale of zero, so whatever runs on scaled time stands still
             // while the menu is up.
             EXPECT_EQ(h.runtime.time().timeScale(), 0.0f);
             EXPECT_TRUE(shown(h, "PauseMenu"));
         }},
        {"PauseMenu/Resume", nullptr, [](HudHarness& h) { gameManager(h).PauseGame(); },
         [](HudHarness& h) {
             // PauseGame ran first, so both the clock and the menu had something to return from.
             EXPECT_EQ(h.runtime.time().timeScale(), 1.0f);
             EXPECT_FALSE(shown(h, "PauseMenu"));
         }},
        {"PauseMenu/Home", nullptr,
         [](HudHarness& h) {
             gameManager(h).PauseGame();
             // A checkpoint other than 0 is stored so that reading 0 afterwards shows a reset and
             // not just a missing key. Result/Continue uses the same trick.
             h.store.setInt(profile::checkpoint, 5);
         },
         [](HudHarness& h) {
             EXPECT_EQ(h.runtime.time().timeScale(), 1.0f);
             EXPECT_EQ(h.store.getInt(profile::checkpoint), 0);
         }},
        {"Camera", nullptr, nothing,
         [](HudHarness& h) { EXPECT_EQ(h.truck().getComponent<VehicleCameras>()->current(), 1); }},
        {"Mirrors", nullptr, nothing,
         [](HudHarness& h) {
             for (const char* m : {"MirrorLeft", "MirrorLeftLow", "MirrorRight", "MirrorRightLow", "MirrorRear"})
                 EXPECT_FALSE(shown(h, m)) << m;
         }},
        {"EngineButton", nullptr, nothing, [&](HudHarness& h) { EXPECT_TRUE(truckOf(h).engineRunning()); }},
        {"Hazard", nullptr, nothing,
         [&](HudHarness& h) {
             // The manager's flag, the button's light and the truck's own lamps must agree
             // straight after the click, with no frame in between.
             EXPECT_TRUE(uiManager(h).isRunning);
             EXPECT_TRUE(h.at<DashboardLight>(HudHarness::hud("Hazard")).isOn());
             EXPECT_TRUE(lightsOf(h).hazard());
         }},
        {"LeftSide/LeftBlinker", nullptr, nothing, [&](HudHarness& h) { EXPECT_TRUE(lightsOf(h).leftBlinker()); }},
        {"RightSide/RightBlinker", nullptr, nothing, [&](HudHarness& h) { EXPECT_TRUE(lightsOf(h).rightBlinker()); }},
        {"Handbrake", nullptr, nothing,
         [&](HudHarness& h) {
             // The click alone is not enough here: a frame has to run before the truck's input and
             // the button's colour are read.
             h.frame();
             EXPECT_EQ(truckOf(h).input().handbrake, 1.0f);
             EXPECT_EQ(h.at<Image>(HudHarness::hud("Handbrake")).color(), Color(1, 0, 0, 1));
         }},
        {"Tow", nullptr, nothing, [](HudHarness& h) { EXPECT_TRUE(shown(h, "TowPanel")); }},
        {"TowPanel/Pay", "TowPanel", [](HudHarness& h) { h.store.setInt(profile::PlayerMoney, 300); },
         [](HudHarness& h) {
             // The tow costs 500, and 300 - 500 = -200: a balance that is too small does not stop
             // the purchase, it goes below zero.
             EXPECT_EQ(h.store.getInt(profile::PlayerMoney), -200);
             EXPECT_FALSE(shown(h, "TowPanel"));
         }},
        {"TowPanel/WatchAd", "TowPanel", nothing, [](HudHarness& h) { EXPECT_TRUE(gameManager(h).isFreeTow); }},
        {"TowPanel/Close", "TowPanel", nothing, [](HudHarness& h) { EXPECT_FALSE(shown(h, "TowPanel")); }},
        {"GasStation/Fill", nullptr,
         [](HudHarness& h) {
             h.store.setInt(profile::PlayerMoney, 1000);
             // The tank lacks 100 - 37.6 = 62.4 litres, of which 62 are charged at 40 each. That
             // is 2480, so 1000 becomes -1480, while the tank is still filled to the full 100. The
             // level is set before GasStation opens the panel.
             fuelManager(h).fuel->setAmount(37.6f);
             fuelManager(h).GasStation();
         },
         [](HudHarness& h) {
             EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 1000 - 62 * 40);
             EXPECT_FLOAT_EQ(fuelManager(h).getFuel(), 100.0f);
             EXPECT_FALSE(shown(h, "GasStation"));
             EXPECT_TRUE(shown(h, "MoneyDeduct"));
         }},
        {"GasStation/Close", "GasStation", nothing, [](HudHarness& h) { EXPECT_FALSE(shown(h, "GasStation")); }},
        {"OutOfFuel/Pay", nullptr,
         [](HudHarness& h) {
             // The tank is emptied before the panel opens. No money is stored, so the price of a
             // full tank, 100 litres at 40, takes the balance from 0 to -4000.
             fuelManager(h).fuel->setAmount(0.0f);
             fuelManager(h).RunOutOfFuel();
         },
         [](HudHarness& h) {
             EXPECT_EQ(h.store.getInt(profile::PlayerMoney), -4000);
             EXPECT_FALSE(shown(h, "OutOfFuel"));
         }},
        {"OutOfFuel/WatchAd", "OutOfFuel", nothing, [](HudHarness& h) { EXPECT_TRUE(gameManager(h).isFuelReward); }},
        {"SkipParking/Skip", "SkipParking", [](HudHarness& h) { gameManager(h).levelReward = 700; },
         [](HudHarness& h) {
             // One press does the whole finish: the truck counts as parked, the result panel
             // replaces the prompt, and the reward of 700 is paid into an empty purse exactly
             // once.
             EXPECT_TRUE(gameManager(h).isParked);
             EXPECT_TRUE(shown(h, "Result"));
             EXPECT_FALSE(shown(h, "SkipParking"));
             EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 700);
         }},
        {"Result/DoubleReward", "Result",
         [](HudHarness& h) {
             // An earlier fuel ad closed before its end left its flag behind.
             gameManager(h).isFuelReward = true;
             // Both flags are on before the click, so finding them off afterwards is the button's
             // doing.
             gameManager(h).isFreeTow = true;
         },
         [](HudHarness& h) {
             EXPECT_FALSE(gameManager(h).isFuelReward);
             EXPECT_FALSE(gameManager(h).isFreeTow);
         }},
        {"Result/Continue", "Result",
         [](HudHarness& h) {
             // Continue has its own flag and starts hidden, so opening Result alone would leave it
             // unclickable and click would return false.
             h.object(HudHarness::hud("Result/Continue").c_str()).setActive(true);
             h.store.setInt(profile::checkpoint, 5);
         },
         [](HudHarness& h) { EXPECT_EQ(h.store.getInt(profile::checkpoint), 0); }},
    };
    // A new level per row keeps one button's payment, pause or open panel from deciding the
    // outcome of the next.
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        HudHarness h;
        h.startHud();
        if (c.opens) h.object(HudHarness::hud(c.opens).c_str()).setActive(true);
        c.before(h);
        // click returns false for a hidden or locked button. The assertion then ends the test,
        // because expect would only be judging an operation that never ran.
        ASSERT_TRUE(h.click(HudHarness::hud(c.button)));
        c.expect(h);
    }
}

// Uses pointer events and not click, because holding needs a press and a release as separate
// steps.
TEST(LevelSystems, TheHornSoundsWhileItsButtonIsHeld) {
    HudHarness h;
    h.startHud();
    AudioSource* horn = nullptr;
    // If a truck carries several Horn components, the last one's source is kept; with none the
    // pointer stays null and the test is skipped.
    for (const auto* source : h.truck().getComponentsInChildren<Horn>()) horn = source->horn;
    if (!horn) GTEST_SKIP() << "this truck template has no horn yet";
    // The event system takes screen pixels while the button's rectangle is in canvas units, so the
    // centre is converted first.
    const glm::vec2 at = h.screenPoint(h.centreOf(HudHarness::hud("Horn")));
    h.events().pointerDown(1, at);
    EXPECT_TRUE(horn->isPlaying());
    h.events().pointerUp(1, at);
    EXPECT_FALSE(horn->isPlaying());
    // Held when the layout hides it: it lets go.
    h.events().pointerDown(2, at);
    // Pointer 2 is never lifted, so the silence checked next can only come from the button being
    // hidden.
    h.object(HudHarness::hud("Horn").c_str()).setActive(false);
    EXPECT_FALSE(horn->isPlaying());
}

// Presses the same button twice, first with the trailer 40 units away and then with it in place,
// so that the distance is what makes the difference.
TEST(LevelSystems, TheAttachButtonCouplesATrailerInReachAndNothingOutOfReach) {
    HudHarness h;
    h.startHud();
    GameObject& truck = h.truck();
    auto& hitch = *truck.getComponent<TrailerHitch>();
    // The prompt starts hidden and click refuses a hidden button, so it is shown by hand.
    h.object(HudHarness::hud("TrailerAttach").c_str()).setActive(true);

    ASSERT_TRUE(h.click(HudHarness::hud("TrailerAttach")));
    EXPECT_FALSE(hitch.coupled());

    // Kingpin right on the fifth wheel.
    GameObject& trailer = h.object("/Trailer");
    // couplingPoint is in the truck's own space, so it is turned into a world position first. The
    // trailer's origin then goes 1.25 below it, which brings the trailer's pin up to the coupling.
    trailer.transform().setPosition(truck.transform().transformPoint(hitch.couplingPoint) - glm::vec3(0, 1.25f, 0));
    // The trailer takes the truck's rotation too, so the two stand in line and the height offset
    // above holds.
    trailer.transform().setRotation(truck.transform().rotation());
    h.frame();
    // Shown again so that the second click does not depend on what the first one and the frame did
    // to the prompt.
    h.object(HudHarness::hud("TrailerAttach").c_str()).setActive(true);
    ASSERT_TRUE(h.click(HudHarness::hud("TrailerAttach")));
    EXPECT_TRUE(hitch.coupled());
}

TEST(LevelSystems, TheBlinkerButtonsLightWithTheTrucksLamps) {
    HudHarness h;
    h.startHud();
    auto& left = h.at<DashboardLight>(HudHarness::hud("LeftSide/LeftBlinker"));
    auto& image = h.at<Image>(HudHarness::hud("LeftSide/LeftBlinker"));
    // Taken before the first click, as the reference for both the lit and the dark phase.
    const Color off = image.color();
    ASSERT_TRUE(h.click(HudHarness::hud("LeftSide/LeftBlinker")));
    h.frame();
    EXPECT_TRUE(left.isOn());
    EXPECT_NE(image.color(), off);
    // It blinks: within one period the lamp goes dark again.
    bool wentDark = false;
    // Looks for one frame in which the light and the image are dark together, and stops as soon as
    // it comes. Forty frames bound the wait, so a lamp that stays lit fails the test instead of
    // hanging it.
    for (int i = 0; i < 40 && !wentDark; ++i) {
        h.frame();
        wentDark = !left.isOn() && image.color() == off;
    }
    EXPECT_TRUE(wentDark);
    ASSERT_TRUE(h.click(HudHarness::hud("LeftSide/LeftBlinker")));
    h.frame();
    EXPECT_FALSE(left.isOn());
}

// The button is a toggle: the first press puts the brake on and it stays on with no finger down,
// the second lets it go.
TEST(LevelSystems, TheHandbrakeButtonHoldsTheTruckUntilPressedAgain) {
    HudHarness h;
    h.startHud();
    auto& truck = *h.truck().getComponent<VehicleController>();
    ASSERT_TRUE(h.click(HudHarness::hud("Handbrake")));
    // Several frames run so that the brake is seen to hold, not just to flick on for one frame.
    for (int i = 0; i < 5; ++i) h.frame();
    EXPECT_EQ(truck.handbrakeInput(), 1.0f);
    ASSERT_TRUE(h.click(HudHarness::hud("Handbrake")));
    h.frame();
    h.frame();
    EXPECT_EQ(truck.input().handbrake, 0.0f);
    // Off, the button wears the GameManager's fuelUIColor instead of the red it shows while the
    // brake is on.
    EXPECT_EQ(h.at<Image>(HudHarness::hud("Handbrake")).color(), gameManager(h).fuelUIColor);
}

// Follows each mirror from its HUD frame to the camera behind it, which hangs on the truck and
// draws into the part of the screen the glass covers.
TEST(LevelSystems, EachMirrorViewRidesOnTheTruckDrawsIntoItsGlassAndStopsWhenTheMirrorsAreOff) {
    HudHarness h;
    h.startHud();
    h.frame();
    const char* const mirrors[] = {"MirrorLeft", "MirrorLeftLow", "MirrorRight", "MirrorRightLow", "MirrorRear"};
    for (const char* m : mirrors) {
        SCOPED_TRACE(m);
        auto& view = h.at<MirrorView>(HudHarness::hud(m));
        Camera* camera = view.camera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->gameObject().transform().parent(), &h.truck().transform());
        EXPECT_GT(camera->depth(), 0.0f);
        // The glass's share of the screen, from the lower left.
        const Rect glass = h.at<RectTransform>(HudHarness::hud(std::string(m) + "/Glass")).canvasRect();
        const glm::vec2 screen = h.canvas().size();
        // The viewport is in fractions of the screen, so canvas units are divided by the canvas
        // size: a glass 192 units wide on a canvas of 1920 gets a width of 0.1. If the glass moves
        // in the template, the camera has to follow.
        const glm::vec4 want{glass.min.x / screen.x, glass.min.y / screen.y, glass.width() / screen.x,
                             glass.height() / screen.y};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(camera->viewport()[i], want[i], 1e-5f);
        // It looks back.
        EXPECT_LT(glm::dot(camera->transform().forward(), h.truck().transform().forward()), -0.9f);
        // Half the glass's width and height, every third frame, shadows on the rig and the near road only.
        EXPECT_TRUE(camera->keepsPicture());
        // Halving both sides leaves a quarter of the pixels to draw for each mirror.
        EXPECT_EQ(camera->resolutionScale(), 0.5f);
        // On two frames out of three the camera draws nothing, so the glass lives off the kept
        // picture checked above; without it the mirror would have nothing to show in between.
        EXPECT_EQ(camera->updateInterval(), 3);
        EXPECT_EQ(camera->shadowDistance(), 20.0f);
    }
    // The mirror button hides the views and stops their cameras; a second press brings them back.
    ASSERT_TRUE(h.click(HudHarness::hud("Mirrors")));
    // The cameras are children of the truck, not of the HUD. Hiding the frames alone would leave
    // them rendering, so their own objects have to be switched off as well.
    for (const char* m : mirrors) EXPECT_FALSE(h.at<MirrorView>(HudHarness::hud(m)).camera()->gameObject().activeSelf()) << m;
    ASSERT_TRUE(h.click(HudHarness::hud("Mirrors")));
    // Asks for more than the object's own flag: the camera must also be enabled and its parents
    // active, so that it really draws again.
    for (const char* m : mirrors) EXPECT_TRUE(h.at<MirrorView>(HudHarness::hud(m)).camera()->isActiveAndEnabled()) << m;
}

TEST(LevelSystems, TheSpeedReadoutShowsWholeKilometresPerHour) {
    // The sign is dropped and the value goes to the nearest whole number, so reversing at -7.4
    // shows 7. The case 88.5 pins halves to the larger number; rounding to even would give 88.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.49f, 0}, {12.6f, 13}, {-7.4f, 7}, {88.5f, 89}};
    for (const auto& [kmh, shown] : cases) EXPECT_EQ(SpeedReadout::shownKmh(kmh), shown) << kmh;

    HudHarness h;
    h.startHud();
    auto& label = h.at<Text>(HudHarness::hud("Speed"));
    // 10 metres per second is about 36 km/h. The label is compared with the dashboard's own
    // reading after the frame, not with a fixed 36, because the physics step may change the speed
    // a little.
    h.truck().getComponent<RigidBody>()->setVelocity({0, 0, 10});
    h.frame();
    EXPECT_EQ(label.text(), std::to_string(SpeedReadout::shownKmh(h.at<DashboardDisplay>("/LevelSystems/Dashboard").speedKmh())));
    // Without this the comparison above would also pass if the label and the dashboard both stood
    // at zero.
    EXPECT_NE(label.text(), "0");
}

// Both passes use the same badge, so the second also shows that activating it again restores the
// height and opacity the first run changed.
TEST(LevelSystems, TheDeductionBadgeRisesFadesAndHidesItselfEvenWhilePaused) {
    HudHarness h;
    h.startHud();
    GameObject& badge = h.object(HudHarness::hud("MoneyDeduct").c_str());
    auto& rect = h.at<RectTransform>(HudHarness::hud("MoneyDeduct"));
    auto& price = h.at<Text>(HudHarness::hud("MoneyDeduct/Price"));
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        // With the scale at 0, only an animation that runs on unscaled time can get to its end.
        h.runtime.time().setTimeScale(paused ? 0.0f : 1.0f);
        badge.setActive(true);
        // Checked before a frame runs: the start values must be in place as soon as the badge is
        // activated, or the old ones would show for a moment.
        EXPECT_FLOAT_EQ(rect.anchoredY(), 200.0f);
        EXPECT_FLOAT_EQ(price.alpha(), 1.0f);
        // Half way through: 0.9 seconds in, the badge has risen and partly faded but is still
        // there. The further 0.7 make 1.6 in all, by which time it must have switched itself off.
        h.runFor(0.9);
        EXPECT_GT(rect.anchoredY(), 200.0f);
        EXPECT_LT(price.alpha(), 1.0f);
        EXPECT_TRUE(badge.activeSelf());
        h.runFor(0.7);
        EXPECT_FALSE(badge.activeSelf());
    }
}

TEST(LevelSystems, TheTrailerIconShowsLoadedOnlyWhileALoadedTrailerIsCoupled) {
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        nlohmann::json scene = hudScene();
        // back() is the LevelSystems entry because hudScene lists it last; an object added after
        // it there would receive the override instead.
        scene["objects"].back()["overrides"] = nlohmann::json::array(
            {{{"path", "HUD"}, {"component", "CargoIcons"}, {"fields", {{"startsLoaded", loaded}}}}});
        HudHarness h;
        h.startHud(scene);
        // The cargo object is set to match startsLoaded, so the component's starting value and the
        // trailer tell the same story.
        h.object("/Trailer/Cargo").setActive(loaded);
        // Checks both icons each time, so exactly one of them may be on.
        auto showsLoaded = [&h](bool expected) {
            EXPECT_EQ(shown(h, "TrailerEmpty"), !expected);
            EXPECT_EQ(shown(h, "TrailerLoaded"), expected);
        };
        // The level starts with the trailer standing apart: the truck hauls nothing yet.
        showsLoaded(false);
        h.frame();
        showsLoaded(false);

        GameObject& truck = h.truck();
        auto& hitch = *truck.getComponent<TrailerHitch>();
        GameObject& trailer = h.object("/Trailer");
        // The same placement as in the attach test: trailer origin 1.25 below the coupling point
        // and turned like the truck.
        trailer.transform().setPosition(truck.transform().transformPoint(hitch.couplingPoint) - glm::vec3(0, 1.25f, 0));
        trailer.transform().setRotation(truck.transform().rotation());
        h.frame();
        // Couples through the hitch directly, as the attach button is not what is tested here.
        ASSERT_TRUE(hitch.couple());
        h.frame();
        showsLoaded(loaded);

        // The loading bay puts the cargo on a coupled empty trailer.
        h.object("/Trailer/Cargo").setActive(true);
        // In the loaded pass nothing changes here. In the empty pass the icon must turn while
        // coupled, so the cargo has to be looked at again after coupling, not just at that moment.
        h.frame();
        showsLoaded(true);

        hitch.uncouple();
        h.frame();
        // The cargo is still on the trailer, yet the icon goes back to empty, because it tells
        // what the truck hauls and not what the trailer holds.
        showsLoaded(false);
    }
}

}  // namespace
}  // namespace bh::test
