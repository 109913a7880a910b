#pragma once
// A scene owns its objects and its own systems (its physics world). Destroying an object is
// deferred to the end of the frame; objects made during a frame start on the next one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/FrameSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"

namespace bh {

class Runtime;

class Scene {
public:
    Scene(Runtime& runtime, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return runtime_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Makes a copy of the template's objects at a world pose; they are woken at once and start
    // on the next frame. What of the template could not be built goes to `problems`, when given.
    GameObject& instantiate(const ObjectTemplate& from, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr, std::vector<std::string>* problems = nullptr);
    // Marks the object and its children; they are swept at the end of the frame.
    void destroy(GameObject& object);

    // The first active object with this name, or with this path when it starts with "/".
    GameObject* find(std::string_view nameOrPath) const;
    // Like find, but also sees inactive objects (references in content are resolved this way).
    GameObject* findIncludingInactive(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Holds creation and enable hooks back while a tree of objects is built; the outermost
    // release wakes everything built in between, in creation order.
    void holdLifecycle() { ++held_; }
    void releaseLifecycle();
    bool lifecycleHeld() const { return held_ > 0; }

    FrameSystem& addSystem(std::unique_ptr<FrameSystem> system);
    template <class T>
    T* findSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<FrameSystem>>& systems() const { return systems_; }

    // Components that keep themselves listed while enabled (canvases, event systems), so a frame
    // finds them without walking every object. `kind` tells the lists apart; each list is in
    // scene order (objects by creation, then their components).
    void list(const void* kind, Component& c);
    void unlist(const void* kind, Component& c);
    const std::vector<Component*>& listed(const void* kind) const;

    // Frame phases, driven by the Runtime.
    void startPending();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void sweep();

private:
    friend class GameObject;
    void componentAttached(Component& c);
    void wake(Component& c);
    void markDestroyed(GameObject& o);
    void teardown(GameObject& o);
    GameObject* findImpl(std::string_view nameOrPath, bool includeInactive) const;
    // The frame and physics hooks, each with the components that override it.
    enum Hook { FixedUpdateHook, UpdateHook, LateUpdateHook, HookCount };
    void runHook(Hook hook, void (Component::*fn)());
    void mergeAttached();
    // Objects by creation, then components by their place on the object.
    static bool inSceneOrder(const Component* a, const Component* b);

    Runtime& runtime_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> unwoken_;
    std::vector<Component*> pendingStart_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::vector<std::pair<const void*, std::vector<Component*>>> lists_;
    // Per hook, in scene order; components attached while a hook runs wait in attached_.
    std::vector<Component*> hooked_[HookCount];
    std::vector<Component*> attached_;
    int runningHooks_ = 0;
    std::uint64_t nextSerial_ = 0;
    int held_ = 0;
    bool sweepNeeded_ = false;
    bool tearingDown_ = false;
};

}  // namespace bh
