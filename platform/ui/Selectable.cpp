/*
 * Turns raw pointer events into the hooks that controls override, and keeps the target graphic's
 * tint in step. A down adds the finger to pressingFingers_, drags pass only for fingers in that
 * list, and an up moves the finger to releasedFinger_, which the click then uses up. The tint is
 * recomputed on each state change and again every frame.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace bh {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    // With the fingers forgotten, their later drags and ups are ignored, and switching back on
    // does not resume the press.
    if (!interactable) {
        pressingFingers_.clear();
        releasedFinger_.reset();
    }
    refreshTint();
}

void Selectable::setFocused(bool focused) {
    focused_ = focused;
    refreshTint();
}

bool Selectable::isNavigable() const { return isActiveAndEnabled() && isInteractable(); }

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::effective(gameObject()).interactable; }

// The raw pointer is used only while the weak reference is alive. An unset reference also counts
// as expired, so this gives null until onCreate or setTargetGraphic has stored one.
Graphic* Selectable::targetGraphic() const { return targetLife_.expired() ? nullptr : targetGraphic_; }

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep the last tint this control gave it.
    if (Graphic* old = targetGraphic(); old && old != graphic) old->setTint(Color{});
    targetGraphic_ = graphic;
    targetLife_ = graphic ? graphic->lifetime() : std::weak_ptr<const void>{};
    refreshTint();
}

RectTransform* Selectable::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

void Selectable::onCreate() {
    // Scene references are resolved by now: start watching the target's lifetime.
    targetLife_ = targetGraphic_ ? targetGraphic_->lifetime() : std::weak_ptr<const void>{};
}

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
    pressingFingers_.clear();
    releasedFinger_.reset();
    // Sets the normal colour directly, since refreshTint could pick the disabled or focused one.
    if (Graphic* g = targetGraphic()) g->setTint(normalColor_);
}

void Selectable::onUpdate() { refreshTint(); }

void Selectable::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // The first match wins: a focused control that is also pressed shows pressedColor_.
    if (!isInteractable()) g->setTint(disabledColor_);
    else if (looksPressed()) g->setTint(pressedColor_);
    else if (focused_) g->setTint(focusedColor_);
    else g->setTint(normalColor_);
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (!isInteractable()) return;
    if (std::find(pressingFingers_.begin(), pressingFingers_.end(), e.fingerId) == pressingFingers_.end())
        pressingFingers_.push_back(e.fingerId);
    refreshTint();
    pressStarted(e);
}

void Selectable::onPointerDrag(const PointerEvent& e) {
    // Only the fingers whose press this control took.
    if (!isInteractable() ||
        std::find(pressingFingers_.begin(), pressingFingers_.end(), e.fingerId) == pressingFingers_.end())
        return;
    dragged(e);
}

void Selectable::onPointerUp(const PointerEvent& e) {
    const auto it = std::find(pressingFingers_.begin(), pressingFingers_.end(), e.fingerId);
    if (it == pressingFingers_.end()) return;
    // Erased before the hook runs, so isPressed() there tells whether other fingers remain. With
    // fingers 0 and 1 down, lifting 0 still leaves it true. Interactability is not checked, so a
    // press outlasting a CanvasGroup's switch-off still gets its pressEnded.
    pressingFingers_.erase(it);
    releasedFinger_ = e.fingerId;
    refreshTint();
    pressEnded(e);
}

void Selectable::onPointerClick(const PointerEvent& e) {
    const bool armed = releasedFinger_ == e.fingerId;
    releasedFinger_.reset();
    if (armed && isInteractable()) clicked(e);
}

}  // namespace bh
