#include "platform/ui/UiInput.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace bh {

UiInput::UiInput(Runtime& runtime, Input& input, const RenderSystem* screen)
    : runtime_(runtime), input_(input), screen_(screen), lastMouse_(input.mousePosition()) {
    runtime_.services().provide<DrivingControls>(controls_);
}

UiInput::~UiInput() {
    if (runtime_.services().find<DrivingControls>() == &controls_) runtime_.services().withdraw<DrivingControls>();
}

void UiInput::beginFrame() {
    Scene* scene = runtime_.scene();
    if (!scene) return;
    if (screen_) {
        const glm::vec2 size(screen_->screenSize());
        for (Canvas* c : Canvas::inDrawOrder(*scene)) c->setScreenSize(size.x, size.y);
    }
    EventSystem* events = EventSystem::find(*scene);
    if (!events) return;

    if (input_.mousePosition() != lastMouse_) {
        lastMouse_ = input_.mousePosition();
        events->pointerMove(kMouseHover, lastMouse_);
    }
    // Objects are swept only at the end of the frame, so the event system outlives this loop
    // unless a control's handler replaced the whole scene: then the rest is not its business.
    const std::vector<Touch> touches = input_.touches();
    for (const Touch& t : touches) {
        if (runtime_.scene() != scene) return;
        switch (t.phase) {
            case TouchPhase::Began: events->pointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: events->pointerMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: events->pointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: events->cancel(t.fingerId); break;
        }
    }
}

}  // namespace bh
