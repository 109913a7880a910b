#pragma once
// A named axis ("Horizontal") made of keys and a gamepad axis. Keys drive the value towards
// -1 or 1 at `sensitivity` per second and let it fall back to 0 at `gravity` per second
// (pressing the other way snaps through 0 first); a gamepad axis counts beyond its dead zone;
// the larger of the two wins. The mouse wheel axis is the notches of this frame × wheelScale.

#include <optional>
#include <string>
#include <vector>

#include "platform/input/Key.h"

namespace bh {

struct VirtualAxis {
    std::string name;
    std::vector<Key> positive;
    std::vector<Key> negative;
    std::optional<GamepadAxis> gamepad;
    bool invertGamepad = false;
    // A second gamepad axis added in the negative direction (brake trigger against throttle).
    std::optional<GamepadAxis> gamepadNegative;
    float deadZone = 0.19f;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;
    float wheelScale = 0.0f;  // non-zero: this is a wheel axis
};

// Horizontal (A/D, Left/Right, left stick), Vertical (W/S, Up/Down, left stick up, triggers),
// Mouse ScrollWheel (0.1 per notch).
std::vector<VirtualAxis> defaultAxes();

}  // namespace bh
