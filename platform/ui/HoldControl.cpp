#include "platform/ui/HoldControl.h"

#include "platform/core/Runtime.h"
#include "platform/ui/DrivingControls.h"

namespace bh {

void HoldControl::sync() {
    const bool held = isHeld();
    // Only changes are written, so two controls on one channel do not undo each other every frame.
    if (held == published_) return;
    published_ = held;
    if (auto* controls = runtime().services().find<DrivingControls>()) publish(*controls, held);
}

void HoldControl::onUpdate() {
    Selectable::onUpdate();
    sync();
}

void HoldControl::onDisable() {
    Selectable::onDisable();
    sync();
}

}  // namespace bh
