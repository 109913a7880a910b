#pragma once
// Which touches may steer a camera. A view turns only for one finger that is moving, is not on
// the interface and did not start its press on a control (a thumb sliding off the steering wheel
// or a pedal must not swing the view). Two-finger gestures count only with both fingers off
// the interface.
#include "platform/input/Touch.h"

namespace bh {

class Input;
class Scene;

// The single dragging finger allowed to turn the view this frame, or null.
const Touch* lookDragTouch(const Scene& scene, const Input& input);
// Whether exactly two fingers touch and neither is on the interface.
bool twoFingerGesture(const Scene& scene, const Input& input);
// Whether the finger is on a control now or its press began on one.
bool touchOnInterface(const Scene& scene, const Touch& touch);

}  // namespace bh
