/*
 * Finds the area in which an object may show by climbing its parents and intersecting the rects of
 * the enabled masks on them.
 */
#include "platform/ui/RectMask.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bh {

void RectMask::describe(ComponentType<RectMask>&) {}

std::optional<Rect> RectMask::clipFor(const GameObject& object) {
    std::optional<Rect> clip;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        const RectMask* mask = o.getComponent<RectMask>();
        if (mask && mask->enabled()) {
            if (const RectTransform* rt = o.getComponent<RectTransform>()) {
                const Rect r = rt->canvasRect();
                // Masks that do not overlap give a rect with min beyond max: x 0..100 with
                // 150..200 becomes 150..100, and contains() then accepts no point.
                clip = clip ? Rect{glm::max(clip->min, r.min), glm::min(clip->max, r.max)} : r;
            }
        }
        // Tested after the mask, so a mask on the canvas object itself still counts.
        if (o.getComponent<Canvas>()) break;
    }
    return clip;
}

}  // namespace bh
