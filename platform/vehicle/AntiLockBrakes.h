#pragma once
// Anti-lock brakes: keeps each wheel's brake force just under what its tyre can take, so the
// wheels never lock and keep their sideways grip.

#include "platform/vehicle/VehicleAssist.h"

namespace bh {

template <class C>
class ComponentType;

class AntiLockBrakes final : public VehicleAssist {
public:
    float slipLimit = 0.95f;  // share of the tyre's grip the brakes may use
    void adjustWheel(WheelForces& wheel) const override;
    static void describe(ComponentType<AntiLockBrakes>& type);
};

}  // namespace bh
