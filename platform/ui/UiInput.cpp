#include "platform/ui/UiInput.h"

#include <algorithm>
#include <cmath>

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
    if (!pointerOrPadBusy()) return;  // nothing for the event system to hear this frame
    EventSystem* events = EventSystem::find(*scene);
    if (!events) return;

    padNavigation(*events);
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

bool UiInput::pointerOrPadBusy() const {
    if (!input_.touches().empty() || input_.mousePosition() != lastMouse_) return true;
    for (GamepadButton b : {GamepadButton::DpadUp, GamepadButton::DpadDown, GamepadButton::DpadLeft,
                            GamepadButton::DpadRight, GamepadButton::A, GamepadButton::B})
        if (input_.gamepadButtonDown(b)) return true;
    // A stick let go with no push still pending has nothing to undo: its next push moves at once.
    const float push =
        std::max(std::abs(input_.gamepadAxis(GamepadAxis::LeftX)), std::abs(input_.gamepadAxis(GamepadAxis::LeftY)));
    return stickHeld_ || push >= kStickPushed;
}

void UiInput::padNavigation(EventSystem& events) {
    // Screen directions: y grows downwards.
    const struct {
        GamepadButton button;
        glm::vec2 direction;
    } dpad[] = {{GamepadButton::DpadUp, {0.0f, -1.0f}}, {GamepadButton::DpadDown, {0.0f, 1.0f}},
                {GamepadButton::DpadLeft, {-1.0f, 0.0f}}, {GamepadButton::DpadRight, {1.0f, 0.0f}}};
    for (const auto& d : dpad)
        if (input_.gamepadButtonDown(d.button)) events.navigate(d.direction);
    if (events.stickNavigates) {
        const glm::vec2 stick(input_.gamepadAxis(GamepadAxis::LeftX), -input_.gamepadAxis(GamepadAxis::LeftY));
        const float push = std::max(std::abs(stick.x), std::abs(stick.y));
        stickWait_ -= runtime_.time().unscaledDeltaTime();
        if (push < kStickPushed) {
            stickHeld_ = false;
        } else {
            // The stronger of its two directions, as a d-pad press; turned another way it is a
            // new push.
            const glm::vec2 way = std::abs(stick.x) >= std::abs(stick.y) ? glm::vec2(stick.x > 0.0f ? 1.0f : -1.0f, 0.0f)
                                                                         : glm::vec2(0.0f, stick.y > 0.0f ? 1.0f : -1.0f);
            if (!stickHeld_ || way != stickWay_ || stickWait_ <= 0.0f) {
                events.navigate(way);
                stickHeld_ = true;
                stickWay_ = way;
                stickWait_ = kStickRepeat;
            }
        }
    }
    if (input_.gamepadButtonDown(GamepadButton::A)) events.submit();
    if (runtime_.scene() && input_.gamepadButtonDown(GamepadButton::B)) events.back();
}

}  // namespace bh
