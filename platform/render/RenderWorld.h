#pragma once
// What a scene has to draw: its enabled renderers, cameras, lights and environments. Components
// add themselves when enabled and leave when disabled, so the renderer never walks the object
// tree. It is one of the scene's systems, made when the first one of them is enabled.

#include <vector>

#include "platform/core/FrameSystem.h"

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

    void add(MeshRenderer& r) { addTo(renderers_, &r); }
    void remove(MeshRenderer& r) { removeFrom(renderers_, &r); }
    void add(Camera& c) { addTo(cameras_, &c); }
    void remove(Camera& c) { removeFrom(cameras_, &c); }
    void add(Light& l) { addTo(lights_, &l); }
    void remove(Light& l) { removeFrom(lights_, &l); }
    void add(Environment& e) { addTo(environments_, &e); }
    void remove(Environment& e) { removeFrom(environments_, &e); }

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // The last one enabled wins.
    Environment* environment() const { return environments_.empty() ? nullptr : environments_.back(); }

private:
    template <class T>
    static void addTo(std::vector<T*>& list, T* item);
    template <class T>
    static void removeFrom(std::vector<T*>& list, T* item);

    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
};

}  // namespace bh
