/*
 * Settles on a renderer at start, makes sure its first material has a picture, then moves that
 * picture's offset each frame. The update relies on the renderer chosen at start and does nothing
 * without one.
 */
#include "game/world/WaterScroller.h"

#include "game/world/WaterRipples.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace bh {

void WaterScroller::describe(ComponentType<WaterScroller>& t) {
    t.field("scrollSpeedX", &WaterScroller::scrollSpeedX)
        .field("scrollSpeedY", &WaterScroller::scrollSpeedY)
        .field("mesh", &WaterScroller::mesh);
}

void WaterScroller::onStart() {
    if (!mesh) mesh = gameObject().getComponent<MeshRenderer>();
    // A surface without a picture of its own gets ripples, or there would be nothing to drift.
    if (mesh)
        if (auto material = mesh->instanceMaterial(0); material && !material->mainTexture())
            material->setMainTexture(makeWaterRipples());
}

void WaterScroller::onUpdate() {
    if (!mesh) return;
    // The offset comes from the total time rather than a running sum, so frame rate does not
    // affect it: at speed 0.05, 10 s gives 0.5. Changing a speed while running makes the picture
    // jump, since the whole elapsed time is multiplied again.
    const auto t = static_cast<float>(runtime().time().realtimeSinceStartup());
    if (auto material = mesh->instanceMaterial(0)) material->setMainTextureOffset({t * scrollSpeedX, t * scrollSpeedY});
}

}  // namespace bh
