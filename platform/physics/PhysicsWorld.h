#pragma once
// A scene's physics world on Bullet (single precision), stepped in the engine's fixed 0.02 s
// step after the components' physics hooks. It keeps Bullet's objects in step with the scene's
// colliders, bodies and joints, and owns the pieces that do the rest: the stepper (poses in and
// out around Bullet's step), the contact tracker (trigger and collision events after the step)
// and the casts.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/FrameSystem.h"
#include "platform/core/OrderedSet.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformWatcher.h"
#include "platform/physics/CastQuery.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;

namespace bh {

class BatchedRaycast;
class Collider;
class ContactTracker;
class GameObject;
class Joint;
class PhysicsCasts;
class PhysicsStepper;
class RigidBody;
class Scene;

class PhysicsWorld final : public FrameSystem, private TransformWatcher {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, made on first use.
    static PhysicsWorld& of(Scene& scene);

    void fixedStep(float dt) override;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);
    // The collision matrix of the layers (all pairs collide by default).
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 const CastFilter& filter = {});
    // Many short rays that lie close together (a vehicle's wheels): one broadphase query for all
    // of them. `found[i]` says whether ray i hit; returns how many did.
    int raycastAll(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found,
                   const CastFilter& filter = {});
    // Sweeps a sphere; `hit.centre` is where the sphere's centre was when it touched. Start it
    // outside geometry: a sphere that starts inside what it would hit reports nothing useful.
    bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, const CastFilter& filter = {});

    // Brings Bullet up to date with the scene's components (new colliders, moved statics).
    void flush();
    std::int64_t steps() const { return steps_; }
    // In the order they were enabled.
    const std::vector<RigidBody*>& bodies() const { return bodies_.items(); }
    // Seconds Bullet's own step took in the last physics step (the rest is ours).
    double bulletStepSeconds() const;
    // Seconds spent in casts between the last two steps (the wheels' rays, mostly).
    double castSeconds() const { return castSeconds_; }
    Scene& scene() const { return scene_; }

    // Called by the components.
    void topologyChanged() { topologyDirty_ = true; }
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void bodyDestroyed(RigidBody& b);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);

private:
    friend class RigidBody;
    friend class WheelContact;
    class Filter;

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    // Takes the wheel contacts for the next step.
    PhysicsStepper& stepper() { return *stepper_; }

    void refreshTopology();
    void rebuildBody(RigidBody& b);
    void makeStandalone(Collider& c);
    void dropStandalone(Collider& c);
    void syncJoints();
    void worldMoved(Transform& t) override;
    // The standalone colliders whose objects moved since the last step, in colliders_ order.
    const std::vector<Collider*>& movedColliders();
    void reportBrokenJoints();
    RigidBody* findOwner(const Collider& c) const;

    Scene& scene_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint32_t layerMatrix_[kLayerCount];
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<PhysicsStepper> stepper_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<PhysicsCasts> casts_;
    std::unique_ptr<BatchedRaycast> batched_;

    OrderedSet<Collider> colliders_;  // in the order they were enabled, as Bullet is given them
    std::vector<Collider*> triggers_;  // those in Bullet as trigger volumes, in the same order
    // The objects of standalone colliders (statics and triggers) tell the world when they move,
    // so a step looks at those alone. An object may be told of more than once, or be gone.
    std::unordered_map<const Transform*, std::vector<Collider*>> standalone_;
    std::vector<const Transform*> movedTransforms_;
    static constexpr std::size_t kMovedCompactAt = 4096;
    static constexpr int kRebalanceFrom = 1024;  // objects in Bullet's tree of new objects
    static constexpr int kRebalanceGroup = 8;    // the rebuild splits down to groups this small
    std::vector<Collider*> moved_;
    OrderedSet<RigidBody> bodies_;
    std::vector<Joint*> joints_;
    bool topologyDirty_ = false;
    std::int64_t steps_ = 0;
    double castSeconds_ = 0.0;
};

}  // namespace bh
