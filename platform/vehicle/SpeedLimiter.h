#pragma once
// Speed limiter: takes the throttle back over the last 3 km/h below the limit.

#include "platform/vehicle/VehicleAssist.h"

namespace bh {

template <class C>
class ComponentType;

class SpeedLimiter final : public VehicleAssist {
public:
    float maxSpeedKmh = 90.0f;
    float limitThrottle(float throttle, float speed) const override;
    static void describe(ComponentType<SpeedLimiter>& type);
};

}  // namespace bh
