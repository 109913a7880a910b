#pragma once
// The floating "- $N" badge shown after a charge (fuel, toll): each time its object is shown it
// starts low and opaque, rises and fades, and hides itself again. It runs on real time, so a
// charge made while the game is paused still clears away.

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace bh {

template <class C>
class ComponentType;

class MoneyDeductBadge : public Component {
public:
    static void describe(ComponentType<MoneyDeductBadge>& t);

    float startY = 200.0f;   // anchored y when it appears
    float endY = 350.0f;     // anchored y it rises to
    float riseTime = 1.8f;   // s of the rise and the fade
    float showTime = 1.5f;   // s of real time until it hides itself

    void onEnable() override;
    void onDisable() override;

private:
    Routine play();
    void setAlpha(float alpha);
    TweenHandle rise_, fade_;
};

}  // namespace bh
