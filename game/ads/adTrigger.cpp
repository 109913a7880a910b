/*
 * Driving into the area starts a single routine that counts down on the text, shows an
 * interstitial through the scene's AdsManager and later requests the next.
 */
#include "game/ads/adTrigger.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/ads/LevelRewardReceiver.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace bh {

void adTrigger::describe(ComponentType<adTrigger>& t) {
    t.field("adText", &adTrigger::adText).required();
}

void adTrigger::onStart() {
    // A pointer that is already set skips the search.
    if (GameObject* o = ads ? nullptr : scene().find("AdsManager")) ads = o->getComponent<AdsManager>();
    if (GameObject* o = manager ? nullptr : scene().find("GameManager")) manager = o->getComponent<LevelRewardReceiver>();
    if (!ads) runtime().log().write("adTrigger at " + gameObject().path() + ": no object \"AdsManager\", so no ad shows here");
    adText->gameObject().setActive(false);
}

void adTrigger::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != kPlayerTag || isTriggered) return;
    // Set before the routine starts and not cleared here, so further contacts during or after the
    // countdown are ignored.
    isTriggered = true;
    startRoutine(countdown());
}

Routine adTrigger::countdown() {
    // Real time throughout: a paused game still gets its ad.
    co_await waitRealtime(1.0f);
    adText->gameObject().setActive(true);
    // Shows 3, 2 and 1 for a second each; with the initial wait, the ad is requested about 4 s
    // after entry.
    for (int n = kCountdownFrom; n >= 1; --n) {
        adText->setText("Ad coming in " + std::to_string(n));
        co_await waitRealtime(1.0f);
    }
    adText->gameObject().setActive(false);
    if (ads) ads->ShowInterstitialAD();
    co_await waitRealtime(kReloadDelay);
    if (ads) ads->RequestInterstitialAD();
}

}  // namespace bh
