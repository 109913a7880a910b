/*
 * Runs the main menu: it switches panels, slides views in and out, starts levels, and keeps the
 * money display and the interstitial counter. Buttons reach it through the ops registered in
 * describe; each view op starts a routine that orders the slides, waits and activations. The
 * key-value store is the authority for money, and `currMoney` is only a copy, reread every frame
 * and before every change. Creation prepares the profile defaults, graphics and balance before
 * onStart counts the visit. Routines belong to this component, so delayed work such as a reward
 * depends on the menu still being there.
 */
#include "game/menu/MenuManager.h"

#include <utility>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/profile/DefaultBlocks.h"
#include "game/profile/LoadingScreenBarSystem.h"
#include "game/profile/Money.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/GraphicsPresets.h"
#include "game/settings/UISound.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/services/WebLinks.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace bh {

// No field is marked required; onCreate checks the references itself and reports the unset ones
// together, so a new reference belongs in its list as well.
void MenuManager::describe(ComponentType<MenuManager>& t) {
    t.field("SettingPanel", &MenuManager::SettingPanel)
        .field("JobPanel", &MenuManager::JobPanel)
        .field("LowerPanel", &MenuManager::LowerPanel)
        .field("GarageBtn", &MenuManager::GarageBtn)
        .field("trailerBtn", &MenuManager::trailerBtn)
        .field("CustomizeBtn", &MenuManager::CustomizeBtn)
        .field("StartBtn", &MenuManager::StartBtn)
        .field("EarnMoney", &MenuManager::EarnMoney)
        .field("EarnMoneyPanel", &MenuManager::EarnMoneyPanel)
        .field("EarnMoneyPanel2", &MenuManager::EarnMoneyPanel2)
        .field("EarnMoneybtn", &MenuManager::EarnMoneybtn)
        .field("CreditsPanel", &MenuManager::CreditsPanel)
        .field("FreeRoamPanel", &MenuManager::FreeRoamPanel)
        .field("TransitionPanel", &MenuManager::TransitionPanel)
        .field("Garage", &MenuManager::Garage)
        .field("TruckSelector", &MenuManager::TruckSelector)
        .field("TruckInfo", &MenuManager::TruckInfo)
        .field("TruckCamera", &MenuManager::TruckCamera)
        .field("Trailer", &MenuManager::Trailer)
        .field("TrailerSelector", &MenuManager::TrailerSelector)
        .field("TrailerInfo", &MenuManager::TrailerInfo)
        .field("TrailerCamera", &MenuManager::TrailerCamera)
        .field("Customize", &MenuManager::Customize)
        .field("TunePanel", &MenuManager::TunePanel)
        .field("TuneSelector", &MenuManager::TuneSelector)
        .field("WheelTunePanel", &MenuManager::WheelTunePanel)
        .field("playerMoney", &MenuManager::playerMoney)
        .field("LoadingScreen", &MenuManager::LoadingScreen)
        .field("sound", &MenuManager::sound)
        .field("ads", &MenuManager::ads)
        .field("currMoney", &MenuManager::currMoney)
        .op("OpenSettings", &MenuManager::OpenSettings)
        .op("ShowJobsPanel", &MenuManager::ShowJobsPanel)
        .op("ShowEarnMoney", &MenuManager::ShowEarnMoney)
        .op("ShowEarnMoneyPanel", &MenuManager::ShowEarnMoneyPanel)
        .op("OpenFreeRoamPanel", &MenuManager::OpenFreeRoamPanel)
        .op("OpenCreditsPanel", &MenuManager::OpenCreditsPanel)
        .op("OpenPrivacyPolicy", &MenuManager::OpenPrivacyPolicy)
        .op("ShowGarage", &MenuManager::ShowGarage)
        .op("showTrailer", &MenuManager::showTrailer)
        .op("ShowCustomize", &MenuManager::ShowCustomize)
        .op("ShowWheelsCustomize", &MenuManager::ShowWheelsCustomize)
        .op("RandomBanner", &MenuManager::RandomBanner)
        .op("LoadLevel", &MenuManager::LoadLevel)
        .op("LoadLevelRandom", &MenuManager::LoadLevelRandom)
        .op("updateMoneyCount", &MenuManager::updateMoneyCount)
        .op("FreeAdReward", &MenuManager::FreeAdReward)
        .op("FreeRewardEarned", &MenuManager::FreeRewardEarned)
        .op("showInterstitial", &MenuManager::showInterstitial);
}

// No thousands separators, unlike the job rewards: 4500 gives "$4500".
std::string MenuManager::moneyText(int amount) { return "$" + std::to_string(amount); }

// --- lifecycle --------------------------------------------------------------------------------

