#pragma once
// A scene's physics world on Bullet (single precision), stepped in the engine's fixed 0.02 s
// step after the components' physics hooks. After each step it writes the bodies' poses back to
// their objects, then tells the components of both objects about trigger enters, stays and exits
// and collision enters, never from inside Bullet.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Contact.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/OrderedSet.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btOverlapFilterCallback;
class btTypedConstraint;
class btCollisionObject;

namespace bh {

class Collider;
class GameObject;
class Joint;
class RigidBody;
class Scene;

// Which colliders a cast may hit. Layer 2 is never hit, whatever the mask says.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // unit
    float length = 1.0f;                      // metres
};

struct CastFilter {
    LayerMask layers = kAllLayers;
    bool hitTriggers = false;
    std::span<RigidBody* const> ignore{};  // bodies the cast passes through (the caster's own)
};

class PhysicsWorld final : public FrameSystem {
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

    // Constraints that take part in the next step only (the vehicles' wheel contacts).
    void addStepConstraint(btTypedConstraint& constraint);

    // Brings Bullet up to date with the scene's components (new colliders, moved statics).
    void flush();
    std::int64_t steps() const { return steps_; }
    // Seconds Bullet's own step took in the last physics step (the rest is ours).
    double bulletStepSeconds() const { return bulletSeconds_; }
    // Seconds spent in casts between the last two steps (the wheels' rays, mostly).
    double castSeconds() const { return castSeconds_; }
    btDiscreteDynamicsWorld& bullet() { return *world_; }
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

    // For the casts' callbacks: the collider behind a Bullet object (child of a compound), and
    // whether a cast may hit it.
    Collider* colliderOf(const btCollisionObject& object, int childIndex) const;
    bool castAccepts(const btCollisionObject& object, const CastFilter& filter) const;
    bool castAcceptsCollider(const Collider* c, const CastFilter& filter) const;

private:
    struct Pair {
        Collider* a;
        Collider* b;
        auto operator<=>(const Pair&) const = default;
    };
    // A pair whose collider went away: the survivor hears the exit after the next step.
    struct EndedPair {
        Pair pair;
        std::weak_ptr<const void> aLife, bLife;
    };
    class Filter;

    void refreshTopology();
    void rebuildBody(RigidBody& b);
    void makeStandalone(Collider& c);
    void dropStandalone(Collider& c);
    void syncBeforeStep(float dt);
    void syncAfterStep();
    void syncJoints();
    void collectTriggers(std::set<Pair>& now);
    void collectCollisions(std::set<Pair>& now, std::vector<std::pair<Pair, Contact>>& enters);
    void dispatch(const std::set<Pair>& triggers, std::vector<std::pair<Pair, Contact>>& collisionEnters);
    RigidBody* findOwner(const Collider& c) const;
    void forgetPairsOf(const Collider& c);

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

    OrderedSet<Collider> colliders_;  // in the order they were enabled, as Bullet is given them
    OrderedSet<RigidBody> bodies_;
    std::vector<Joint*> joints_;
    std::vector<btTypedConstraint*> stepConstraints_;
    std::set<Pair> triggerPairs_;
    std::set<Pair> collisionPairs_;
    std::vector<EndedPair> endedTriggers_;
    std::vector<btCollisionObject*> candidates_;  // scratch for raycastAll
    bool topologyDirty_ = false;
    std::int64_t steps_ = 0;
    double bulletSeconds_ = 0.0;
    double castSeconds_ = 0.0;
    double castsSoFar_ = 0.0;
};

}  // namespace bh
