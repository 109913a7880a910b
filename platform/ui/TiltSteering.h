#pragma once
// Steering by tilting the device: each frame it reads the input's tilt (or the pretend tilt of
// the steering keys on a desktop), scales it by its sensitivity and writes it to the
// DrivingControls' tilt channel. Disabled, it writes 0.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class TiltSteering : public Component {
public:
    static void describe(ComponentType<TiltSteering>& t);

    float sensitivity() const { return sensitivity_; }
    void setSensitivity(float s) { sensitivity_ = s; }
    // -1..1, as last read.
    float value() const { return value_; }

    void onUpdate() override;
    void onDisable() override;

private:
    void publish(float v);

    float sensitivity_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace bh
