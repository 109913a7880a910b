/*
 * Decides from the current touches and the scene's event system whether fingers may steer a
 * camera. Both gesture functions rest on touchOnInterface, and nothing is remembered between
 * calls.
 */
#include "game/cameras/TouchLook.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiInput.h"

namespace bh {

bool touchOnInterface(const Scene& scene, const Touch& touch) {
    const EventSystem* events = EventSystem::find(scene);
    // A scene without an event system has no interface to touch, so the gesture is let through.
    if (!events) return false;
    return events->isPointerOverControl(touch.fingerId) || events->pressTarget(touch.fingerId) != nullptr;
}

const Touch* lookDragTouch(const Scene& scene, const Input& input) {
    // Exactly one touch also guarantees that front() below has an element.
    if (input.touchCount() != 1) return nullptr;
    const Touch& touch = input.touches().front();
    if (touch.phase != TouchPhase::Moved || touchOnInterface(scene, touch)) return nullptr;
    if (const EventSystem* events = EventSystem::find(scene)) {
        // The hovering cursor over a control with a control selected keeps the view still too.
        if (events->isPointerOverControl(UiInput::kMouseHover) && events->currentSelected() != nullptr) return nullptr;
    }
    return &touch;
}

bool twoFingerGesture(const Scene& scene, const Input& input) {
    if (input.touchCount() != 2) return false;
    return !touchOnInterface(scene, input.touches()[0]) && !touchOnInterface(scene, input.touches()[1]);
}

}  // namespace bh
