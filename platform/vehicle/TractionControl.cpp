/*
 * Caps drive both ways: at the default slipLimit, 1000 N of grip allows 950.
 */
#include "platform/vehicle/TractionControl.h"

#include <algorithm>

namespace bh {

void TractionControl::adjustWheel(WheelForces& wheel) const {
    const float most = wheel.grip * slipLimit;
    wheel.drive = std::clamp(wheel.drive, -most, most);
}

}  // namespace bh
