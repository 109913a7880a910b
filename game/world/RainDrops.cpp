/*
 * Paints a tiling image of water drops and feeds the drop material of two windows a value that
 * grows with the truck's speed. onStart hands over the image, then onUpdate recomputes `speed`
 * each frame and write() passes it to both materials. Either window may be null, and without a
 * controller the truck counts as standing.
 */
#include "game/world/RainDrops.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void RainDrops::describe(ComponentType<RainDrops>& t) {
    t.field("frontWindow", &RainDrops::frontWindow)
        .field("frontWindow2", &RainDrops::frontWindow2)
        .field("vController", &RainDrops::vController)
        .field("speed", &RainDrops::speed);
}

std::shared_ptr<Texture> RainDrops::makeDropTexture(int size) {
    auto t = std::make_shared<Texture>(size, size, Color{0.5f, 0.5f, 1.0f, 0.0f});
    t->setWrap(TextureWrap::Repeat);
    Random random(0xd20b5);
    const float n = static_cast<float>(size);
    for (int i = 0; i < 70; ++i) {
        const float cx = random.range(0.0f, n), cy = random.range(0.0f, n);
        const float r = random.range(1.2f, 3.6f) * n / 128.0f;
        const float rank = random.range(0.02f, 0.98f);
        const float trail = random.value() < 0.35f ? random.range(3.0f, 10.0f) * r : 0.0f;  // a runner leaves a streak above it
        for (int y = static_cast<int>(cy - r - trail) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
            for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - cx) / r;
                float dy = (static_cast<float>(y) + 0.5f - cy) / r;
                float width = 1.0f;
                if (dy < 0.0f && trail > 0.0f) {  // the streak narrows away from the drop
                    // Runs from 0 at the drop to 1 at the streak's end; halfway, the streak
                    // reaches 0.45 * 0.5 = 0.225 of the drop's radius to each side.
                    const float along = -dy * r / trail;
                    if (along > 1.0f) continue;
                    width = 0.45f * (1.0f - along);
                    dy = 0.0f;
                }
                // The small term keeps the division finite where the streak narrows to nothing.
                const float d2 = dx * dx / (width * width + 1e-4f) + dy * dy;
                if (d2 >= 1.0f) continue;
                // Drops over an edge come back in on the opposite side, so the image tiles: at
                // size 128, x = -3 lands on 125. The second remainder is needed because the first
                // can be negative.
                const int px = ((x % size) + size) % size, py = ((y % size) + size) % size;
                const float a = std::min(1.0f, (1.0f - d2) * 2.5f) * (width < 1.0f ? 0.6f : 0.9f);
                // Where drops overlap, the more opaque one takes the whole pixel, so slopes and
                // ranks are not mixed.
                if (a <= t->pixel(px, py).a) continue;
                t->setPixel(px, py, Color{0.5f + 0.5f * dx, 0.5f + 0.5f * dy, rank, a});
            }
    }
    t->markChanged();
    return t;
}

void RainDrops::onStart() {
    // One image for both windows of every truck: the drops are the same, only their offset differs.
    static const std::shared_ptr<Texture> kDrops = makeDropTexture();
    // A material that already has a main texture keeps it.
    for (MeshRenderer* window : {frontWindow, frontWindow2})
        if (window)
            if (auto m = window->instanceMaterial(0); m && !m->mainTexture()) m->setMainTexture(kDrops);
}

void RainDrops::onUpdate() {
    const float truckSpeed = vController ? vController->speed() : 0.0f;  // m/s
    // At 20 m/s this gives 0.7 + 0.35 = 1.05.
    speed = truckSpeed * 0.035f + 0.35f;
    write(frontWindow);
    write(frontWindow2);
}

void RainDrops::write(MeshRenderer* window) const {
    if (!window) return;
    if (auto material = window->instanceMaterial(0)) material->setFloat(kOffset, speed);
}

}  // namespace bh
