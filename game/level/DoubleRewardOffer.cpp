#include "game/level/DoubleRewardOffer.h"

#include "game/ads/AdsManager.h"
#include "game/level/GameManager.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void DoubleRewardOffer::describe(ComponentType<DoubleRewardOffer>& t) {
    t.field("manager", &DoubleRewardOffer::manager).required().field("adManager", &DoubleRewardOffer::adManager).required().op("Offer", &DoubleRewardOffer::Offer);
}

void DoubleRewardOffer::Offer() {
    // With neither flag set, the level controller's reward dispatch doubles the reward.
    if (manager) {
        manager->isFuelReward = false;
        manager->isFreeTow = false;
    }
    adManager->ShowRewardAD();
}

}  // namespace bh
