/*
 * Folds the per-finger presses that Selectable tracks into a single held state. The first accepted
 * press invokes onPressed, and the up that leaves no finger pressing, or onDisable, invokes
 * onReleased.
 */
#include "platform/ui/PressRelay.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace bh {

void PressRelay::describe(ComponentType<PressRelay>& t) {
    t.field("interactable", &PressRelay::interactable_)
        .field("targetGraphic", &PressRelay::targetGraphic_)
        .field("normalColor", &PressRelay::normalColor_)
        .field("pressedColor", &PressRelay::pressedColor_)
        .field("disabledColor", &PressRelay::disabledColor_)
        .field("onPressed", &PressRelay::onPressed)
        .field("onReleased", &PressRelay::onReleased)
        .op("setInteractable", &PressRelay::setInteractable);
}

void PressRelay::pressStarted(const PointerEvent&) {
    if (held_) return;
    held_ = true;
    onPressed.invoke();
}

void PressRelay::pressEnded(const PointerEvent&) {
    // Another finger still on it keeps it held.
    if (!held_ || isPressed()) return;
    // Cleared before the event runs, so a listener that disables this control does not set off a
    // second onReleased through onDisable.
    held_ = false;
    onReleased.invoke();
}

void PressRelay::onDisable() {
    Selectable::onDisable();
    if (!held_) return;
    held_ = false;
    onReleased.invoke();
}

}  // namespace bh
