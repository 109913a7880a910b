/*
 * Derives the colours from one running clock: approaches take turns, one period each, and the
 * others show red.
 */
#include "platform/traffic/TrafficLight.h"

#include <algorithm>
#include <cmath>

namespace bh {

TrafficLight::TrafficLight(int approaches, float green, float yellow)
    : approaches_(std::max(1, approaches)),
      green_(green < 0.0f ? kDefaultGreen : green),
      yellow_(yellow < 0.0f ? kDefaultYellow : yellow) {}

TrafficLight::Colour TrafficLight::colour(int approach) const {
    const double cycle = period() * approaches_;
    const double t = std::fmod(time_, cycle);
    const int active = static_cast<int>(t / period());
    if (approach != active) return Colour::Red;
    // With two approaches and the default times a period is 17 s: at 30 s approach 1 is active, 13
    // s in, and shows yellow.
    const double in = t - active * period();
    if (in < green_) return Colour::Green;
    if (in < green_ + yellow_) return Colour::Yellow;
    return Colour::Red;
}

long TrafficLight::phaseSerial() const { return static_cast<long>(time_ / period()); }

}  // namespace bh
