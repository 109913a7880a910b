/*
 * Computes a car's acceleration from its speed and the gap ahead: a free-road pull toward the
 * desired speed, less a braking term that grows with the square of desired gap over actual gap.
 */
#include "platform/traffic/Idm.h"

#include <algorithm>
#include <cmath>

namespace bh {

float Idm::freeAcceleration(float v, float v0) const {
    if (v0 <= 0.0f) return -maxDecel;
    return maxAcceleration * (1.0f - std::pow(std::max(0.0f, v) / v0, exponent));
}

float Idm::acceleration(float v, float v0, float gap, float closing) const {
    const float free = freeAcceleration(v, v0);
    if (!std::isfinite(gap)) return std::max(-maxDecel, free);
    const float desired =
        minimumGap + std::max(0.0f, v * timeHeadway + v * closing / (2.0f * std::sqrt(maxAcceleration * comfortableDecel)));
    // Keeps the division finite when cars touch or overlap; the clamp below then limits the
    // braking.
    const float g = std::max(gap, 0.05f);
    const float a = free - maxAcceleration * (desired / g) * (desired / g);
    return std::max(-maxDecel, a);
}

float Idm::equilibriumGap(float v, float v0) const {
    const float r = 1.0f - std::pow(v / v0, exponent);
    return r > 0.0f ? (minimumGap + v * timeHeadway) / std::sqrt(r) : INFINITY;
}

}  // namespace bh
