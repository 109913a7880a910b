/*
 * Owns the Bullet world and keeps it in line with the scene's bodies, colliders and joints. Adding
 * a body or collider only marks the topology dirty; flush(), run before each step and cast, sorts
 * colliders into standalone objects (static geometry and triggers) and parts of a body's compound,
 * then brings joints in or out. fixedStep() flushes, steps, records poses, updates contacts and
 * reports broken joints, in that order. Bodies, colliders and joints are listed by address and not
 * owned, so each must be taken off before it goes away.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BatchedRaycast.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletHandles.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsCasts.h"
#include "platform/physics/PhysicsStepper.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SceneryAwareWorld.h"

namespace bh {

// Decides which Bullet objects may pair up at all: never two static things, never a body with its
// own triggers, never a trigger with static geometry, and only layers that collide.
class PhysicsWorld::Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsHandle* a = handleOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsHandle* b = handleOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (!a->body && !b->body) return false;
        if (a->body && a->body == b->body) return false;
        if (a->trigger && !b->trigger && !b->body) return false;
        if (b->trigger && !a->trigger && !a->body) return false;
        // Two kinematic bodies (or a kinematic one and static geometry) have nothing to solve.
        if (!a->trigger && !b->trigger && !isDynamic(*a) && !isDynamic(*b)) return false;
        // Layers count per Bullet object here: a compound has the layer of its body's object,
        // whatever layers its parts are on. Casts look at each part's own layer instead.
        return world_.layersCollide(a->layer, b->layer);
    }

private:
    const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<SceneryAwareWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(toBt(gravity_));
    // Lets ghost objects keep their own list of overlaps; without it a trigger's pair cache would
    // stay empty.
    ghostCallback_ = std::make_unique<btGhostPairCallback>();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    // Takes the place of Bullet's group and mask test, so the handles and the layer matrix decide
    // which objects pair, and the -1 masks given later limit nothing.
    filter_ = std::make_unique<Filter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    stepper_ = std::make_unique<PhysicsStepper>(*world_);
    contacts_ = std::make_unique<ContactTracker>(*world_);
    casts_ = std::make_unique<PhysicsCasts>(*world_);
    batched_ = std::make_unique<BatchedRaycast>(*broadphase_);
    // Statics and triggers that move are updated by hand; only active bodies need it each step.
    world_->setForceUpdateAllAabbs(false);
}

// Constraints go before the bodies they refer to.
PhysicsWorld::~PhysicsWorld() {
    // Components are gone before their scene's systems; whatever is left is only unhooked.
    for (Joint* j : joints_)
        if (j->inWorld_) world_->removeConstraint(j->constraint_.get());
    for (RigidBody* b : bodies_)
        if (b->inWorld_) world_->removeRigidBody(b->body_.get());
    for (Collider* c : colliders_)
        if (c->object_) world_->removeCollisionObject(c->object_.get());
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (auto* w = scene.findSystem<PhysicsWorld>()) return *w;
    return static_cast<PhysicsWorld&>(scene.addSystem(std::make_unique<PhysicsWorld>(scene)));
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    // Bullet's own setGravity() passes the value only to bodies that are awake; this loop reaches
    // sleeping ones too. A body not built yet gets its gravity in rebuildBody().
    for (RigidBody* b : bodies_)
        if (b->body_ && !b->kinematic_) b->body_->setGravity(toBt(g));
}

// The matrix is kept symmetric because layersCollide() reads one row only: setLayersCollide(3, 5,
// false) clears bit 5 in row 3 and bit 3 in row 5. A layer outside 0 to 31 is ignored here and
// collides with everything there.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    if (collide) {
        layerMatrix_[a] |= layerBit(b);
        layerMatrix_[b] |= layerBit(a);
    } else {
        layerMatrix_[a] &= ~layerBit(b);
        layerMatrix_[b] &= ~layerBit(a);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return true;
    return (layerMatrix_[a] & layerBit(b)) != 0;
}

// ---- Registration ----------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    colliders_.add(&c);
    // Nothing is built yet, so adding many colliders in a row costs one refresh at the next
    // flush().
    topologyDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    colliders_.remove(&c);
    std::erase(triggers_, &c);
    contacts_->forget(c);
    dropStandalone(c);
    // A body must not keep pointing at a shape that is about to go: rebuild it now.
    if (RigidBody* b = c.body_) {
        c.body_ = nullptr;
        if (std::find(b->parts_.begin(), b->parts_.end(), &c) != b->parts_.end()) rebuildBody(*b);
    }
    c.shape_.reset();
    topologyDirty_ = true;
}

void PhysicsWorld::addBody(RigidBody& b) {
    bodies_.add(&b);
    topologyDirty_ = true;
}

void PhysicsWorld::removeBody(RigidBody& b) {
    bodies_.remove(&b);
    if (b.inWorld_) {
        btRigidBody* rb = b.body_.get();
        // Bullet's constraints refer to the body, so joints and wheel contacts leave the world
        // before it does. The Joint itself stays listed, and syncJoints() puts it back once its
        // bodies are in the world again.
        for (Joint* j : joints_)
            if (j->inWorld_ && (j->a_ == &b || j->b_ == &b)) {
                world_->removeConstraint(j->constraint_.get());
                j->inWorld_ = false;
            }
        stepper_->dropStepConstraintsOf(*rb);
        world_->removeRigidBody(rb);
        b.inWorld_ = false;
    }
    // Its colliders become static geometry (or go with it) at the next flush.
    for (Collider* c : colliders_)
        if (c->body_ == &b) c->body_ = nullptr;
    for (Collider* c : b.parts_) c->body_ = nullptr;
    b.parts_.clear();
    topologyDirty_ = true;
}

// Unlike removeBody(), this is final: bodyGone() marks each joint broken and already reported, so
// it never enters the world again and onBreak stays silent.
void PhysicsWorld::bodyDestroyed(RigidBody& b) {
    const std::vector<Joint*> joints = joints_;  // bodyGone takes the joint off the list
    for (Joint* j : joints)
        if (j->a_ == &b || j->b_ == &b) j->bodyGone(b);
}

void PhysicsWorld::addJoint(Joint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void PhysicsWorld::removeJoint(Joint& j) {
    if (j.inWorld_) world_->removeConstraint(j.constraint_.get());
    j.inWorld_ = false;
    std::erase(joints_, &j);
}

// ---- Topology ---------------------------------------------------------------------------------

RigidBody* PhysicsWorld::findOwner(const Collider& c) const {
    // The search starts at the collider's own object and the nearest registered body wins. A body
    // that is not registered is passed over, so its colliders may fall to one farther up.
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent()) {
        if (RigidBody* b = t->gameObject().getComponent<RigidBody>();
            b && bodies_.contains(b))
            return b;
    }
    return nullptr;
}

// Joints are synced even when the topology is clean, because addJoint() does not mark it dirty.
void PhysicsWorld::flush() {
    if (topologyDirty_) refreshTopology();
    syncJoints();
}

void PhysicsWorld::refreshTopology() {
    topologyDirty_ = false;
    std::vector<RigidBody*> touched;
    // Bullet puts each new object into its tree as it comes, and scenery comes row by row, which
    // grows the tree into a chain that every later insertion walks down. Rebuilt whenever it has
    // doubled, it stays shallow (a shipped job never has this many).
    btDbvt& fresh = static_cast<btDbvtBroadphase&>(*broadphase_).m_sets[0];
    // m_sets[0] is the tree that new proxies enter. Starting from 1000 balanced leaves, say, it is
    // rebuilt at 2000 and again at 4000, so the cost of rebuilding stays small beside that of the
    // insertions.
    int balancedAt = std::max(fresh.m_leaves, kRebalanceFrom);
    for (Collider* c : colliders_) {
        if (fresh.m_leaves >= 2 * balancedAt) {
            fresh.optimizeTopDown(kRebalanceGroup);
            balancedAt = fresh.m_leaves;
        }
        RigidBody* owner = findOwner(*c);
        if (c->trigger_) {
            // The handle stores the body a trigger rides on, so a change of owner needs a new
            // object.
            const bool remake = !c->object_ || c->shape_ == nullptr || c->body_ != owner;
            c->body_ = owner;
            if (remake) makeStandalone(*c);
        } else if (owner) {
            dropStandalone(*c);
            c->body_ = owner;
        } else {
            c->body_ = nullptr;
            // A static collider that has its object keeps it, so a refresh caused by one new body
            // does not rebuild the scenery.
            if (!c->object_) makeStandalone(*c);
        }
    }
    triggers_.clear();
    for (Collider* c : colliders_)
        if (c->trigger_ && c->object_) triggers_.push_back(c);
    // Has to follow the first loop, which sets body_. Parts are gathered in the order of
    // colliders_, so comparing the lists shows what was added or removed, and a body whose parts
    // are the same keeps its compound. One without colliders is still built, with an empty
    // compound.
    for (RigidBody* b : bodies_) {
        std::vector<Collider*> parts;
        for (Collider* c : colliders_)
            if (!c->trigger_ && c->body_ == b) parts.push_back(c);
        if (parts != b->parts_ || !b->body_ || !b->inWorld_) {
            b->parts_ = std::move(parts);
            rebuildBody(*b);
        }
    }
}

void PhysicsWorld::makeStandalone(Collider& c) {
    dropStandalone(c);
    GameObject& o = c.gameObject();
    c.shape_ = c.makeShape(o.transform().lossyScale());
    c.handle_ = PhysicsHandle{&c, c.trigger_ ? c.body_ : nullptr, c.trigger_, o.layer()};
    glm::vec3 half;
    if (!c.trigger_ && c.boxHalfExtents(o.transform().lossyScale(), half)) {
        c.handle_.box = true;
        c.handle_.boxHalf[0] = half.x;
        c.handle_.boxHalf[1] = half.y;
        c.handle_.boxHalf[2] = half.z;
    }
    // The centre is scaled, then turned with the object: a centre of (1, 0, 0) at scale 2, on an
    // unrotated object at x = 10, puts the shape at x = 12.
    const glm::vec3 pos = o.transform().position() + o.transform().rotation() * (c.center_ * o.transform().lossyScale());
    const btTransform pose = toBt(pos, o.transform().rotation());
    if (c.trigger_) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        c.object_ = std::move(ghost);
    } else {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setCollisionFlags(c.object_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        // As Bullet keeps its static bodies: the step leaves their bounding boxes alone (a moved
        // one is updated by hand), and nothing wakes them.
        c.object_->forceActivationState(ISLAND_SLEEPING);
    }
    c.object_->setCollisionShape(c.shape_.get());
    c.object_->setWorldTransform(pose);
    // Must be set before the object is added: adding it can form pairs at once, and Filter lets an
    // object without a handle pair with anything. The handle lives in the collider, so the pointer
    // holds as long as the collider does.
    c.object_->setUserPointer(&c.handle_);
    c.object_->setFriction(1.0f);
    const int group = static_cast<int>(layerBit(o.layer()));
    world_->addCollisionObject(c.object_.get(), group, -1);
    // Recorded so that the next step does not take the starting pose for a move.
    c.lastPose_ = o.transform().localToWorld();
    c.lastChanges_ = o.transform().worldChanges();
    // Several colliders may sit on one object and share this entry. The watcher is what brings
    // later moves to worldMoved().
    standalone_[&o.transform()].push_back(&c);
    o.transform().setWatcher(this);
}

void PhysicsWorld::worldMoved(Transform& t) {
    movedTransforms_.push_back(&t);
    // With no steps (a paused game) the list would only grow: keep each object once.
    if (movedTransforms_.size() >= kMovedCompactAt && movedTransforms_.size() % kMovedCompactAt == 0) {
        std::sort(movedTransforms_.begin(), movedTransforms_.end());
        movedTransforms_.erase(std::unique(movedTransforms_.begin(), movedTransforms_.end()), movedTransforms_.end());
    }
}

// The result is a member that the next call refills. Transforms serve only as lookup keys here,
// and those without a standalone collider drop out.
const std::vector<Collider*>& PhysicsWorld::movedColliders() {
    moved_.clear();
    for (const Transform* t : movedTransforms_)
        if (const auto it = standalone_.find(t); it != standalone_.end())
            moved_.insert(moved_.end(), it->second.begin(), it->second.end());
    movedTransforms_.clear();
    // In the order Bullet was given them, as a walk over every collider would meet them.
    std::sort(moved_.begin(), moved_.end(),
              [&](const Collider* a, const Collider* b) { return colliders_.orderOf(a) < colliders_.orderOf(b); });
    moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
    return moved_;
}

void PhysicsWorld::dropStandalone(Collider& c) {
    if (!c.object_) return;
    // Only the address: the object may be on its way out.
    if (const auto it = standalone_.find(&c.gameObject().transform()); it != standalone_.end()) {
        std::erase(it->second, &c);
        if (it->second.empty()) standalone_.erase(it);
    }
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
    // With a body set, the shape stays, since that body's compound may still point at it.
    if (!c.body_) c.shape_.reset();
}

// Serves both the first build and each change of parts. The body leaves Bullet's world while its
// shape and mass change, then goes back in with the velocities it had; one that was not in the
// world starts at rest.
void PhysicsWorld::rebuildBody(RigidBody& b) {
    GameObject& bo = b.gameObject();
    const glm::mat4 toBodyObject = bo.transform().worldToLocal();
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    const bool existed = b.body_ != nullptr;
    const bool wasInWorld = b.inWorld_;
    if (b.inWorld_) {
        linear = b.body_->getLinearVelocity();
        angular = b.body_->getAngularVelocity();
        world_->removeRigidBody(b.body_.get());
        b.inWorld_ = false;
    }
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* c : b.parts_) {
        GameObject& co = c->gameObject();
        c->shape_ = c->makeShape(co.transform().lossyScale());
        // The part's pose relative to the body's object, less its scale (already in the shape).
        const glm::vec3 rel = glm::vec3(toBodyObject * glm::vec4(co.transform().position() +
                                                                     co.transform().rotation() *
                                                                         (c->center_ * co.transform().lossyScale()),
                                                                 1.0f));
        const glm::quat relRot = glm::inverse(bo.transform().rotation()) * co.transform().rotation();
        // Bullet's body origin is the centre of mass, so children are placed from there: a part at
        // (0, 1, 0) with the centre of mass at (0, 0.4, 0) becomes a child at (0, 0.6, 0).
        compound->addChildShape(toBt(rel - b.centerOfMass_, relRot), c->shape_.get());
    }
    b.handle_ = PhysicsHandle{nullptr, &b, false, bo.layer()};
    // An existing btRigidBody is kept and only given the new shape, because the joints'
    // constraints hold references to it.
    if (!existed) {
        btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, compound.get());
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b.handle_);
        b.body_->setFriction(0.8f);
    } else {
        b.body_->setCollisionShape(compound.get());
    }
    // The old compound is freed here, after the body has been pointed at the new one.
    b.compound_ = std::move(compound);
    b.applyMassProperties();
    b.applyDamping();
    // A body already in the world keeps the pose Bullet has for it; only one coming in takes its
    // object's pose.
    if (!wasInWorld) b.pushPoseToBody();
    world_->addRigidBody(b.body_.get(), static_cast<int>(layerBit(bo.layer())), -1);
    b.inWorld_ = true;
    if (!b.kinematic_) {
        b.body_->setGravity(toBt(gravity_));
        b.body_->setLinearVelocity(linear);
        b.body_->setAngularVelocity(angular);
    }
    // A kinematic or neverSleep_ body is barred from sleeping; any other is woken so that it
    // reacts to its new shape.
    if (b.neverSleep_ || b.kinematic_) b.body_->forceActivationState(DISABLE_DEACTIVATION);
    else b.body_->activate(true);
    topologyDirty_ = true;  // joints may now find both bodies
    syncJoints();
    topologyDirty_ = false;
}

void PhysicsWorld::syncJoints() {
    for (Joint* j : joints_) {
        // A joint belongs in the world while it is unbroken and its bodies are in it; a null b_
        // means it holds to the world and needs no second body. Acting only on a difference from
        // inWorld_ keeps a constraint from being added twice.
        const bool want = !j->broken_ && j->a_ && j->a_->inWorld_ && (!j->b_ || j->b_->inWorld_) &&
                          j->constraint_ != nullptr;
        if (want && !j->inWorld_) {
            world_->addConstraint(j->constraint_.get(), !j->settings_.enableCollision);
            j->inWorld_ = true;
        } else if (!want && j->inWorld_) {
            world_->removeConstraint(j->constraint_.get());
            j->inWorld_ = false;
        }
    }
}

// ---- Stepping ---------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
    // Comes first so that new colliders have their objects before movedColliders() looks them up
    // and Bullet steps.
    flush();
    stepper_->step(dt, bodies_.items(), movedColliders());
    castSeconds_ = batched_->takeSeconds();
    ++steps_;
    for (RigidBody* b : bodies_) b->recordStepPose(steps_);
    contacts_->afterStep(triggers_);
    reportBrokenJoints();
}

double PhysicsWorld::bulletStepSeconds() const { return stepper_->bulletSeconds(); }

void PhysicsWorld::reportBrokenJoints() {
    // All broken joints leave the world before any handler runs, so a handler sees each joint that
    // broke in this step as inactive.
    for (Joint* j : joints_) {
        if (!j->inWorld_ || j->constraint_->isEnabled()) continue;
        // Bullet switched it off: the break force was exceeded.
        world_->removeConstraint(j->constraint_.get());
        j->inWorld_ = false;
        j->broken_ = true;
    }
    // By index, because a handler may add or remove joints and would invalidate an iterator. If a
    // removal shifts a broken joint past the index, its brokenReported_ is still false and the
    // next step reports it.
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        Joint* j = joints_[i];
        if (j->broken_ && !j->brokenReported_) {
            j->brokenReported_ = true;
            if (j->onBreak) j->onBreak();
        }
    }
}

// ---- Casts ------------------------------------------------------------------------------------

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           const CastFilter& filter) {
    // Makes colliders added since the last step visible to the cast. It does not move objects that
    // already exist: a standalone collider takes its new pose in the next step.
    flush();
    return casts_->raycast(origin, direction, maxDistance, hit, filter);
}

int PhysicsWorld::raycastAll(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found,
                             const CastFilter& filter) {
    // One flush serves the whole batch of rays.
    flush();
    return batched_->cast(rays, hits, found, filter);
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, const CastFilter& filter) {
    flush();
    return casts_->sphereCast(origin, radius, direction, maxDistance, hit, filter);
}

}  // namespace bh
