#pragma once
// A control that does something for as long as a finger holds it (a pedal, a steer button): held
// from the press of a finger until the last finger on it comes up, whether or not that finger
// is still over it. It writes its state into the DrivingControls when the state changes, and
// lets go when it is disabled, hidden or made non-interactable.

#include "platform/ui/Selectable.h"

namespace bh {

struct DrivingControls;

class HoldControl : public Selectable {
public:
    bool isHeld() const { return isPressed() && isActiveAndEnabled() && isInteractable(); }

    void onUpdate() override;
    void onDisable() override;

protected:
    // Sets this control's channel.
    virtual void publish(DrivingControls& controls, bool held) = 0;
    void pressStarted(const PointerEvent&) override { sync(); }
    void pressEnded(const PointerEvent&) override { sync(); }

private:
    void sync();
    bool published_ = false;
};

}  // namespace bh
