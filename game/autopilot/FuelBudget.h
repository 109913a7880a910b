#pragma once
// How much fuel the rest of the road will take, from what the truck has burnt per metre so
// far. Fills do not count as burning; until the truck has gone far enough to tell, a cautious
// guess stands in. The answer carries a margin and the HUD's low-fuel reserve on top, so the
// truck never arrives on the warning light.

namespace bh {

class FuelBudget {
public:
    static constexpr float kGuessPerMetre = 0.002f;  // l/m before the truck has shown its own
    static constexpr float kMinMetres = 200.0f;      // m driven before the own figure counts
    static constexpr float kMargin = 1.5f;
    static constexpr float kReserve = 15.0f;         // l: the low-fuel warning line

    // One frame: the tank now and the metres the truck moved since the last frame.
    void update(float litres, float metres);

    float metres() const { return metres_; }
    float burnt() const { return burnt_; }
    float perMetre() const;
    // Litres the tank should hold to cover `metres` more.
    float needFor(float metres) const;

private:
    float metres_ = 0.0f;
    float burnt_ = 0.0f;
    float last_ = -1.0f;
};

}  // namespace bh
