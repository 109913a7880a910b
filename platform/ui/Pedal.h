#pragma once
// A throttle or brake pedal on the screen: 1 while a finger holds it, 0 otherwise.

#include "platform/ui/HoldControl.h"

namespace bh {

template <class C>
class ComponentType;

enum class PedalKind { Throttle, Brake };

class Pedal : public HoldControl {
public:
    static void describe(ComponentType<Pedal>& t);

    PedalKind kind() const { return kind_; }
    void setKind(PedalKind kind) { kind_ = kind; }
    float value() const { return isHeld() ? 1.0f : 0.0f; }

protected:
    void publish(DrivingControls& controls, bool held) override;

private:
    PedalKind kind_ = PedalKind::Throttle;
};

}  // namespace bh