void MenuManager::onCreate() {
    // A scene author who forgot a reference learns which one at once, not when a button does nothing.
    const std::pair<const char*, const void*> required[] = {
        {"SettingPanel", SettingPanel},   {"JobPanel", JobPanel},         {"LowerPanel", LowerPanel},
        {"GarageBtn", GarageBtn},         {"trailerBtn", trailerBtn},     {"CustomizeBtn", CustomizeBtn},
        {"StartBtn", StartBtn},           {"EarnMoney", EarnMoney},       {"EarnMoneyPanel", EarnMoneyPanel},
        {"EarnMoneyPanel2", EarnMoneyPanel2}, {"EarnMoneybtn", EarnMoneybtn}, {"CreditsPanel", CreditsPanel},
        {"FreeRoamPanel", FreeRoamPanel}, {"TransitionPanel", TransitionPanel}, {"Garage", Garage},
        {"TruckSelector", TruckSelector}, {"TruckInfo", TruckInfo},       {"TruckCamera", TruckCamera},
        {"Trailer", Trailer},             {"TrailerSelector", TrailerSelector}, {"TrailerInfo", TrailerInfo},
        {"TrailerCamera", TrailerCamera}, {"Customize", Customize},       {"TunePanel", TunePanel},
        {"TuneSelector", TuneSelector},   {"WheelTunePanel", WheelTunePanel}, {"playerMoney", playerMoney},
        {"LoadingScreen", LoadingScreen}, {"sound", sound}};
    // Gathers all the names first, so one log line covers them. Creation goes on regardless, which
    // is why later code still tests many of these pointers.
    std::string missing;
    for (const auto& [name, ref] : required)
        if (!ref) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty())
        runtime().log().write("MenuManager at " + gameObject().path() + ": not set in the scene: " + missing);

    // A reference set in the scene wins over the lookup. `ads` may stay null after this, so its
    // users check it.
    if (!ads)
        if (GameObject* o = scene().find("AdsManager")) ads = o->getComponent<AdsManager>();

    // The time scale belongs to the runtime, so a value set before the menu opened would otherwise
    // still apply.
    runtime().time().setTimeScale(1.0f);
    RandomBanner();
    profile::runMenuDefaultBlocks(runtime().service<KeyValueStore>());
    // The settings panels are hidden at arrival, so they do not put the stored preset on.
    applyStoredGraphicPreset(runtime());
    // Comes after the default blocks, so a balance they write is already shown.
    refreshMoney();
}

void MenuManager::onStart() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    // Counts arrivals since the last interstitial. From 0, the first arrival stores 1 and starts
    // nothing; the second stores 2 and starts the wait, which ends by setting the counter back to
    // 0.
    const int visits = store.getInt(profile::canShowInterstitial) + 1;
    store.setInt(profile::canShowInterstitial, visits);
    if (visits > 1) startRoutine(interstitialWait());
}

// Polling the store means money changed elsewhere, such as by a purchase, shows up without any
// notification.
void MenuManager::onUpdate() { refreshMoney(); }

void MenuManager::refreshMoney() {
    // Overwrites `currMoney`, so a change made only to that field is lost by the next frame; it
    // must be written to the store.
    currMoney = runtime().service<KeyValueStore>().getInt(profile::PlayerMoney);
    if (playerMoney) playerMoney->setText(moneyText(currMoney));
}

// --- panels -----------------------------------------------------------------------------------


void MenuManager::OpenSettings(bool isOpened) { setActive(SettingPanel, isOpened); }
void MenuManager::ShowJobsPanel(bool isOpened) { setActive(JobPanel, isOpened); }
void MenuManager::ShowEarnMoney(bool isOpened) { setActive(EarnMoney, isOpened); }
// Switches EarnMoneyPanel2; EarnMoneyPanel is a separate object, closed by FreeAdReward.
void MenuManager::ShowEarnMoneyPanel(bool isOpened) { setActive(EarnMoneyPanel2, isOpened); }
void MenuManager::OpenFreeRoamPanel() { setActive(FreeRoamPanel, true); }
void MenuManager::OpenCreditsPanel() { setActive(CreditsPanel, true); }

// Nothing is random here: it brings back the earn-money button, on creation and at the end of each
// closing view sequence.
void MenuManager::RandomBanner() {
    if (EarnMoneybtn) EarnMoneybtn->gameObject().setActive(true);
}

void MenuManager::OpenPrivacyPolicy() {
    if (WebLinks* links = runtime().services().find<WebLinks>()) links->openWebPage();
    else runtime().log().write("MenuManager: no web links service, so the privacy page is not opened");
}

// --- views ------------------------------------------------------------------------------------

void MenuManager::moveX(RectTransform* rect, float x) {
    // An unset element is skipped, so a sequence still moves the others.
    if (!rect) return;
    Tweens& tweens = runtime().service<Tweens>();
    // The latest move of an element wins; an earlier one still under way would fight it.
    tweens.killBoundTo(rect->lifetime());
    tweenAnchoredX(tweens, *rect, x, kMoveSeconds);
}

