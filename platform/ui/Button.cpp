/*
 * Registers the button's fields and operations, and funnels pointer clicks and the "click"
 * operation through one guarded method that runs the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace bh {

void Button::describe(ComponentType<Button>& t) {
    t.field("interactable", &Button::interactable_)
        .field("targetGraphic", &Button::targetGraphic_)
        .field("normalColor", &Button::normalColor_)
        .field("pressedColor", &Button::pressedColor_)
        .field("disabledColor", &Button::disabledColor_)
        .field("onClick", &Button::onClick_)
        .op("click", &Button::click)
        .op("setInteractable", &Button::setInteractable);
}

void Button::click() {
    // A click that fails one of these tests is dropped, not kept until the button becomes usable
    // again.
    if (!isActiveAndEnabled() || gameObject().isDestroyed() || !isInteractable()) return;
    onClick_.invoke();
}

}  // namespace bh
