#pragma once
// The base of every behaviour attached to a GameObject.
//
// Lifecycle, in the order the hooks run (every hook runs on the main thread):
//   onCreate    once, when the object is first active in the hierarchy after the component was
//               added. During a scene load this is after every object of the scene exists and
//               every reference between them is resolved, so collaborators may be read here.
//   onEnable    after onCreate, and each time the component or its object becomes active again.
//   onStart     once, at the start of the first frame in which the component is enabled and its
//               object active, before any of its frame or physics hooks. Objects created during
//               a frame start on the next one.
//   onFixedUpdate  every physics step (fixed 0.02 s of game time), before the physics world
//               steps; none run while the time scale is 0.
//   onTriggerEnter / onTriggerStay / onTriggerExit  after the physics world stepped: enter and
//               exit once per collider pair, stay every step in between.
//   onCollisionEnter  after the step, once when two solid colliders start touching.
//   onUpdate    every frame, after the physics steps of that frame.
//   (timed routines resume, then tweens advance)
//   onLateUpdate  every frame, after every onUpdate, routine and tween of the frame.
//   onDisable   when the component is disabled, its object deactivated, or before onDestroy.
//   onDestroy   once, when its object is swept (end of the frame it was destroyed in) or its
//               scene is unloaded. Routines it started are gone by then.
// Frame and physics hooks only run while the component is enabled and its object active in
// the hierarchy. Deactivating the object ends every routine the component started.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Contact.h"
#include "platform/core/Routine.h"

namespace bh {

class GameObject;
class Transform;
class Scene;
class Runtime;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a timed routine owned by this component. It runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine);
    // Ends every routine this component started.
    void stopAllRoutines();

    // Something that lives exactly as long as this component (for tweens and routines).
    std::weak_ptr<const void> lifetime() const { return life_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    std::shared_ptr<const int> life_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableSignalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyed_ = false;
    std::uint32_t slot_ = 0;  // its place among its object's components
};

}  // namespace bh
