/*
 * Builds tweens for interface elements from a getter, a setter, a target value and a duration.
 * Single floats go through tweenFloat(), which takes the accessors as member function pointers;
 * the two-part position builds its own tween in the same way. Each one is bound to its element's
 * lifetime, and the caller gets the handle.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace bh {

namespace {

// A float property of a component, read when the tween starts and written every update.
template <class C, class Get, class Set>
TweenHandle tweenFloat(Tweens& tweens, C& target, Get get, Set set, float to, float duration) {
    // The lambdas outlive this call and hold a raw pointer; bindTo() below ends the tween with the
    // component, before that pointer could dangle.
    C* t = &target;
    return tweens.to<float>([t, get] { return (t->*get)(); }, [t, set](float v) { (t->*set)(v); }, to, duration)
        .bindTo(target.lifetime());
}

}  // namespace

TweenHandle tweenAnchoredX(Tweens& tweens, RectTransform& rect, float x, float duration) {
    // The accessor types are deduced, so adding an overload of anchoredX or setAnchoredX would
    // make this call ambiguous. The same goes for the other float tweens.
    return tweenFloat(tweens, rect, &RectTransform::anchoredX, &RectTransform::setAnchoredX, x, duration);
}

TweenHandle tweenAnchoredY(Tweens& tweens, RectTransform& rect, float y, float duration) {
    return tweenFloat(tweens, rect, &RectTransform::anchoredY, &RectTransform::setAnchoredY, y, duration);
}

// Moves x and y in one tween with one handle, so they start and finish together.
TweenHandle tweenAnchoredPosition(Tweens& tweens, RectTransform& rect, const glm::vec2& to, float duration) {
    RectTransform* r = &rect;
    return tweens
        .to<glm::vec2>([r] { return r->anchoredPosition(); }, [r](const glm::vec2& p) { r->setAnchoredPosition(p); },
                       to, duration)
        .bindTo(rect.lifetime());
}

TweenHandle tweenWorldX(Tweens& tweens, RectTransform& rect, float x, float duration) {
    return tweenFloat(tweens, rect, &RectTransform::worldX, &RectTransform::setWorldX, x, duration);
}

TweenHandle tweenAlpha(Tweens& tweens, Graphic& graphic, float alpha, float duration) {
    return tweenFloat(tweens, graphic, &Graphic::alpha, &Graphic::setAlpha, alpha, duration);
}

TweenHandle tweenAlpha(Tweens& tweens, CanvasGroup& group, float alpha, float duration) {
    return tweenFloat(tweens, group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, duration);
}

}  // namespace bh