void MenuManager::moveY(RectTransform* rect, float y) {
    if (!rect) return;
    Tweens& tweens = runtime().service<Tweens>();
    // This ends every move bound to the element, on either axis. An element should therefore be
    // slid along one axis only; a moveX right after a moveY would stop the vertical move halfway.
    tweens.killBoundTo(rect->lifetime());
    tweenAnchoredY(tweens, *rect, y, kMoveSeconds);
}

void MenuManager::barTo(float y) {
    // The lower panel and its four buttons are separate elements that must travel together, so all
    // get the same target height.
    for (RectTransform* r : {LowerPanel, GarageBtn, CustomizeBtn, StartBtn, trailerBtn}) moveY(r, y);
}

void MenuManager::ShowGarage(bool open) {
    // Hidden at once in both directions. When closing, garageSequence shows it again after the
    // view is gone; when opening, it stays hidden.
    if (EarnMoneybtn) EarnMoneybtn->gameObject().setActive(false);
    startRoutine(garageSequence(open));
}

void MenuManager::showTrailer(bool open) {
    if (EarnMoneybtn) EarnMoneybtn->gameObject().setActive(false);
    startRoutine(trailerSequence(open));
}

void MenuManager::ShowCustomize(bool open) {
    if (EarnMoneybtn) EarnMoneybtn->gameObject().setActive(false);
    startRoutine(customizeSequence(open));
}

// The panel has three resting places: in, out, and the "gone" place that customizeSequence sends
// it to when the whole view closes.
void MenuManager::ShowWheelsCustomize(bool open) { moveX(WheelTunePanel, open ? kWheelPanelInX : kWheelPanelOutX); }

// Opening lowers the bar, waits, then activates the view before sliding its parts in. Closing runs
// the other way and deactivates the view only after the wait, since parts hidden earlier would
// vanish instead of sliding out. `open` is taken by value because the routine outlives the call
// that started it; a reference could dangle after the first wait.
Routine MenuManager::garageSequence(bool open) {
    if (open) {
        barTo(kBarDownY);
        co_await waitRealtime(kViewWait);
        setActive(Garage, true);
        moveY(TruckSelector, kSelectorInY);
        moveX(TruckInfo, kInfoInX);
    } else {
        moveY(TruckSelector, kSelectorOutY);
        moveX(TruckInfo, kInfoOutX);
        co_await waitRealtime(kViewWait);
        setActive(Garage, false);
        barTo(kBarUpY);
        RandomBanner();
    }
}

Routine MenuManager::trailerSequence(bool open) {
    if (open) {
        barTo(kBarDownY);
        // Started as its own routine rather than awaited, so the wipe plays while this sequence
        // counts its own wait to the switch.
        startRoutine(wipe());
        co_await waitRealtime(kTrailerWait);
        setActive(Trailer, true);
        // The cameras change over with no wait in between, here and when closing, so no frame
        // falls between the two switches.
        setActive(TrailerCamera, true);
        setActive(TruckCamera, false);
        moveY(TrailerSelector, kSelectorInY);
        moveX(TrailerInfo, kInfoInX);
    } else {
        moveY(TrailerSelector, kSelectorOutY);
        moveX(TrailerInfo, kInfoOutX);
        startRoutine(wipe());
        co_await waitRealtime(kTrailerWait);
        setActive(Trailer, false);
        setActive(TrailerCamera, false);
        setActive(TruckCamera, true);
        barTo(kBarUpY);
        RandomBanner();
    }
}

// Same order as the garage view, but with three parts to slide and no camera change.
Routine MenuManager::customizeSequence(bool open) {
    if (open) {
        barTo(kBarDownY);
        co_await waitRealtime(kViewWait);
        setActive(Customize, true);
        moveX(TunePanel, kTunePanelInX);
        moveY(TuneSelector, kTuneSelectorInY);
        // The paint page opens whole, with the place of its buy and choose buttons.
        moveX(WheelTunePanel, kWheelPanelInX);
    } else {
        moveX(TunePanel, kTunePanelOutX);
        moveY(TuneSelector, kTuneSelectorOutY);
        moveX(WheelTunePanel, kWheelPanelGoneX);
        co_await waitRealtime(kViewWait);
        setActive(Customize, false);
        barTo(kBarUpY);
        RandomBanner();
    }
}

