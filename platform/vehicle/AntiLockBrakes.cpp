/*
 * Caps brake force at slipLimit of the grip: 1200 against grip 1000 becomes 950.
 */
#include "platform/vehicle/AntiLockBrakes.h"

#include <algorithm>

namespace bh {

void AntiLockBrakes::adjustWheel(WheelForces& wheel) const {
    wheel.brake = std::min(wheel.brake, wheel.grip * slipLimit);
}

}  // namespace bh
