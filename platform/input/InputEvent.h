#pragma once
// One raw happening from a device, in the form the input state takes it in. SDL's events are
// turned into these, and tests inject them directly, so both go through the same path.
// Positions are screen pixels, origin at the top left, y down.

#include <cstdint>
#include <variant>

#include <glm/glm.hpp>

#include "platform/input/Key.h"

namespace bh {

// A finger's identity on the device (SDL's finger id, or kMouseSource for the mouse).
using PointerSource = std::int64_t;
inline constexpr PointerSource kMouseSource = -1;

struct PointerDown { PointerSource source; glm::vec2 position; };
struct PointerMove { PointerSource source; glm::vec2 position; };
struct PointerUp { PointerSource source; glm::vec2 position; };
// The system took the touch away (a call came in): it ends without a release.
struct PointerCancel { PointerSource source; };
struct MouseMove { glm::vec2 position; };
struct KeyChange { Key key; bool down; };
// Wheel notches this event, positive away from the user.
struct WheelScroll { float notches; };
struct GamepadAxisChange { GamepadAxis axis; float value; };  // sticks -1..1, triggers 0..1
struct GamepadButtonChange { GamepadButton button; bool down; };
// Acceleration in units of g, device axes (x right, y up, z towards the user).
struct AccelerometerReading { glm::vec3 acceleration; };

using InputEvent = std::variant<PointerDown, PointerMove, PointerUp, PointerCancel, MouseMove, KeyChange, WheelScroll,
                                GamepadAxisChange, GamepadButtonChange, AccelerometerReading>;

}  // namespace bh