// The panel stays at its far-left place afterwards; the next wipe starts from there.
Routine MenuManager::wipe() {
    if (!TransitionPanel) co_return;
    TransitionPanel->gameObject().setActive(true);
    Tweens& tweens = runtime().service<Tweens>();
    tweens.killBoundTo(TransitionPanel->lifetime());
    tweenAnchoredX(tweens, *TransitionPanel, kWipeInX, kWipeInSeconds);
    // Counted from the start of the move in, not from its end, so a longer move in needs a longer
    // hold to finish.
    co_await waitRealtime(kWipeHold);
    tweens.killBoundTo(TransitionPanel->lifetime());
    tweenAnchoredX(tweens, *TransitionPanel, kWipeOutX, kWipeOutSeconds);
}

// --- levels -----------------------------------------------------------------------------------

void MenuManager::startLoading(int scene) {
    // Both an unset LoadingScreen and one lacking the component end up as null here; the request
    // is then logged and the menu stays open.
    LoadingScreenBarSystem* loader = LoadingScreen ? LoadingScreen->getComponent<LoadingScreenBarSystem>() : nullptr;
    if (!loader) {
        runtime().log().write("MenuManager at " + gameObject().path() +
                              ": LoadingScreen has no LoadingScreenBarSystem, so scene " + std::to_string(scene) +
                              " is not loaded");
        return;
    }
    // The loading runs as a routine of the panel's object, which must be active for it.
    LoadingScreen->setActive(true);
    loader->loadingScreen(scene);
}

void MenuManager::LoadLevel(int level) {
    // A job started from the menu starts at its spawn point, not at a saved checkpoint.
    runtime().service<KeyValueStore>().setInt(profile::checkpoint, 0);
    // The checkpoint is cleared before this, so the new level cannot read the old value while it
    // loads.
    startLoading(level);
}

void MenuManager::LoadLevelRandom(int level1) {
    const int r = runtime().random().range(0, 3);
    // Only a draw of 1 gives the level passed in; every other draw loads kAlternativeLevel.
    startLoading(r == 1 ? level1 : kAlternativeLevel);
}

// --- money ------------------------------------------------------------------------------------

void MenuManager::updateMoneyCount(int moneyUtilized) {
    // From the stored balance, so a write made earlier in this frame by anyone else is kept.
    refreshMoney();
    // A positive argument is a cost: a balance of 90000 with 8000 spent becomes 82000. Widening
    // before the minus sign keeps the negation from overflowing for the lowest int. Nothing here
    // checks that the player can afford it, so the caller must do so first, as the garage does
    // with canAfford.
    currMoney = profile::addMoney(currMoney, -static_cast<long long>(moneyUtilized));
    runtime().service<KeyValueStore>().setInt(profile::PlayerMoney, currMoney);
    if (playerMoney) playerMoney->setText(moneyText(currMoney));
}

// The earning counterpart of updateMoneyCount, with a sound added. It rereads the stored balance
// first, so a delayed reward adds to what the player has at that moment.
void MenuManager::pay(int amount) {
    refreshMoney();
    currMoney = profile::addMoney(currMoney, amount);
    runtime().service<KeyValueStore>().setInt(profile::PlayerMoney, currMoney);
    if (playerMoney) playerMoney->setText(moneyText(currMoney));
    if (sound) sound->PurchaseSound();
}

void MenuManager::FreeAdReward() {
    // Paid first, so the reward does not depend on the panel or on an ads manager being present.
    pay(kAdReward);
    setActive(EarnMoneyPanel, false);
    if (ads) ads->RequestRewardAD();
    else runtime().log().write("MenuManager at " + gameObject().path() + ": no AdsManager to load the next rewarded ad");
}

// Returns at once; the money arrives only after the delay in AddReward.
void MenuManager::FreeRewardEarned(int amount) { startRoutine(AddReward(amount)); }

// Ends unpaid when the menu goes first (a level was started within the delay).
Routine MenuManager::AddReward(int amount) {
    // Realtime, so a changed time scale does not hold back the payment.
    co_await waitRealtime(kRewardDelay);
    pay(amount);
}

// --- interstitials ----------------------------------------------------------------------------

void MenuManager::showInterstitial() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    // A one-shot request flag, separate from the visit counter used in onStart. Clearing it below,
    // without waiting for the ad, keeps a second call from starting another wait.
    if (store.getInt(profile::showInterstitial) != 1) return;
    startRoutine(interstitialWait());
    store.setInt(profile::showInterstitial, 0);
}

// Leaving the menu within the wait leaves the counter up, so the next arrival shows one.
Routine MenuManager::interstitialWait() {
    // The only delay here that uses wait instead of waitRealtime.
    co_await wait(kInterstitialWait);
    if (ads) ads->ShowInterstitialAD();
    else runtime().log().write("MenuManager at " + gameObject().path() + ": no AdsManager to show the interstitial");
    // Set back even when no AdsManager was found, so the next arrival counts as 1 and the one
    // after it starts the wait again.
    runtime().service<KeyValueStore>().setInt(profile::canShowInterstitial, 0);
}

}  // namespace bh
