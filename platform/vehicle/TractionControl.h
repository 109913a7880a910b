#pragma once
// Traction control: cuts the drive force of a wheel to what its tyre can take, so the driven
// wheels never spin.

#include "platform/vehicle/VehicleAssist.h"

namespace bh {

template <class C>
class ComponentType;

class TractionControl final : public VehicleAssist {
public:
    float slipLimit = 0.95f;  // share of the tyre's grip the drive may use
    void adjustWheel(WheelForces& wheel) const override;
    static void describe(ComponentType<TractionControl>& type);
};

}  // namespace bh
