/*
 * Moves renderers between the moving list and the static grid, keeping the transform watch in
 * step. A renderer enters the grid only from the moving list, through makeStatic; wake and a
 * reported move put it back, and remove drops it from whichever holds it.
 */
#include "platform/render/RenderWorld.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace bh {

RenderWorld& RenderWorld::of(Scene& scene) {
    if (auto* w = scene.findSystem<RenderWorld>()) return *w;
    return static_cast<RenderWorld&>(scene.addSystem(std::make_unique<RenderWorld>()));
}

RenderWorld* RenderWorld::find(const Scene& scene) { return scene.findSystem<RenderWorld>(); }

RenderWorld::~RenderWorld() = default;

void RenderWorld::add(MeshRenderer& r) {
    if (static_.contains(r)) return;
    r.staticState() = {};
    moving_.add(&r);
}

void RenderWorld::remove(MeshRenderer& r) {
    if (static_.remove(r)) {
        // Comes after the removal: the check looks for renderers still in the grid and would
        // otherwise find this one.
        unwatchIfNoneStatic(r.transform());
    } else {
        moving_.remove(&r);
    }
    r.staticState() = {};
}

void RenderWorld::makeStatic(MeshRenderer& r, const glm::mat4& model, const glm::vec3& center, float radius) {
    if (!moving_.remove(&r)) return;
    static_.insert(r, model, center, radius);
    r.transform().watchNextMove(this);
}

void RenderWorld::wake(MeshRenderer& r) {
    if (!static_.remove(r)) return;
    unwatchIfNoneStatic(r.transform());
    r.staticState() = {};
    moving_.add(&r);
}

void RenderWorld::worldMoved(Transform& t) {
    // The watch is over: every static renderer on the object moves back.
    for (const auto& c : t.gameObject().components()) {
        auto* r = dynamic_cast<MeshRenderer*>(c.get());
        // False for renderers that are already moving, so they keep their place in the list.
        if (r && static_.remove(*r)) {
            r->staticState() = {};
            moving_.add(r);
        }
    }
}

void RenderWorld::unwatchIfNoneStatic(Transform& t) {
    // A watch held by another watcher is left in place.
    if (t.nextMoveWatcher() != this) return;
    for (const auto& c : t.gameObject().components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && static_.contains(*r)) return;
    t.watchNextMove(nullptr);
}

}  // namespace bh
