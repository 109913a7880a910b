#pragma once
// The gearbox: reverse gears are negative (-1 the first), neutral 0, forward gears by number.
// Shifting into a given gear happens at once; the automatic mode shifts within the forward gears
// by engine speed, with a short break in drive at each shift.

#include <vector>

namespace bh {

class Transmission {
public:
    Transmission();
    // Forward and reverse ratios (positive numbers, first gear first) and the axle ratio.
    Transmission(std::vector<float> forward, std::vector<float> reverse, float finalDrive);

    int gear() const { return gear_; }
    int forwardGears() const { return static_cast<int>(forward_.size()); }
    int reverseGears() const { return static_cast<int>(reverse_.size()); }
    // Clamps to the gears that exist; true when the gear changed.
    bool shiftTo(int gear);
    // Engine turns per wheel turn in the current gear: negative in reverse, 0 in neutral.
    float ratio() const;
    float finalDrive() const { return finalDrive_; }
    float ratioOf(int gear) const;

    bool automatic() const { return automatic_; }
    void setAutomatic(bool on) { automatic_ = on; }
    // Automatic shifting (seconds, rpm, 0..1); true when it shifted.
    bool updateAutomatic(float dt, float engineRpm, float throttle, float idleRpm, float maxRpm);
    // The break in drive after a shift, in seconds left.
    bool shifting() const { return shiftTimer_ > 0.0f; }

private:
    std::vector<float> forward_;
    std::vector<float> reverse_;
    float finalDrive_ = 3.9f;
    int gear_ = 0;
    bool automatic_ = true;
    float shiftTimer_ = 0.0f;
    float sinceShift_ = 10.0f;
};

}  // namespace bh
