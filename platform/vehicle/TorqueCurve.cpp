#include "platform/vehicle/TorqueCurve.h"

#include <algorithm>
#include <numbers>

namespace bh {

namespace {
constexpr float kWattsPerHp = 745.7f;
constexpr float kRpmToRadPerSec = 2.0f * std::numbers::pi_v<float> / 60.0f;
// The governor takes torque from full to none over this many rpm above the rated speed.
constexpr float kGovernorBand = 200.0f;
}  // namespace

TorqueCurve::TorqueCurve(float powerHp, float peakTorqueNm, float idleRpm, float maxRpm)
    : powerW_(powerHp * kWattsPerHp), peakTorque_(peakTorqueNm), idleRpm_(idleRpm), maxRpm_(maxRpm) {}

float TorqueCurve::peakPowerStartRpm() const { return powerW_ / peakTorque_ / kRpmToRadPerSec; }

float TorqueCurve::torqueAt(float rpm) const {
    if (rpm <= 0.0f) return 0.0f;
    // Turbo lag: from 60 % at idle up to the full peak 350 rpm above it.
    const float boost = std::clamp(0.6f + 0.4f * (rpm - idleRpm_) / 350.0f, 0.6f, 1.0f);
    float t = peakTorque_ * boost;
    // Constant power once the peak torque would exceed it.
    t = std::min(t, powerW_ / (std::max(rpm, 1.0f) * kRpmToRadPerSec));
    if (rpm > maxRpm_) t *= std::clamp(1.0f - (rpm - maxRpm_) / kGovernorBand, 0.0f, 1.0f);
    return t;
}

}  // namespace bh
