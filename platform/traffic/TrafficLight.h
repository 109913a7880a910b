#pragma once
// The lights of one junction: its approaches get green one after the other, each for the green
// time, then yellow, then a short all-red while the junction clears.

namespace bh {

class TrafficLight {
public:
    enum class Colour { Green, Yellow, Red };
    // What the light times of −1 select.
    static constexpr float kDefaultGreen = 12.0f;   // s
    static constexpr float kDefaultYellow = 3.0f;   // s
    static constexpr float kAllRed = 2.0f;          // s

    TrafficLight() = default;
    TrafficLight(int approaches, float green, float yellow);

    void advance(float dt) { time_ += dt; }
    Colour colour(int approach) const;
    // Counts the cycles of one approach's yellow: a car decides once per yellow whether to stop.
    long phaseSerial() const;
    float green() const { return green_; }
    float yellow() const { return yellow_; }

private:
    float period() const { return green_ + yellow_ + kAllRed; }
    int approaches_ = 1;
    float green_ = kDefaultGreen, yellow_ = kDefaultYellow;
    double time_ = 0.0;
};

}  // namespace bh
