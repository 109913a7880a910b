#pragma once
// The main menu's side of a completed rewarded ad: the earn-money reward. The menu's manager
// implements it, so the ad manager's `manager` field in a scene file points at that component
// like at any other.

#include "platform/core/Component.h"

namespace bh {

class MenuRewardReceiver : public Component {
public:
    virtual void FreeAdReward() = 0;
};

}  // namespace bh
