/*
 * Runs one driving level from set-up to payout. Creation applies the stored graphics and control
 * settings, and the truck is wired to them there or at start, whichever first finds it spawned.
 * Each update then watches the parking sensors; holding them long enough, or skipping, leads to
 * one shared completion step that pays the reward and unlocks the next job. The other operations
 * serve the HUD: pause, gears, wipers and rewarded ads, where two flags remember what the running
 * ad pays for. Money, progress and settings live in the key-value store, which is read again when
 * a current value matters.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/level/PlayerSpawner.h"
#include "game/level/UIManager.h"
#include "game/level/checkPointManager.h"
#include "game/missions/FuelManager.h"
#include "game/profile/Money.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/GraphicsPresets.h"
#include "game/settings/SFXManager.h"
#include "game/world/WiperComponent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Steering.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kDefaultSensitivity = 0.45f;  // the first-run value, for a profile without one
constexpr const char* kLevelComplete = "Level Complete";
constexpr const char* kParked = "Parked Successfully";
constexpr const char* kSkipped = "Skipped Parking";


// Puts an interface element's pivot at `local` from its parent's pivot (a canvas's centre), in
// the parent's units, which is what the layout numbers were measured as. Objects outside a
// canvas just move.
void placeLocal(GameObject* o, const glm::vec3& local) {
    // Walks up to the nearest ancestor that is a canvas or has a RectTransform and measures from
    // there. Under a canvas centred at (960, 540), local (150, -250) lands at (1110, 290); under a
    // rect, the offset is also multiplied by that rect's scale.
    if (!o) return;
    o->transform().setLocalPosition(local);
    RectTransform* rect = o->getComponent<RectTransform>();
    if (!rect) return;
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    for (Transform* t = o->transform().parent(); t; t = t->parent()) {
        // The canvas test comes before the rect test, so an object carrying both counts as a
        // canvas and is measured from its centre.
        if (const Canvas* c = t->gameObject().getComponent<Canvas>()) {
            origin = c->rect().center();
            break;
        }
        if (const RectTransform* p = t->gameObject().getComponent<RectTransform>()) {
            const RectTransform::Frame f = p->frame();
            origin = f.origin;
            scale = f.scale;
            break;
        }
    }
    rect->setWorldPosition(origin + scale * glm::vec2(local));
}

// Moves `o` under `group` keeping its local values, not its place on screen.
void reparentInto(GameObject* o, GameObject* group) {
    if (o && group) o->transform().setParent(&group->transform(), false);
}

}  // namespace

void GameManager::describe(ComponentType<GameManager>& t) {
    // The strings are the names under which content binds these members, so renaming one here
    // breaks the content that uses it. No field is marked required: a level may leave out the
    // parts it doesn't have, which is why the pointers are tested before use.
    t.field("TrailerAttachGUI", &GameManager::TrailerAttachGUI)
        .field("Waypoints", &GameManager::Waypoints)
        .field("levelComplete", &GameManager::levelComplete)
        .field("Geartext", &GameManager::Geartext)
        .field("isLevelFinished", &GameManager::isLevelFinished)
        .field("t1", &GameManager::t1)
        .field("t2", &GameManager::t2)
        .field("t3", &GameManager::t3)
        .field("t4", &GameManager::t4)
        .field("ParkingRenderer", &GameManager::ParkingRenderer)
        .field("isParked", &GameManager::isParked)
        .field("levelReward", &GameManager::levelReward)
        .field("parkBonus", &GameManager::parkBonus)
        .field("isWorld2", &GameManager::isWorld2)
        .field("isWorld3", &GameManager::isWorld3)
        .field("levelnum", &GameManager::levelnum)
        .field("PlayerMoney", &GameManager::PlayerMoney)
        .field("playerMoneyTxt", &GameManager::playerMoneyTxt)
        .field("pauseMenu", &GameManager::pauseMenu)
        .field("Steering", &GameManager::Steering)
        .field("Buttons", &GameManager::Buttons)
        .field("Tilt", &GameManager::Tilt)
        .field("brakes", &GameManager::brakes)
        .field("Horn", &GameManager::Horn)
        .field("Handbrake", &GameManager::Handbrake)
        .field("lBlinker", &GameManager::lBlinker)
        .field("rBlinker", &GameManager::rBlinker)
        .field("adManager", &GameManager::adManager)
        .field("sfx", &GameManager::sfx)
        .field("fuel", &GameManager::fuel)
        .field("towService", &GameManager::towService)
        .field("fuelUIColor", &GameManager::fuelUIColor)
        .field("uimanager", &GameManager::uimanager)
        .field("TruckID", &GameManager::TruckID)
        .field("playerSpawner", &GameManager::playerSpawner)
        .field("Gears", &GameManager::Gears)
        .field("previousGear", &GameManager::previousGear)
        .field("isFuelReward", &GameManager::isFuelReward)
        .field("isFreeTow", &GameManager::isFreeTow)
        .field("treesHigh", &GameManager::treesHigh)
        .field("isGearShift", &GameManager::isGearShift)
        .field("isRain", &GameManager::isRain)
        .field("isOversized", &GameManager::isOversized)
        .field("isOpenWorld", &GameManager::isOpenWorld)
        .op("skipParkingFinished", &GameManager::skipParkingFinished)
        .op("PauseGame", &GameManager::PauseGame)
        .op("ResumeGame", &GameManager::ResumeGame)
        .op("Home", &GameManager::Home)
        .op("GearReverse", &GameManager::GearReverse)
        .op("GearDrive", &GameManager::GearDrive)
        .op("GearNeutral", &GameManager::GearNeutral)
        .op("CurrentGear", &GameManager::CurrentGear)
        .op("EngineOff", &GameManager::EngineOff)
        .op("runWipers", &GameManager::runWipers)
        .op("FillFreeFuel", &GameManager::FillFreeFuel)
        .op("FreeTowService", &GameManager::FreeTowService)
        .op("AdRewards", &GameManager::AdRewards)
        .op("TrailerAttachGUIOFF", &GameManager::TrailerAttachGUIOFF)
        .op("ShowWaypoints", &GameManager::ShowWaypoints)
        .op("Low", &GameManager::Low)
        .op("High", &GameManager::High)
        .op("Ultra", &GameManager::Ultra);
}

// ---- Set-up -------------------------------------------------------------------------------

void GameManager::onCreate() {
    runtime().time().setTargetFrameRate(kFrameRate);
    // The target starts in the same colour that onUpdate gives it while the truck is not parked.
    setTargetColor(kWhite);

    KeyValueStore& store = runtime().service<KeyValueStore>();
    store.setInt(profile::showInterstitial, 1);

    switch (store.getInt(profile::gameGraphic)) {
        case 3: Ultra(); break;
        case 2: High(); break;
        case 1: Low(); break;
        default: break;  // an unknown preset leaves the renderer as it is
    }
    applyControlLayout(store.getInt(profile::gameController));

    // The detailed trees are switched on only in worlds 2 and 3, and only when the stored detail
    // setting is 1.
    if (store.getInt(profile::VegetationDetails) == 1 && (isWorld2 || isWorld3)) setActive(treesHigh, true);

    // The spawner may have created the truck already; if not, onStart wires it.
    if (playerSpawner && playerSpawner->GetSpawnedTruck()) {
        ActiveTruck = playerSpawner->GetSpawnedTruck();
        vController = ActiveTruck->getComponentInChildren<VehicleController>();
        // Wiring here lets the truck steer by the stored layout before onStart; the call there
        // then finds the work done and returns.
        wireSteering();
    }
}

// Shows the control group of the stored layout and moves the horn and blinkers to suit it. It only
// switches groups on, never off, so it relies on the scene starting with them hidden.
void GameManager::applyControlLayout(int layout) {
    switch (layout) {
        case 2:
            setActive(Tilt, true);
            placeLocal(lBlinker, {150.0f, -250.0f, 0.0f});
            placeLocal(rBlinker, {-100.0f, -250.0f, 0.0f});
            // The horn changes parent first, because placeLocal measures from the parent it finds.
            // Placed before the move, it would be laid out against its old group.
            reparentInto(Horn, Tilt);
            placeLocal(Horn, {100.0f, 0.0f, 0.0f});
            break;
        case 1:
            setActive(Buttons, true);
            reparentInto(Horn, Buttons);
            placeLocal(Horn, {0.0f, 100.0f, 0.0f});
            placeLocal(lBlinker, {125.0f, -80.0f, 0.0f});
            placeLocal(rBlinker, {-110.0f, -80.0f, 0.0f});
            break;
        case 0: setActive(Steering, true); break;
        default: break;  // no control group: the scene's own layout stays
    }
}

void GameManager::wireSteering() {
    // The flag is set only once a controller exists, so a call made before the truck has spawned
    // does not use up the one wiring.
    if (!vController || steeringWired_) return;
    steeringWired_ = true;
    // Read live, so the settings panel's changes reach the truck at once.
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    // Both callbacks hold the store by reference, so it must outlive the controller's use of them.
    vController->controlLayout = [&store] { return store.getInt(profile::gameController); };
    vController->setTurnRateFactor([&store] {
        const float sensitivity =
            store.has(profile::gameSensitivity) ? store.getFloat(profile::gameSensitivity) : kDefaultSensitivity;
        return turnRateFactorForLayout(store.getInt(profile::gameController), sensitivity);
    });
    // The HUD's on-screen controls are always there, so the truck steers by the stored layout
    // (the keys and a pad still steer beside it). Switched on before we got here, it picked its
    // source without the layout: pick again.
    vController->setTouchInputEnabled(false);
    vController->setTouchInputEnabled(true);
}

void GameManager::onStart() {
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    // The profile values are read before the spawner check, so they are filled in even in a level
    // without a spawner.
    PlayerMoney = store.getInt(profile::PlayerMoney);
    TruckID = store.getInt(profile::CurrentTruckID);
    if (!playerSpawner) {
        runtime().log().write("GameManager: no playerSpawner set on " + gameObject().path());
        return;
    }
    // Looked up again whatever onCreate found; with no truck both pointers are null and
    // wireSteering does nothing.
    ActiveTruck = playerSpawner->GetSpawnedTruck();
    vController = ActiveTruck ? ActiveTruck->getComponentInChildren<VehicleController>() : nullptr;
    wireSteering();
}

// The presets of the settings panels (GraphicsPresets), so a level draws as the menu promised.
void GameManager::Low() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicLow)); }
void GameManager::High() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicHigh)); }
void GameManager::Ultra() { applyGraphicPreset(runtime(), *graphicPreset(kGraphicUltra)); }

// ---- Parking ------------------------------------------------------------------------------

void GameManager::setTargetColor(const Color& c) {
    if (!ParkingRenderer) return;
    // Its own copy, so the colour shows on this target only.
    if (auto material = ParkingRenderer->instanceMaterial(0)) material->setColor(c);
}

// Handles the pause key and the handbrake light in every level, then the parking check, which ends
// once the level is completed and never runs in free roam.
void GameManager::onUpdate() {
    pauseKey();
    // Only a fully applied handbrake, exactly 1, shows red; a partial value keeps the normal
    // colour.
    if (vController && Handbrake) Handbrake->setColor(vController->input().handbrake == 1.0f ? kRed : fuelUIColor);
    if (isParked || isOpenWorld) return;
    if (allSensors()) {
        // Started only when none is running. Restarting it on every frame with the sensors covered
        // would keep the wait from ever ending.
        if (!finishTimer_.running()) finishTimer_ = startRoutine(finishTimer());
        isLevelFinished = true;
        setTargetColor(kGreen);
    } else {
        // Losing a sensor cancels the wait, so the truck must stay in place for the whole time;
        // coming back starts again from zero.
        finishTimer_.stop();
        isLevelFinished = false;
        setTargetColor(kWhite);
    }
}

Routine GameManager::finishTimer() {
    // onUpdate stops this routine when a sensor is lost, so getting past the wait normally means
    // the truck stayed put. After a skip onUpdate no longer reaches that stop, hence the isParked
    // test below.
    co_await wait(kFinishSeconds);
    if (isLevelFinished && !isParked) complete(parkBonus);
    logLevelComplete(kParked);
}

void GameManager::skipParkingFinished() {
    // A level is paid once: a skip after the parking (or a second skip) must not pay again.
    // Free roam pays nothing at all.
    if (isParked || isOpenWorld) return;
    // A skip earns the level reward without the parking bonus, and still unlocks the next job.
    complete(0);
    logLevelComplete(kSkipped);
}

void GameManager::complete(int bonus) {
    // Set before anything is paid: this flag is what makes onUpdate, the finish timer and a second
    // skip leave the level alone.
    isParked = true;
    // A finish timer still running after a skip is left alone: it expires, finds the level
    // completed and only logs its own event.
    setActive(levelComplete, true);
    if (uimanager) uimanager->LevelCompleted(levelReward, bonus);

    KeyValueStore& store = runtime().service<KeyValueStore>();
    // Read afresh, since the balance cached at start may be out of date by now. The member keeps
    // the balance from before the reward; the new total goes to the store only.
    PlayerMoney = store.getInt(profile::PlayerMoney);
    // The sum is widened to long long before adding, so a large reward plus bonus cannot overflow
    // an int on its way to addMoney.
    store.setInt(profile::PlayerMoney, profile::addMoney(PlayerMoney, static_cast<long long>(levelReward) + bonus));
    store.setInt(profile::checkpoint, 0);

    // Each world keeps its progress under its own key and limit. With neither flag set the level
    // belongs to the first world, and isWorld2 wins if both are set.
    if (isWorld2) unlockNextJob(profile::gameLevels2, kWorld2Limit);
    else if (isWorld3) unlockNextJob(profile::gameLevels3, kWorld3Limit);
    else unlockNextJob(profile::gameLevels, kWorld1Limit);
}

void GameManager::logLevelComplete(std::string_view parameter) {
    // Analytics is optional: without the service the event is dropped and the level still
    // completes.
    if (Analytics* analytics = runtime().services().find<Analytics>())
        analytics->logEvent(kLevelComplete, parameter, levelnum);
}

void GameManager::unlockNextJob(std::string_view key, int limit) const {
    // The last job of a world has nothing after it to unlock.
    if (levelnum >= limit) return;
    KeyValueStore& store = runtime().service<KeyValueStore>();
    // The maximum keeps a replay from taking progress back: with 7 stored, finishing level 3
    // leaves 7, while finishing level 7 stores 8.
    store.setInt(key, std::max(store.getInt(key), levelnum + 1));
}

// ---- Pause menu ---------------------------------------------------------------------------

void GameManager::PauseGame() {
    setActive(pauseMenu, true);
    // Shows the stored balance rather than PlayerMoney, which may lag behind it.
    if (playerMoneyTxt)
        playerMoneyTxt->setText("$" + std::to_string(runtime().service<KeyValueStore>().getInt(profile::PlayerMoney)));
    // A zero time scale is also what pauseKey looks for when deciding whether time is already
    // held.
    runtime().time().setTimeScale(0.0f);
    if (AudioSystem* audio = runtime().services().find<AudioSystem>()) audio->pauseAll();
}

void GameManager::ResumeGame() {
    setActive(pauseMenu, false);
    // Sets normal speed outright; whatever scale was in force before the pause is not remembered.
    runtime().time().setTimeScale(1.0f);
    if (AudioSystem* audio = runtime().services().find<AudioSystem>()) audio->resumeAll();
}

void GameManager::pauseKey() {
    const Input* input = runtime().services().find<Input>();
    if (!input || !keys_.pressed(*input, DriveAction::Pause)) return;
    // The open menu is tested first, because pausing itself sets the time scale to zero and the
    // check further down would then refuse the key that should resume.
    if (pauseMenu && pauseMenu->activeSelf()) {
        ResumeGame();
        return;
    }
    // Not over the result, on the way home, or while something else (an ad) holds the time.
    if (isParked || leaving_ || runtime().time().timeScale() == 0.0f) return;
    PauseGame();
}

void GameManager::Home() {
    // Home can be pressed from the pause menu, where time and sound are stopped, so both are set
    // going again before the menu scene loads.
    runtime().time().setTimeScale(1.0f);
    if (AudioSystem* audio = runtime().services().find<AudioSystem>()) audio->resumeAll();
    runtime().service<KeyValueStore>().setInt(profile::checkpoint, 0);
    // A second press while the menu loads would load it twice.
    if (leaving_) return;
    leaving_ = true;
    runtime().loadSceneAsync(kMenuScene);
}

// ---- Gears --------------------------------------------------------------------------------

void GameManager::shift(int gear) {
    if (vController) vController->shiftTo(gear);
}

// Only drops to neutral and raises isGearShift; the next GearNeutral call picks the actual gear.
void GameManager::GearReverse() {
    shift(0);
    if (sfx) sfx->GearBox();
    isGearShift = true;
}

void GameManager::GearDrive() {
    // Passes through neutral like GearReverse but does not raise isGearShift, so a following
    // GearNeutral engages first gear unless the flag was already up.
    shift(0);
    if (sfx) sfx->GearBox();
}

void GameManager::GearNeutral() {
    runtime().log().write(std::string("Gear ") + (isGearShift ? "True" : "False"));
    if (isGearShift) {
        // Flips direction against the last gear chosen here. With previousGear at 1, GearReverse
        // then GearNeutral engages -1; the same pair again engages 1.
        const int target = previousGear == -1 ? 1 : -1;
        shift(target);
        previousGear = target;
        isGearShift = false;
    } else {
        shift(1);
        previousGear = 1;
    }
    if (sfx) sfx->GearBox();
}

void GameManager::CurrentGear() {
    if (!vController) return;
    const int gear = vController->currentGear();
    // Gears is ordered reverse, neutral, forward: gear -1 lights entry 0, gear 0 entry 1, and gear
    // 3 entry 2. All forward gears share one light, and the text tells them apart.
    const std::size_t lit = gear < 0 ? 0 : gear == 0 ? 1 : 2;
    for (std::size_t i = 0; i < Gears.size() && i < 3; ++i) setActive(Gears[i], i == lit);
    if (!Geartext) return;
    Geartext->setText(gear < 0 ? "R" : gear == 0 ? "N" : std::to_string(gear));
    Transform& label = Geartext->transform();
    Tweens* tweens = runtime().services().find<Tweens>();
    // A punch still swinging from the last shift would fight the new one.
    if (tweens) tweens->killBoundTo(Geartext->gameObject().lifetime());
    // A punch killed halfway leaves the label at an odd size, so it goes back to full scale before
    // the next one starts from it.
    label.setLocalScale(glm::vec3(1.0f));
    if (tweens) tweens->punchScale(label, glm::vec3(0.4f), 0.5f, 1, 1.0f);
}

void GameManager::EngineOff() {
    if (vController) vController->stopEngine();
}

void GameManager::runWipers() {
    // There may be no truck yet, and a truck without wipers simply ignores the button.
    if (!ActiveTruck) return;
    if (WiperComponent* wiper = ActiveTruck->getComponentInChildren<WiperComponent>()) wiper->Wiper();
}

// ---- Rewarded ads -------------------------------------------------------------------------

void GameManager::FillFreeFuel() {
    // Both flags are written so that a tow request left over from an earlier ad does not linger
    // beside this one.
    isFuelReward = true;
    isFreeTow = false;
    if (adManager) adManager->ShowRewardAD();
}

void GameManager::FreeTowService() {
    // Clearing the fuel flag matters here: AdRewards tests it first, and a leftover one would pay
    // fuel instead of the tow.
    isFuelReward = false;
    isFreeTow = true;
    if (adManager) adManager->ShowRewardAD();
}

void GameManager::AdRewards() {
    // Pays for one thing per ad and lowers its flag, even if the service is absent. A flag left up
    // would make a later double-reward ad pay the old request again.
    if (isFuelReward) {
        if (fuel) fuel->FreeFuel();
        isFuelReward = false;
    } else if (isFreeTow) {
        if (towService) towService->RecoverFree();
        isFreeTow = false;
    } else if (uimanager) {
        // Neither flag: the ad was the result screen's double-reward offer.
        uimanager->DoubleReward();
    }
    // Whatever was paid, the next rewarded ad is requested at once.
    if (adManager) adManager->RequestRewardAD();
}

void GameManager::TrailerAttachGUIOFF() { setActive(TrailerAttachGUI, false); }

void GameManager::ShowWaypoints() {
    if (sfx) sfx->TrailerAttach();
    // Besides showing the route, this lets BayMarker start pointing at the bay, since it waits for
    // the waypoints to be active.
    setActive(Waypoints, true);
}

}  // namespace bh
