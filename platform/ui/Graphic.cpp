#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace bh {

Color Graphic::effectiveColor() const {
    const float groupAlpha = CanvasGroup::effective(gameObject()).alpha;
    return Color{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

bool Graphic::hitTest(const glm::vec2& canvasPoint) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->canvasRect().contains(canvasPoint)) return false;
    // A row scrolled out of its list's mask is not there for the pointer either.
    const std::optional<Rect> clip = RectMask::clipFor(gameObject());
    return !clip || clip->contains(canvasPoint);
}

}  // namespace bh
