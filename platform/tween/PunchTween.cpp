/*
 * Adds a fading sine wave along a fixed vector to a start value read once the delay is over.
 */
#include "platform/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bh {

PunchTween::PunchTween(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, const glm::vec3& amount,
                       float duration, int vibrations, float elasticity)
    : Tween(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      amount_(amount),
      vibrations_(std::max(vibrations, 1)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchTween::begin() {
    if (get_) start_ = get_();
}

void PunchTween::render(const TweenPoint& point) {
    if (!set_) return;
    // Eased progress can overshoot, and past 1 the decay would turn negative.
    const float p = std::clamp(point.progress, 0.0f, 1.0f);
    // Both ends are the start itself, not start + a rounding error of the wave.
    if (p == 0.0f || p == 1.0f) {
        set_(start_);
        return;
    }
    const double wave = std::sin(2.0 * std::numbers::pi * vibrations_ * static_cast<double>(p));
    // With one vibration, p = 0.25 gives start + 0.75 * amount, and p = 0.75 gives start - 0.25 *
    // elasticity * amount.
    const double swing = wave >= 0.0 ? wave : wave * static_cast<double>(elasticity_);
    const float decay = 1.0f - p;
    set_(start_ + amount_ * (decay * static_cast<float>(swing)));
}

}  // namespace bh
