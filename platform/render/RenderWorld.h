#pragma once
// What a scene has to draw: its enabled renderers, cameras, lights and environments. Components
// add themselves when enabled and leave when disabled, so the renderer never walks the object
// tree. It is one of the scene's systems, made when the first one of them is enabled.
//
// Renderers come in as moving ones. The render system moves those that stay put into the
// static grid (makeStatic), which watches their transforms: the first change of one's world
// pose, or a new mesh, wakes it back into the moving list.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/OrderedSet.h"
#include "platform/core/TransformWatcher.h"
#include "platform/render/StaticRenderGrid.h"

namespace bh {

class Camera;
class Environment;
class Light;
class MeshRenderer;
class ParticleEmitter;
class Scene;

class RenderWorld : public FrameSystem, private TransformWatcher {
public:
    static RenderWorld& of(Scene& scene);
    static RenderWorld* find(const Scene& scene);
    ~RenderWorld() override;

    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(Camera& c) { cameras_.add(&c); }
    void remove(Camera& c) { cameras_.remove(&c); }
    void add(Light& l) { lights_.add(&l); }
    void remove(Light& l) { lights_.remove(&l); }
    void add(Environment& e) { environments_.add(&e); }
    void remove(Environment& e) { environments_.remove(&e); }
    void add(ParticleEmitter& p) { emitters_.add(&p); }
    void remove(ParticleEmitter& p) { emitters_.remove(&p); }

    // The renderers not in the static grid, in the order they were enabled or woken: the draw
    // order of equal surfaces depends on it.
    const std::vector<MeshRenderer*>& movingRenderers() const { return moving_.items(); }
    const StaticRenderGrid& staticRenderers() const { return static_; }
    std::size_t rendererCount() const { return moving_.size() + static_.size(); }
    // Moves a moving renderer into the grid with the pose and bounds it is drawn with.
    void makeStatic(MeshRenderer& r, const glm::mat4& model, const glm::vec3& center, float radius);
    // Takes a static renderer back into the moving list (nothing for a moving one).
    void wake(MeshRenderer& r);

    const std::vector<Camera*>& cameras() const { return cameras_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
    const std::vector<ParticleEmitter*>& particleEmitters() const { return emitters_.items(); }
    // The last one enabled wins.
    Environment* environment() const { return environments_.empty() ? nullptr : environments_.items().back(); }

private:
    void worldMoved(Transform& transform) override;
    // Stops watching `t` once none of its renderers is static.
    void unwatchIfNoneStatic(Transform& t);

    OrderedSet<MeshRenderer> moving_;
    StaticRenderGrid static_;
    OrderedSet<Camera> cameras_;
    OrderedSet<Light> lights_;
    OrderedSet<Environment> environments_;
    OrderedSet<ParticleEmitter> emitters_;
};

}  // namespace bh
