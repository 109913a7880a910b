#include "game/autopilot/FuelBudget.h"

#include <algorithm>

namespace bh {

void FuelBudget::update(float litres, float metres) {
    metres_ += std::max(metres, 0.0f);
    // A fill raises the level: only what goes down was burnt.
    if (last_ >= 0.0f && litres < last_) burnt_ += last_ - litres;
    last_ = litres;
}

float FuelBudget::perMetre() const {
    if (metres_ < kMinMetres) return std::max(kGuessPerMetre, metres_ > 0.0f ? burnt_ / metres_ : 0.0f);
    return burnt_ / metres_;
}

float FuelBudget::needFor(float metres) const { return perMetre() * std::max(metres, 0.0f) * kMargin + kReserve; }

}  // namespace bh
