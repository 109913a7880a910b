#pragma once
// A level's side of a completed rewarded ad: the level controller pays out whatever the player
// watched the ad for (free fuel, a tow, the doubled reward). The ad manager's `gameManger` field
// in a level file points at that component like at any other, without the ads knowing the level.

#include "platform/core/Component.h"

namespace bh {

class LevelRewardReceiver : public Component {
public:
    virtual void AdRewards() = 0;
};

}  // namespace bh
