#pragma once
// A fan that spins up when switched on and runs down when switched off: each frame its speed
// closes the fraction clamp(frame time * 0.5, 0, 1) of the gap to MaxSpeed (on) or 0 (off), and
// it turns the negative way about its own z axis. Once run down to 0 it stands still.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class DeskFan : public Component {
public:
    static void describe(ComponentType<DeskFan>& t);

    float speed = 0.0f;  // degrees/s now
    int MaxSpeed = 400;  // degrees/s when fully spun up
    bool isOn = false;

    void FanToggle(bool on) { isOn = on; }
    void onUpdate() override;
};

}  // namespace bh
