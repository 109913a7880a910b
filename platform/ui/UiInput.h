#pragma once
// Hands the fingers (and the mouse, as a finger) of the input state to the current scene's
// EventSystem at the start of every frame: a touch that began goes down, one that moved moves,
// one that ended comes up and one the system took away is cancelled, each by its finger id. The
// mouse cursor is also reported as the hovering finger kMouseHover, so the game can ask whether
// it is over the interface.
//
// With a RenderSystem to ask, the canvases are fitted to the window first, so a touch in the
// first frame of a scene lands where that scene will be drawn.
//
// A pad drives the focus of the event system: the d-pad (and the left stick, where the event
// system lets it) moves it, A submits, B goes back.
//
// It also provides the DrivingControls the on-screen driving controls write to, while it lives.
// The caller owns it and adds it to the runtime after the InputSystem.

#include <glm/glm.hpp>

#include "platform/core/FrameSystem.h"
#include "platform/ui/DrivingControls.h"

namespace bh {

class EventSystem;
class Input;
class RenderSystem;
class Runtime;

class UiInput final : public FrameSystem {
public:
    static constexpr int kMouseHover = -1;

    UiInput(Runtime& runtime, Input& input, const RenderSystem* screen = nullptr);
    ~UiInput() override;
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    DrivingControls& drivingControls() { return controls_; }
    const DrivingControls& drivingControls() const { return controls_; }

    void beginFrame() override;

    static constexpr float kStickPushed = 0.5f;   // the stick past this moves the focus
    static constexpr float kStickRepeat = 0.35f;  // s between moves while it stays pushed

private:
    // Whether a finger, the mouse or the pad does anything the event system must hear.
    bool pointerOrPadBusy() const;
    void padNavigation(EventSystem& events);

    Runtime& runtime_;
    Input& input_;
    const RenderSystem* screen_;
    DrivingControls controls_;
    glm::vec2 lastMouse_{0.0f};
    float stickWait_ = 0.0f;  // s until a held stick moves the focus again
    bool stickHeld_ = false;
    glm::vec2 stickWay_{0.0f};
};

}  // namespace bh
