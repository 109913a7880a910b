/*
 * Takes the allowed speed as the lowest of several limits: limitAt samples grade and curvature
 * along the path, then goes through the speed points, and turns each limit ahead into one for here
 * through approach.
 */
#include "game/autopilot/SpeedPlan.h"

#include <algorithm>
#include <cmath>

#include "game/autopilot/LanePath.h"

namespace bh {

float SpeedPlan::approach(float target, float metres) const {
    // From v² = target² + 2 · braking · metres: a stop 60 m ahead at 1.2 m/s² allows 12 m/s here.
    return std::sqrt(target * target + 2.0f * braking * std::max(metres, 0.0f));
}

float SpeedPlan::cruiseOn(float grade) const {
    if (grade >= -0.02f) return cruise;
    // By default a 5% descent keeps 1 - 4 × 0.05 = 0.8 of cruise, 12.8 m/s.
    return cruise * std::max(slowestDescent, 1.0f - descentSlowing * -grade);
}

float SpeedPlan::limitAt(const LanePath& path, float distance) const {
    float limit = cruise;
    constexpr float kStep = 4.0f;
    constexpr float kGradeSpan = 8.0f;  // m over which a grade is measured
    for (float s = 0.0f; s <= horizon; s += kStep) {
        const float rise = path.point(distance + s + kGradeSpan).y - path.point(distance + s).y;
        limit = std::min(limit, approach(cruiseOn(rise / kGradeSpan), s));
        const float k = path.curvature(distance + s);
        if (k < 1e-5f) continue;
        // The sideways pull is v²k, so at 1.6 m/s² a 40 m radius (k = 0.025) allows 8 m/s.
        const float bend = std::max(crawl, std::sqrt(sidePull / k));
        limit = std::min(limit, approach(bend, s));
    }
    for (const Point& p : points_) {
        const bool zone = p.until >= p.at;
        if (zone && distance >= p.at && distance <= p.until) limit = std::min(limit, p.speed);
        else if (p.at >= distance) limit = std::min(limit, approach(p.speed, p.at - distance));
        // A stop just overrun still holds: the truck stands where it came to rest.
        else if (!zone && p.speed == 0.0f && distance - p.at < kOverrun) limit = 0.0f;
    }
    return std::max(limit, 0.0f);
}

}  // namespace bh
