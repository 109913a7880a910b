#pragma once
// The common part of the controls (buttons, sliders, toggles, drop-downs): whether they take
// input, their press state per finger, and the tint that state gives their target graphic.
// Controls react to the pointer through pressStarted/dragged/pressEnded/clicked, which only run
// while the control is interactable (itself and every CanvasGroup above it).

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace bh {

class Graphic;
class RectTransform;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Interactable itself and in every CanvasGroup above it.
    bool isInteractable() const;
    bool isPressed() const { return !pressingFingers_.empty(); }
    // Focused by a pad or the keys (the event system's navigation): drawn highlighted, and
    // submitting presses it as a click would.
    bool isFocused() const { return focused_; }
    void setFocused(bool focused);
    // What a click does, for a submit from the pad. Nothing by default.
    virtual void submit() {}
    // Whether navigation may stop here: active, enabled and interactable.
    bool isNavigable() const;

    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    const Color& normalColor() const { return normalColor_; }
    const Color& pressedColor() const { return pressedColor_; }
    const Color& disabledColor() const { return disabledColor_; }
    void setNormalColor(const Color& c) { normalColor_ = c; }
    void setPressedColor(const Color& c) { pressedColor_ = c; }
    void setDisabledColor(const Color& c) { disabledColor_ = c; }
    RectTransform* rectTransform() const;

    void onPointerDown(const PointerEvent& e) final;
    void onPointerDrag(const PointerEvent& e) final;
    void onPointerUp(const PointerEvent& e) final;
    void onPointerClick(const PointerEvent& e) final;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // Follows CanvasGroups that were switched off or on since the last frame.
    void onUpdate() override;

protected:
    virtual void pressStarted(const PointerEvent&) {}
    virtual void dragged(const PointerEvent&) {}
    virtual void pressEnded(const PointerEvent&) {}
    virtual void clicked(const PointerEvent&) {}
    void refreshTint();
    // Drawn pressed: held by a finger, or a control that shows another device's input.
    virtual bool looksPressed() const { return isPressed(); }

    // Fields, listed by each control's describe.
    bool interactable_ = true;
    Graphic* targetGraphic_ = nullptr;
    Color normalColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    Color focusedColor_{1.0f, 0.86f, 0.45f, 1.0f};

private:
    std::weak_ptr<const void> targetLife_;
    std::vector<int> pressingFingers_;
    // The finger whose accepted press just came up: only it may click.
    std::optional<int> releasedFinger_;
    bool focused_ = false;
};

}  // namespace bh
