#pragma once
// The level's HUD controller, on the object named "UIManager": the timed start and destination
// messages, the tutorial prompt, the hazard indicator, the engine button's tint, the out-of-fuel
// panel, the side mirrors, and the result screen that counts the reward, the parking bonus and
// the total up one after the other. Every wait is real time, so the pause menu does not hold it.

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace bh {

template <class C>
class ComponentType;
class AdsManager;
class DashboardLight;
class SFXManager;
class Text;

class UIManager : public Component {
public:
    static void describe(ComponentType<UIManager>& t);

    static constexpr float kScaleSeconds = 0.25f;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kCountGap = 0.55f;  // from the start of one count to the next

    GameObject* EngineOnOffButton = nullptr;  // its Image is tinted
    GameObject* StartText = nullptr;
    GameObject* DestinationText = nullptr;
    GameObject* doubleRewardBtn = nullptr;
    GameObject* ContinueBtn = nullptr;
    SFXManager* sfx = nullptr;
    AdsManager* adManager = nullptr;
    DashboardLight* HazardLights = nullptr;
    bool isRunning = false;
    Text* reward = nullptr;
    Text* bonus = nullptr;
    Text* totalText = nullptr;
    GameObject* oofPanel = nullptr;
    std::vector<Color> ignitionBtn;         // 0 engine off, 1 engine running
    std::vector<GameObject*> sideCameras;   // the five mirror views
    bool isSideMirrorActive = true;
    int total = 0;
    bool isTutorial = false;
    GameObject* DirArrow = nullptr;

    void OnDestinationText();
    void RunHazardGUILights();
    void LevelCompleted(int r, int b);
    void DoubleReward();
    void showAd();
    void StartEngine();
    void StopEngine();
    void ShowOof();
    void SideMirrorsToggle();
    void showTutorial();

    // The counters as the result screen shows them: dollars to the nearest whole number, no grouping ("$1250").
    static std::string amountText(float value);
    float rewardCount() const { return rewardCount_; }
    float bonusCount() const { return bonusCount_; }
    float totalCount() const { return totalCount_; }

    void onStart() override;

private:
    Routine startMessage();
    Routine destinationMessage();
    Routine tutorialPrompt();
    Routine resultScreen(int r, int b);
    void scaleTo(GameObject* o, float s);
    // Counts `counter` from 0 up to `to`, writing it into `label` on every update.
    TweenHandle count(float& counter, Text* label, float to);
    void tintEngineButton(std::size_t slot);

    float rewardCount_ = 0.0f;
    float bonusCount_ = 0.0f;
    float totalCount_ = 0.0f;
    TweenHandle totalTween_;
    RoutineHandle result_;
    RoutineHandle destination_;
    RoutineHandle tutorial_;
    bool doubled_ = false;  // the doubled reward has been paid
};

}  // namespace bh
