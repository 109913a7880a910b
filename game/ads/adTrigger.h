#pragma once
// An ad area on the road: the first time the truck drives in, a countdown "Ad coming in 3/2/1"
// announces an interstitial, which then shows; a fresh one is loaded 5 s later. The waits run on
// real time, so pausing does not hold the ad back. Once per level.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bh {

template <class C>
class ComponentType;
class AdsManager;
class LevelRewardReceiver;
class Text;

class adTrigger : public Component {
public:
    static void describe(ComponentType<adTrigger>& t);

    static constexpr const char* kPlayerTag = "Player";
    static constexpr int kCountdownFrom = 3;
    static constexpr float kReloadDelay = 5.0f;  // s of real time after the show

    Text* adText = nullptr;     // the countdown; hidden except while it counts
    bool isTriggered = false;
    AdsManager* ads = nullptr;  // found at start by the object name "AdsManager"
    LevelRewardReceiver* manager = nullptr;  // found at start by the object name "GameManager"

    void onStart() override;
    void onTriggerEnter(const Contact& contact) override;

private:
    Routine countdown();
};

}  // namespace bh
