#include "platform/render/RenderWorld.h"

#include <memory>

#include "platform/core/Scene.h"

namespace bh {

RenderWorld& RenderWorld::of(Scene& scene) {
    if (auto* w = scene.findSystem<RenderWorld>()) return *w;
    return static_cast<RenderWorld&>(scene.addSystem(std::make_unique<RenderWorld>()));
}

RenderWorld* RenderWorld::find(const Scene& scene) { return scene.findSystem<RenderWorld>(); }

}  // namespace bh
