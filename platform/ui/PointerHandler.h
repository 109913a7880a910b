#pragma once
// What a control implements to take the pointer, next to being a Component. The EventSystem
// gives a press to the first enabled handler on the hit object or above it; that handler then
// gets the finger's drags and its up (also when the finger has left it), and a click when the
// finger comes up over it again. A handler that is disabled or deactivated while pressed gets
// nothing more for that press: release what it holds (a pedal, a wheel) in onDisable.

#include "platform/ui/PointerEvent.h"

namespace bh {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace bh
