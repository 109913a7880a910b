#pragma once
// The result screen's double-reward button: clears the level controller's fuel and tow flags so
// that the rewarded ad it starts pays the doubled reward, not a fuel fill or a tow left pending
// by an earlier ad that was closed early.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AdsManager;
class GameManager;

class DoubleRewardOffer : public Component {
public:
    static void describe(ComponentType<DoubleRewardOffer>& t);

    GameManager* manager = nullptr;
    AdsManager* adManager = nullptr;

    void Offer();
};

}  // namespace bh
