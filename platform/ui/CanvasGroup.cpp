/*
 * Registers the group's fields and setters, and combines the groups that act on an object by
 * walking from it up to the root.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void CanvasGroup::describe(ComponentType<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable_)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
        .op("setAlpha", &CanvasGroup::setAlpha)
        .op("setInteractable", &CanvasGroup::setInteractable)
        .op("setBlocksRaycasts", &CanvasGroup::setBlocksRaycasts);
}

CanvasGroup::State CanvasGroup::effective(const GameObject& object) {
    State s;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().getComponent<CanvasGroup>();
        // A disabled group is skipped whole, its ignoreParentGroups included.
        if (!g || !g->enabled()) continue;
        // Alphas of 0.5 and 0.8 give 0.4. The clamp keeps a value such as 1.5 from brightening a
        // faded branch.
        s.alpha *= std::clamp(g->alpha_, 0.0f, 1.0f);
        s.interactable = s.interactable && g->interactable_;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
        // Comes last, so the group's own values still count and only those above it are left out.
        if (g->ignoreParentGroups_) break;
    }
    return s;
}

}  // namespace bh
