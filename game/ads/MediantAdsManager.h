#pragma once
// The scene's link to the ad service: initialises it, keeps a banner at the top of the screen,
// loads and shows interstitials and rewarded ads, and sends the reward of a rewarded ad watched
// to the end to the scene's receiver: the level controller in a level, the menu or the garage
// (by `RewaredAdID`) in the menu. Failures are only logged; nothing is retried.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/services/AdInitializationListener.h"
#include "platform/services/AdLoadListener.h"
#include "platform/services/AdShowListener.h"
#include "platform/services/AdTypes.h"

namespace bh {

template <class C>
class ComponentType;
class AdService;
class GarageRewardReceiver;
class LevelRewardReceiver;
class MenuRewardReceiver;

class MediantAdsManager : public Component,
                          public AdInitializationListener,
                          public AdLoadListener,
                          public AdShowListener {
public:
    static void describe(ComponentType<MediantAdsManager>& t);

    static constexpr float kBannerDelay = 0.5f;  // s of game time between loading and showing the banner
    // Menu reward selector values; anything else pays the earn-money reward.
    static constexpr int kPaintReward = 1;
    static constexpr int kWheelReward = 2;
    static constexpr int kRimReward = 3;

    std::string ProjectID;  // empty: the game identifier from the settings
    std::string InterstitialAd{kInterstitialPlacement};
    std::string BannerAd{kBannerPlacement};
    std::string RewardedAd{kRewardedPlacement};
    bool GameMode = false;  // test mode at the ad service
    bool inGame = false;    // true in a level scene
    MenuRewardReceiver* manager = nullptr;   // menu scene
    GarageRewardReceiver* garage = nullptr;  // menu scene
    LevelRewardReceiver* gameManger = nullptr;  // level scenes
    int RewaredAdID = 0;

    void LoadRewardedAd();
    void LoadInterstitialAD();
    void ShowBannerAd();
    void ShowInterstitialAD();
    void ShowRewardedAd();

    void onCreate() override;

    void onInitializationComplete() override;
    void onInitializationFailed(AdInitializationError error, const std::string& message) override;
    void onAdLoaded(const std::string& placement) override;
    void onAdLoadFailed(const std::string& placement, AdLoadError error, const std::string& message) override;
    void onShowStart(const std::string& placement) override;
    void onShowClick(const std::string& placement) override;
    void onShowComplete(const std::string& placement, AdShowCompletion completion) override;
    void onShowFailed(const std::string& placement, AdShowError error, const std::string& message) override;

private:
    // The ad service of the runtime, or null (logged once) when the program runs without one.
    AdService* service();
    Routine bannerRoutine();
    void payReward();
    void payMenuReward();

    bool reportedNoService_ = false;
};

}  // namespace bh
