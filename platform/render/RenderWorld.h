#pragma once
// What a scene has to draw: its enabled renderers, cameras, lights and environments. Components
// add themselves when enabled and leave when disabled, so the renderer never walks the object
// tree. It is one of the scene's systems, made when the first one of them is enabled.

#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/OrderedSet.h"

namespace bh {

class Camera;
class Environment;
class Light;
class MeshRenderer;
class Scene;

class RenderWorld : public FrameSystem {
public:
    static RenderWorld& of(Scene& scene);
    static RenderWorld* find(const Scene& scene);

    void add(MeshRenderer& r) { renderers_.add(&r); }
    void remove(MeshRenderer& r) { renderers_.remove(&r); }
    void add(Camera& c) { cameras_.add(&c); }
    void remove(Camera& c) { cameras_.remove(&c); }
    void add(Light& l) { lights_.add(&l); }
    void remove(Light& l) { lights_.remove(&l); }
    void add(Environment& e) { environments_.add(&e); }
    void remove(Environment& e) { environments_.remove(&e); }

    // In the order they were enabled: draw order and cameras of equal depth depend on it.
    const std::vector<MeshRenderer*>& renderers() const { return renderers_.items(); }
    const std::vector<Camera*>& cameras() const { return cameras_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
    // The last one enabled wins.
    Environment* environment() const { return environments_.empty() ? nullptr : environments_.items().back(); }

private:
    OrderedSet<MeshRenderer> renderers_;
    OrderedSet<Camera> cameras_;
    OrderedSet<Light> lights_;
    OrderedSet<Environment> environments_;
};

}  // namespace bh
