/*
 * Keeps a light listed in its scene's RenderWorld for as long as it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace bh {

void Light::onEnable() { RenderWorld::of(scene()).add(*this); }

void Light::onDisable() {
    // The scene may have no render world here; then nothing is left to remove.
    if (auto* w = RenderWorld::find(scene())) w->remove(*this);
}

}  // namespace bh
