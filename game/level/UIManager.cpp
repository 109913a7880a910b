/*
 * Drives the level HUD with coroutines and small event handlers. The routines sleep in real time
 * and switch or scale objects between sleeps; a kept handle lets a repeated event stop the old run
 * before a new one starts. LevelCompleted stores the total and starts the result routine, and
 * DoubleReward may arrive at any moment of that routine. The two meet through doubled_, total,
 * totalTween_ and totalCount_, so a change to one needs a check of the other.
 */
#include "game/level/UIManager.h"

#include <cmath>

#include "game/ads/AdsManager.h"
#include "game/profile/Money.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/SFXManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardLight.h"

namespace bh {

namespace {

constexpr float kStartDelay = 5.0f;
constexpr float kStartShown = 9.0f;
constexpr float kDestinationDelay = 1.0f;
constexpr float kDestinationShown = 6.0f;
constexpr float kTutorialDelay = 2.5f;
constexpr float kTutorialShown = 9.0f;
constexpr float kHideAfterShrink = 1.0f;
constexpr float kResultDelay = 0.5f;


}  // namespace

void UIManager::describe(ComponentType<UIManager>& t) {
    t.field("EngineOnOffButton", &UIManager::EngineOnOffButton)
        .field("StartText", &UIManager::StartText)
        .field("DestinationText", &UIManager::DestinationText)
        .field("doubleRewardBtn", &UIManager::doubleRewardBtn)
        .field("ContinueBtn", &UIManager::ContinueBtn)
        .field("sfx", &UIManager::sfx)
        .field("adManager", &UIManager::adManager)
        .field("HazardLights", &UIManager::HazardLights)
        .field("isRunning", &UIManager::isRunning)
        .field("reward", &UIManager::reward)
        .field("bonus", &UIManager::bonus)
        .field("totalText", &UIManager::totalText)
        .field("oofPanel", &UIManager::oofPanel)
        .field("ignitionBtn", &UIManager::ignitionBtn)
        .field("sideCameras", &UIManager::sideCameras)
        .field("isSideMirrorActive", &UIManager::isSideMirrorActive)
        .field("total", &UIManager::total)
        .field("isTutorial", &UIManager::isTutorial)
        .field("DirArrow", &UIManager::DirArrow)
        .op("OnDestinationText", &UIManager::OnDestinationText)
        .op("RunHazardGUILights", &UIManager::RunHazardGUILights)
        .op("DoubleReward", &UIManager::DoubleReward)
        .op("showAd", &UIManager::showAd)
        .op("StartEngine", &UIManager::StartEngine)
        .op("StopEngine", &UIManager::StopEngine)
        .op("ShowOof", &UIManager::ShowOof)
        .op("SideMirrorsToggle", &UIManager::SideMirrorsToggle)
        .op("showTutorial", &UIManager::showTutorial);
}

std::string UIManager::amountText(float value) { return "$" + std::to_string(std::lround(value)); }

void UIManager::onStart() {
    // The tutorial level shows its own prompt instead.
    if (!isTutorial) startRoutine(startMessage());
}

// ---- Timed messages -----------------------------------------------------------------------

void UIManager::scaleTo(GameObject* o, float s) {
    if (!o) return;
    // Real time like the waits around it, so a paused game still sees the message come and go.
    if (Tweens* tweens = runtime().services().find<Tweens>())
        tweens->scale(o->transform(), glm::vec3(s), kScaleSeconds).realTime();
    else
        o->transform().setLocalScale(glm::vec3(s));
}

Routine UIManager::startMessage() {
    // Shown from 5 s to 14 s after the start, then switched off at 15 s, once the shrink is over.
    co_await waitRealtime(kStartDelay);
    setActive(StartText, true);
    scaleTo(StartText, 1.0f);
    co_await waitRealtime(kStartShown);
    scaleTo(StartText, 0.0f);
    co_await waitRealtime(kHideAfterShrink);
    setActive(StartText, false);
}

void UIManager::OnDestinationText() {
    // A second arrival shows the message for its full time again.
    destination_.stop();
    destination_ = startRoutine(destinationMessage());
}

Routine UIManager::destinationMessage() {
    // The text comes up 1 s after the arrival, shrinks at 7 s and goes off at 8 s. A restart does
    // not hide a text that is already up.
    co_await waitRealtime(kDestinationDelay);
    setActive(DestinationText, true);
    scaleTo(DestinationText, 1.0f);
    co_await waitRealtime(kDestinationShown);
    scaleTo(DestinationText, 0.0f);
    co_await waitRealtime(kHideAfterShrink);
    setActive(DestinationText, false);
}

void UIManager::showTutorial() {
    tutorial_.stop();
    tutorial_ = startRoutine(tutorialPrompt());
}

Routine UIManager::tutorialPrompt() {
    // Uses the same StartText as startMessage, which onStart leaves out on a tutorial level so the
    // two don't work against each other. The arrow goes off at once at 11.5 s; the text shrinks
    // first and follows at 12.5 s.
    co_await waitRealtime(kTutorialDelay);
    setActive(StartText, true);
    setActive(DirArrow, true);
    scaleTo(StartText, 1.0f);
    co_await waitRealtime(kTutorialShown);
    setActive(DirArrow, false);
    scaleTo(StartText, 0.0f);
    co_await waitRealtime(kHideAfterShrink);
    setActive(StartText, false);
}

// ---- Result screen ------------------------------------------------------------------------

TweenHandle UIManager::count(float& counter, Text* label, float to) {
    counter = 0.0f;
    // Writes through a reference, so the counter must outlive the tween: callers pass members of
    // this object, and the tween is bound to its lifetime.
    auto write = [&counter, label](const float& v) {
        counter = v;
        if (label) label->setText(amountText(v));
    };
    Tweens* tweens = runtime().services().find<Tweens>();
    if (!tweens) {
        // Without a tween service the final amount appears at once, and the caller gets an empty
        // handle.
        write(to);
        return {};
    }
    return tweens->fromTo<float>(write, 0.0f, to, kCountSeconds).realTime().bindTo(lifetime());
}

void UIManager::LevelCompleted(int r, int b) {
    total = profile::addMoney(r, b);
    result_.stop();
    result_ = startRoutine(resultScreen(r, b));
}

Routine UIManager::resultScreen(int r, int b) {
    rewardCount_ = 0.0f;
    bonusCount_ = 0.0f;
    totalCount_ = 0.0f;
    // The counts start 0.5, 1.05 and 1.6 s after completion. kCountGap is 0.05 s longer than a
    // count, so one finishes before the next begins. The Continue button appears as the total
    // starts to count, not when it ends.
    co_await waitRealtime(kResultDelay);
    count(rewardCount_, reward, static_cast<float>(r));
    if (sfx) sfx->Rewardsfx();
    co_await waitRealtime(kCountGap);
    count(bonusCount_, bonus, static_cast<float>(b));
    if (sfx) sfx->Rewardsfx();
    co_await waitRealtime(kCountGap);
    // A doubling that came in while the screen was still counting keeps its own count.
    if (!doubled_) totalTween_ = count(totalCount_, totalText, static_cast<float>(total));
    if (sfx) sfx->Rewardsfx();
    setActive(ContinueBtn, true);
    if (adManager) adManager->ShowInterstitialAD();
}

void UIManager::DoubleReward() {
    // The offer pays once, even if a second ad completion reaches us.
    if (doubled_) return;
    doubled_ = true;
    KeyValueStore& store = runtime().service<KeyValueStore>();
    store.setInt(profile::PlayerMoney, profile::addMoney(store.getInt(profile::PlayerMoney), total));
    // The running count has to go first, since both tweens would write totalCount_ and the label.
    // The new one starts again from 0: a total of 150 counts up to $300, while total itself stays
    // 150.
    totalTween_.kill();
    totalTween_ = count(totalCount_, totalText, 2.0f * static_cast<float>(total));
    if (sfx) sfx->Rewardsfx();
    setActive(doubleRewardBtn, false);
}

void UIManager::showAd() {
    if (adManager) adManager->ShowInterstitialAD();
}

// ---- Driving HUD --------------------------------------------------------------------------

void UIManager::RunHazardGUILights() {
    // isRunning is the state of the hazard lights, not of the engine, and it flips even when no
    // light is assigned.
    isRunning = !isRunning;
    if (HazardLights) HazardLights->setOn(isRunning);
}

void UIManager::tintEngineButton(std::size_t slot) {
    // A colour list that is too short leaves the button as it is instead of reading past the end.
    if (!EngineOnOffButton || slot >= ignitionBtn.size()) return;
    if (Image* image = EngineOnOffButton->getComponent<Image>()) image->setColor(ignitionBtn[slot]);
}

void UIManager::StartEngine() { tintEngineButton(1); }
void UIManager::StopEngine() { tintEngineButton(0); }

void UIManager::ShowOof() { setActive(oofPanel, true); }

void UIManager::SideMirrorsToggle() {
    isSideMirrorActive = !isSideMirrorActive;
    for (GameObject* view : sideCameras) setActive(view, isSideMirrorActive);
}

}  // namespace bh
