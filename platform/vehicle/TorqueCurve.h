#pragma once
// A diesel's full-load torque against engine speed, made from the two numbers a truck is sold
// with: its power and its peak torque. Flat peak torque through the mid range, then constant
// power, then the governor cutting torque off above the rated speed.

namespace bh {

class TorqueCurve {
public:
    TorqueCurve() = default;
    // horsepower (mechanical, 745.7 W), newton metres, rpm
    TorqueCurve(float powerHp, float peakTorqueNm, float idleRpm, float maxRpm);

    // Newton metres at full throttle.
    float torqueAt(float rpm) const;
    float powerWatts() const { return powerW_; }
    float peakTorque() const { return peakTorque_; }
    float idleRpm() const { return idleRpm_; }
    float maxRpm() const { return maxRpm_; }
    // Where the full-load torque stops being flat (the power curve takes over).
    float peakPowerStartRpm() const;

private:
    float powerW_ = 149000.0f;
    float peakTorque_ = 1100.0f;
    float idleRpm_ = 650.0f;
    float maxRpm_ = 2200.0f;
};

}  // namespace bh
