/*
 * Forwards ad requests from other components to one MediantAdsManager. The pointer comes from the
 * described field or, failing that, from the same object in onCreate(), and each operation passes
 * through target(), so a missing manager turns the call into a log line.
 */
#include "game/ads/AdsManager.h"

#include "game/ads/MediantAdsManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace bh {

void AdsManager::describe(ComponentType<AdsManager>& t) {
    t.field("ads", &AdsManager::ads)
        .op("RequestRewardAD", &AdsManager::RequestRewardAD)
        .op("ShowRewardAD", &AdsManager::ShowRewardAD)
        .op("RequestInterstitialAD", &AdsManager::RequestInterstitialAD)
        .op("ShowInterstitialAD", &AdsManager::ShowInterstitialAD);
}

// A manager already set by the scene is kept. If this object has none either, the pointer stays
// null and each operation reports it when called.
void AdsManager::onCreate() {
    if (!ads) ads = gameObject().getComponent<MediantAdsManager>();
}

MediantAdsManager* AdsManager::target(const char* operation) {
    if (!ads) runtime().log().write("AdsManager at " + gameObject().path() + ": no MediantAdsManager for " + operation);
    return ads;
}

void AdsManager::RequestRewardAD() {
    runtime().log().write("Load Rewareded ad");
    if (MediantAdsManager* m = target("RequestRewardAD")) m->LoadRewardedAd();
}

void AdsManager::ShowRewardAD() {
    if (MediantAdsManager* m = target("ShowRewardAD")) m->ShowRewardedAd();
}

void AdsManager::RequestInterstitialAD() {
    if (MediantAdsManager* m = target("RequestInterstitialAD")) m->LoadInterstitialAD();
}

void AdsManager::ShowInterstitialAD() {
    if (MediantAdsManager* m = target("ShowInterstitialAD")) m->ShowInterstitialAD();
}

}  // namespace bh
