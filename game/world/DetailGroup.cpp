/*
 * Compares the renderer's quality level with a threshold on start and on every update, and
 * switches the child objects only when the answer changes.
 */
#include "game/world/DetailGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace bh {

void DetailGroup::describe(ComponentType<DetailGroup>& t) { t.field("minQuality", &DetailGroup::minQuality); }

void DetailGroup::onStart() { onUpdate(); }

void DetailGroup::onUpdate() {
    // Without a renderer nothing is drawn: the details stay hidden.
    const RenderSystem* render = runtime().services().find<RenderSystem>();
    show(render && render->settings().qualityLevelIndex() >= minQuality);
}

void DetailGroup::show(bool on) {
    // The initial -1 equals neither 0 nor 1, so the first call always reaches the children.
    if (shown_ == static_cast<int>(on)) return;
    shown_ = on;
    for (Transform* child : transform().children()) child->gameObject().setActive(on);
}

}  // namespace bh
