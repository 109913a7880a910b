#pragma once
// Tweens of interface elements, built on the generic getter/setter tweens and bound to the
// element so that a tween dies with it.

#include "platform/tween/Tweens.h"

namespace bh {

class RectTransform;
class Graphic;
class CanvasGroup;

// The anchored position's x or y, in the parent's units.
TweenHandle tweenAnchoredX(Tweens& tweens, RectTransform& rect, float x, float duration);
TweenHandle tweenAnchoredY(Tweens& tweens, RectTransform& rect, float y, float duration);
TweenHandle tweenAnchoredPosition(Tweens& tweens, RectTransform& rect, const glm::vec2& to, float duration);
// The pivot's x in canvas space ("slide the picture to x = -145").
TweenHandle tweenWorldX(Tweens& tweens, RectTransform& rect, float x, float duration);
// Alpha of an image or text, or of a whole canvas group.
TweenHandle tweenAlpha(Tweens& tweens, Graphic& graphic, float alpha, float duration);
TweenHandle tweenAlpha(Tweens& tweens, CanvasGroup& group, float alpha, float duration);

}  // namespace bh
