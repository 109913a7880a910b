#pragma once
// The HUD's gear lever with its three places, R, N and D. A finger drags the knob and lets go
// near a place, or taps a place; MoveTo turns that place into the level controller's lever
// operations, in whatever order reaches it from the state they are in. The knob follows the
// truck's engaged gear every frame, so a shift made another way (keys, the autopilot) shows.

#include <optional>

#include "platform/ui/Selectable.h"

namespace bh {

template <class C>
class ComponentType;
class GameManager;
class RectTransform;

class GearLever : public Selectable {
public:
    static void describe(ComponentType<GearLever>& t);

    static constexpr int kReverse = -1;
    static constexpr int kNeutral = 0;
    static constexpr int kDrive = 1;

    GameManager* manager = nullptr;  // none: the object named "GameManager" when it starts
    RectTransform* knob = nullptr;   // the handle that moves along the lever; may be empty
    // The knob's anchored y at each place, in the lever's units.
    float reverseY = -110.0f;
    float neutralY = 0.0f;
    float driveY = 110.0f;

    // -1 R, 0 N, 1 D; other values are ignored.
    void MoveTo(int position);
    // The place the engaged gear stands for: -1, 0 or 1 (0 without a truck).
    int position() const;

    void onStart() override;
    void onUpdate() override;
    // A finger lost with the lever (hidden, disabled) selects nothing.
    void onDisable() override;

protected:
    void pressStarted(const PointerEvent& e) override;
    void dragged(const PointerEvent& e) override;
    void pressEnded(const PointerEvent& e) override;

private:
    float placeY(int place) const;
    // The place nearest to a knob height.
    int nearestPlace(float y) const;
    float knobYUnder(const PointerEvent& e) const;
    std::optional<float> dragY_;  // the knob's height while a finger holds it
};

}  // namespace bh
