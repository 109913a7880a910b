/*
 * Keeps a scene's draw lists as plain pointer vectors that own nothing, with an item at most once
 * and in the order it was added. of() makes the system on first use, while find() gives null when
 * the scene has none.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <memory>

#include "platform/core/Scene.h"

namespace bh {

RenderWorld& RenderWorld::of(Scene& scene) {
    if (auto* w = scene.findSystem<RenderWorld>()) return *w;
    return static_cast<RenderWorld&>(scene.addSystem(std::make_unique<RenderWorld>()));
}

RenderWorld* RenderWorld::find(const Scene& scene) { return scene.findSystem<RenderWorld>(); }

template <class T>
void RenderWorld::addTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RenderWorld::removeFrom(std::vector<T*>& list, T* item) {
    // Order matters for cameras of equal depth and for environments: keep it.
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

// The template bodies live here while the header's inline add and remove call them from other
// source files, so each listed type needs its pair of instantiations or those calls fail to link.
template void RenderWorld::addTo(std::vector<MeshRenderer*>&, MeshRenderer*);
template void RenderWorld::removeFrom(std::vector<MeshRenderer*>&, MeshRenderer*);
template void RenderWorld::addTo(std::vector<Camera*>&, Camera*);
template void RenderWorld::removeFrom(std::vector<Camera*>&, Camera*);
template void RenderWorld::addTo(std::vector<Light*>&, Light*);
template void RenderWorld::removeFrom(std::vector<Light*>&, Light*);
template void RenderWorld::addTo(std::vector<Environment*>&, Environment*);
template void RenderWorld::removeFrom(std::vector<Environment*>&, Environment*);

}  // namespace bh
