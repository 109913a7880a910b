#pragma once
// The garage's side of a completed rewarded ad: the free customization the ad manager's
// `RewaredAdID` selects. The garage implements it, so the ad manager's `garage` field in a
// scene file points at that component like at any other.

#include "platform/core/Component.h"

namespace bh {

class GarageRewardReceiver : public Component {
public:
    virtual void BuyPaintFree() = 0;
    virtual void BuyWheelFree() = 0;
    virtual void BuyRimFree() = 0;
};

}  // namespace bh
