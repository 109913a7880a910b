/*
 * Turns the device's tilt into a steering value every update, keeping a copy for value() and
 * passing it on to DrivingControls if the services have one.
 */
#include "platform/ui/TiltSteering.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/DrivingControls.h"

namespace bh {

void TiltSteering::describe(ComponentType<TiltSteering>& t) {
    t.field("sensitivity", &TiltSteering::sensitivity_).op("setSensitivity", &TiltSteering::setSensitivity);
}

void TiltSteering::onUpdate() {
    const Input* input = runtime().services().find<Input>();
    // A tilt of 0.4 at sensitivity 3 gives 1.2, clamped to 1. Without an Input the steering is
    // neutral.
    publish(input ? std::clamp(input->tilt() * sensitivity_, -1.0f, 1.0f) : 0.0f);
}

// The channel keeps its last value, so without this the steering would stay turned.
void TiltSteering::onDisable() { publish(0.0f); }

void TiltSteering::publish(float v) {
    value_ = v;
    if (auto* controls = runtime().services().find<DrivingControls>()) controls->tilt = v;
}

}  // namespace bh
