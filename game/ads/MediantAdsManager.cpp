/*
 * At creation this component fills in its settings, finds the level's reward receiver, registers
 * itself with the ad service as listener and requests its first ads. After that, requests go out
 * through service() and results come back as listener callbacks. Among those callbacks only
 * onShowComplete affects the game: it hands a finished rewarded ad to payReward, which branches on
 * inGame, and then requests the next one. In the menu RewaredAdID has to be set before the ad
 * completes, because payMenuReward reads it at that moment and then clears it.
 */
#include "game/ads/MediantAdsManager.h"

#include "game/ads/GarageRewardReceiver.h"
#include "game/ads/MenuRewardReceiver.h"
#include "game/ads/LevelRewardReceiver.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/services/AdService.h"
#include "platform/services/Settings.h"

namespace bh {

void MediantAdsManager::describe(ComponentType<MediantAdsManager>& t) {
    t.field("ProjectID", &MediantAdsManager::ProjectID)
        .field("InterstitialAd", &MediantAdsManager::InterstitialAd)
        .field("BannerAd", &MediantAdsManager::BannerAd)
        .field("RewardedAd", &MediantAdsManager::RewardedAd)
        .field("GameMode", &MediantAdsManager::GameMode)
        .field("inGame", &MediantAdsManager::inGame)
        .field("manager", &MediantAdsManager::manager)
        .field("garage", &MediantAdsManager::garage)
        .field("gameManger", &MediantAdsManager::gameManger)
        .field("RewaredAdID", &MediantAdsManager::RewaredAdID)
        .op("LoadRewardedAd", &MediantAdsManager::LoadRewardedAd)
        .op("LoadInterstitialAD", &MediantAdsManager::LoadInterstitialAD)
        .op("ShowBannerAd", &MediantAdsManager::ShowBannerAd)
        .op("ShowInterstitialAD", &MediantAdsManager::ShowInterstitialAD)
        .op("ShowRewardedAd", &MediantAdsManager::ShowRewardedAd);
}

// Looks the service up on each call instead of caching it. Callers test the result for null, so
// without a service each ad operation does nothing, and the flag keeps those repeated calls from
// filling the log.
AdService* MediantAdsManager::service() {
    AdService* ads = runtime().services().find<AdService>();
    if (!ads && !reportedNoService_) {
        reportedNoService_ = true;
        runtime().log().write("MediantAdsManager at " + gameObject().path() + ": no ad service, so no ads are shown");
    }
    return ads;
}

void MediantAdsManager::onCreate() {
    // The game identifier and test mode are settings of the build; a scene may pin its own.
    if (ProjectID.empty()) {
        // An empty ProjectID takes both values from the settings, overwriting the scene's
        // GameMode; a scene that pins its own identifier keeps its own GameMode too.
        if (const Settings* settings = runtime().services().find<Settings>()) {
            ProjectID = settings->adGameId;
            GameMode = settings->adTestMode;
        }
    }
    // A receiver already set by the scene file is kept; the lookup by object name is only the
    // fallback.
    if (inGame && !gameManger) {
        if (GameObject* o = scene().find("GameManager")) gameManger = o->getComponent<LevelRewardReceiver>();
        if (!gameManger)
            runtime().log().write("MediantAdsManager at " + gameObject().path() +
                                  ": inGame is set but there is no GameManager, so level rewards go nowhere");
    }

    AdService* ads = service();
    if (!ads) return;
    // Passing this makes the object the initialization listener. The loads below are requested
    // straight away, without waiting for onInitializationComplete.
    ads->initialize(ProjectID, GameMode, this);
    ads->setBannerPosition(BannerPosition::TopCenter);
    startRoutine(bannerRoutine());
    LoadRewardedAd();
    LoadInterstitialAD();
}

Routine MediantAdsManager::bannerRoutine() {
    if (AdService* ads = service()) ads->load(BannerAd, this);
    co_await wait(kBannerDelay);
    // Shown whether or not the load has finished: the service shows it once it is there.
    ShowBannerAd();
}

void MediantAdsManager::LoadRewardedAd() {
    if (AdService* ads = service()) ads->load(RewardedAd, this);
}

void MediantAdsManager::LoadInterstitialAD() {
    if (AdService* ads = service()) ads->load(InterstitialAd, this);
}

void MediantAdsManager::ShowBannerAd() {
    if (AdService* ads = service()) ads->showBanner(BannerAd);
}

void MediantAdsManager::ShowInterstitialAD() {
    // Completion of an interstitial also arrives in onShowComplete, where the placement test drops
    // it. No further interstitial is loaded here, so whoever shows one calls LoadInterstitialAD
    // for the next.
    if (AdService* ads = service()) ads->show(InterstitialAd, this);
}

void MediantAdsManager::ShowRewardedAd() {
    if (AdService* ads = service()) ads->show(RewardedAd, this);
}

// --- notifications ----------------------------------------------------------------------------

void MediantAdsManager::onInitializationComplete() { runtime().log().write("Mediant Ads initialization complete."); }

void MediantAdsManager::onInitializationFailed(AdInitializationError error, const std::string& message) {
    runtime().log().write("Mediant Ads Initialization Failed: " + std::string(name(error)) + " - " + message);
}

void MediantAdsManager::onAdLoaded(const std::string&) {}

void MediantAdsManager::onAdLoadFailed(const std::string& placement, AdLoadError error, const std::string& message) {
    runtime().log().write("Error loading Ad Unit " + placement + ": " + std::string(name(error)) + " - " + message);
}

void MediantAdsManager::onShowStart(const std::string&) {}

void MediantAdsManager::onShowClick(const std::string&) {}

void MediantAdsManager::onShowComplete(const std::string& placement, AdShowCompletion completion) {
    // Only a rewarded ad watched to the end pays; interstitials and skipped ads never do.
    if (placement != RewardedAd || completion != AdShowCompletion::Completed) return;
    runtime().log().write("Mediant Ads Rewarded Ad Completed");
    payReward();
    LoadRewardedAd();
}

void MediantAdsManager::onShowFailed(const std::string& placement, AdShowError error, const std::string& message) {
    runtime().log().write("Error showing Ad Unit " + placement + ": " + std::string(name(error)) + " - " + message);
}

// In a level RewaredAdID is ignored: AdRewards takes no argument, so the receiver itself must know
// what the ad was watched for.
void MediantAdsManager::payReward() {
    if (!inGame) {
        payMenuReward();
        return;
    }
    if (gameManger) gameManger->AdRewards();
    else runtime().log().write("MediantAdsManager at " + gameObject().path() + ": no gameManger to reward");
}

void MediantAdsManager::payMenuReward() {
    const int id = RewaredAdID;
    // Ids 1 to 3 need the garage and any other value needs the manager, so the first two branches
    // rule out a null receiver before the calls below. With id 2 and a garage, BuyWheelFree runs;
    // with id 2 and no garage, the loss is logged and no money is paid instead, even if manager is
    // set. Id 0 goes to FreeAdReward.
    const bool customization = id == kPaintReward || id == kWheelReward || id == kRimReward;
    if (customization && !garage) {
        runtime().log().write("MediantAdsManager at " + gameObject().path() + ": no garage to pay reward " +
                              std::to_string(id) + " to");
    } else if (!customization && !manager) {
        runtime().log().write("MediantAdsManager at " + gameObject().path() + ": no manager to pay the money reward to");
    } else if (id == kPaintReward) {
        garage->BuyPaintFree();
    } else if (id == kWheelReward) {
        garage->BuyWheelFree();
    } else if (id == kRimReward) {
        garage->BuyRimFree();
    } else {
        manager->FreeAdReward();
    }
    // Cleared on every path, including the logged ones, so a selection serves one ad: after a
    // paint reward, the next ad pays money unless an id is set again.
    RewaredAdID = 0;
}

}  // namespace bh
