#pragma once
// The menu scene's controller: keeps the money display current, writes the menu's first-run
// defaults, shows an interstitial on every second arrival, slides between the main view and the
// garage views, opens the side panels, starts levels behind the loading screen and pays the
// menu's two money rewards. The garage charges its purchases through updateMoneyCount.

#include <string>

#include "game/ads/MenuRewardReceiver.h"
#include "platform/core/Routine.h"

namespace bh {

template <class C>
class ComponentType;
class AdsManager;
class Button;
class RectTransform;
class Text;
class UISound;

class MenuManager : public MenuRewardReceiver {
public:
    static void describe(ComponentType<MenuManager>& t);

    // Where the slides go, in the interface's reference units; durations in seconds.
    static constexpr float kBarDownY = -200.0f;
    static constexpr float kBarUpY = 50.0f;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kViewWait = 0.25f;     // real time between a view's two steps
    static constexpr float kTrailerWait = 0.4f;   // the same for the trailer view (it wipes)
    static constexpr float kSelectorInY = 100.0f;
    static constexpr float kSelectorOutY = -200.0f;
    static constexpr float kInfoInX = -300.0f;
    static constexpr float kInfoOutX = 400.0f;
    static constexpr float kTunePanelInX = 42.0f;
    static constexpr float kTunePanelOutX = -300.0f;
    static constexpr float kTuneSelectorInY = 105.0f;
    static constexpr float kTuneSelectorOutY = -320.0f;
    static constexpr float kWheelPanelInX = 0.0f;
    static constexpr float kWheelPanelOutX = 350.0f;
    static constexpr float kWheelPanelGoneX = 2500.0f;
    static constexpr float kWipeInX = 250.0f;
    static constexpr float kWipeInSeconds = 0.4f;
    static constexpr float kWipeHold = 0.6f;
    static constexpr float kWipeOutX = -3000.0f;
    static constexpr float kWipeOutSeconds = 0.2f;
    static constexpr float kInterstitialWait = 5.0f;  // game time after arriving
    static constexpr float kRewardDelay = 3.0f;       // real time before a delayed reward pays
    static constexpr int kAdReward = 2500;
    static constexpr int kAlternativeLevel = 22;      // the other scene of LoadLevelRandom

    // Scene references.
    GameObject* SettingPanel = nullptr;
    GameObject* JobPanel = nullptr;
    RectTransform* LowerPanel = nullptr;
    RectTransform* GarageBtn = nullptr;
    RectTransform* trailerBtn = nullptr;
    RectTransform* CustomizeBtn = nullptr;
    RectTransform* StartBtn = nullptr;
    GameObject* EarnMoney = nullptr;
    GameObject* EarnMoneyPanel = nullptr;
    GameObject* EarnMoneyPanel2 = nullptr;
    Button* EarnMoneybtn = nullptr;
    GameObject* CreditsPanel = nullptr;
    GameObject* FreeRoamPanel = nullptr;
    RectTransform* TransitionPanel = nullptr;
    GameObject* Garage = nullptr;
    RectTransform* TruckSelector = nullptr;
    RectTransform* TruckInfo = nullptr;
    GameObject* TruckCamera = nullptr;
    GameObject* Trailer = nullptr;
    RectTransform* TrailerSelector = nullptr;
    RectTransform* TrailerInfo = nullptr;
    GameObject* TrailerCamera = nullptr;
    GameObject* Customize = nullptr;
    RectTransform* TunePanel = nullptr;
    RectTransform* TuneSelector = nullptr;
    RectTransform* WheelTunePanel = nullptr;
    Text* playerMoney = nullptr;
    GameObject* LoadingScreen = nullptr;  // carries the LoadingScreenBarSystem
    UISound* sound = nullptr;
    AdsManager* ads = nullptr;  // empty: the one on the object named "AdsManager"

    // The menu's copy of "PlayerMoney", reloaded every frame.
    int currMoney = 0;

    void OpenSettings(bool isOpened);
    void ShowJobsPanel(bool isOpened);
    void ShowEarnMoney(bool isOpened);
    void ShowEarnMoneyPanel(bool isOpened);
    void OpenFreeRoamPanel();
    void OpenCreditsPanel();
    void OpenPrivacyPolicy();
    void ShowGarage(bool open);
    void showTrailer(bool open);
    void ShowCustomize(bool open);
    void ShowWheelsCustomize(bool open);
    void RandomBanner();
    void LoadLevel(int level);
    void LoadLevelRandom(int level1);
    void updateMoneyCount(int moneyUtilized);
    void FreeAdReward() override;
    void FreeRewardEarned(int amount);
    void showInterstitial();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // "$" followed by the amount.
    static std::string moneyText(int amount);

private:
    Routine garageSequence(bool open);
    Routine trailerSequence(bool open);
    Routine customizeSequence(bool open);
    Routine wipe();
    Routine interstitialWait();
    Routine AddReward(int amount);

    void barTo(float y);
    void moveX(RectTransform* rect, float x);
    void moveY(RectTransform* rect, float y);
    void refreshMoney();
    void pay(int amount);
    void startLoading(int scene);
};

}  // namespace bh
