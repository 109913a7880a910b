#pragma once
// Animates an interface element each time it is shown, by the flags the scene sets (several may
// be on): a link button drops in and pulses, a panel slides up from -200, shine stripes sweep
// across, the mode cards rise one after another, the "- $N" badge floats up, fades and hides
// itself, and a pop of the scale. Hiding puts the elements back where the next showing starts.

#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class UIAnimation : public Component {
public:
    static void describe(ComponentType<UIAnimation>& t);

    bool linkAnim = false;
    bool UIShine = false;
    bool UIShine2 = false;
    bool uiPop = false;
    bool uiSlide = false;
    bool MoneyDeduct = false;
    float ShineTime = 5.0f;   // s of the first wait and of the pause between sweeps
    float uiPopDelay = 0.5f;  // s of the pop
    bool ModeSelector = false;
    std::vector<GameObject*> modeCards;  // the four mode cards, in order
    TweenHandle linkLoops;               // the running pulse of a link button

    void onEnable() override;
    void onDisable() override;

private:
    Routine MoneydeductAnim();
    void shine(float firstWait, float sweep);
    void setBadgeAlpha(float alpha);
};

}  // namespace bh
