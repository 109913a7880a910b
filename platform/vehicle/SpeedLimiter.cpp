/*
 * Fades throttle linearly: with a 90 km/h limit, 88.5 passes half, 90 none.
 */
#include "platform/vehicle/SpeedLimiter.h"

#include <algorithm>

namespace bh {

float SpeedLimiter::limitThrottle(float throttle, float speed) const {
    const float kmh = speed * 3.6f;
    return throttle * std::clamp((maxSpeedKmh - kmh) / 3.0f, 0.0f, 1.0f);
}

}  // namespace bh
