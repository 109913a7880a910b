/*
 * Builds the default axis definitions; fields not set here keep the struct's defaults.
 */
#include "platform/input/VirtualAxis.h"

namespace bh {

std::vector<VirtualAxis> defaultAxes() {
    VirtualAxis h;
    h.name = "Horizontal";
    h.positive = {Key::D, Key::Right};
    h.negative = {Key::A, Key::Left};
    h.gamepad = GamepadAxis::LeftX;

    VirtualAxis v;
    v.name = "Vertical";
    v.positive = {Key::W, Key::Up};
    v.negative = {Key::S, Key::Down};
    v.gamepad = GamepadAxis::RightTrigger;
    v.gamepadNegative = GamepadAxis::LeftTrigger;

    VirtualAxis wheel;
    wheel.name = "Mouse ScrollWheel";
    // Being non-zero, this makes it a wheel axis, so it needs no keys: 3 notches give 0.3.
    wheel.wheelScale = 0.1f;
    return {h, v, wheel};
}

}  // namespace bh
