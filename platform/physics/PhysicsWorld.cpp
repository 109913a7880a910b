#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"

namespace bh {

namespace {

const PhysicsHandle* handleOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

bool isDynamic(const PhysicsHandle& h) { return h.body && !h.body->isKinematic(); }

template <class Hook>
void sendTo(GameObject& object, const Contact& contact, Hook hook) {
    if (object.isDestroyed() || !object.activeInHierarchy()) return;
    // Index loop: a hook may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.isActiveAndEnabled()) hook(c, contact);
    }
}

// The components of a collider's object hear it, and so do those of the body it belongs to.
template <class Hook>
void deliver(Collider& self, GameObject* other, const std::string& otherTag, glm::vec3 impulse, glm::vec3 point,
             Hook hook) {
    Contact contact{other, otherTag, impulse, point};
    sendTo(self.gameObject(), contact, hook);
    if (RigidBody* b = self.attachedBody(); b && &b->gameObject() != &self.gameObject())
        sendTo(b->gameObject(), contact, hook);
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& world, const CastFilter& filter)
        : ClosestRayResultCallback(from, to), world_(world), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.castAccepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world_.colliderOf(*r.m_collisionObject, child);
        if (!world_.castAcceptsCollider(c, filter_)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const PhysicsWorld& world_;
    const CastFilter& filter_;
    Collider* collider = nullptr;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& world, const CastFilter& filter)
        : ClosestConvexResultCallback(from, to), world_(world), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.castAccepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world_.colliderOf(*r.m_hitCollisionObject, child);
        if (!world_.castAcceptsCollider(c, filter_)) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const PhysicsWorld& world_;
    const CastFilter& filter_;
    Collider* collider = nullptr;
};

void fillHit(RaycastHit& hit, Collider* c, const btCollisionObject* object) {
    hit.collider = c;
    const PhysicsHandle* h = handleOf(object);
    hit.body = h ? h->body : nullptr;
    if (h && h->trigger) hit.body = nullptr;
    hit.object = c ? &c->gameObject() : (hit.body ? &hit.body->gameObject() : nullptr);
}

}  // namespace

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
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(toBt(gravity_));
    ghostCallback_ = std::make_unique<btGhostPairCallback>();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    filter_ = std::make_unique<Filter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Statics and triggers that move are updated by hand; only active bodies need it each step.
    world_->setForceUpdateAllAabbs(false);
}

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
    for (RigidBody* b : bodies_)
        if (b->body_ && !b->kinematic_) b->body_->setGravity(toBt(g));
}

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
    topologyDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    colliders_.remove(&c);
    forgetPairsOf(c);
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
        for (Joint* j : joints_)
            if (j->inWorld_ && (j->a_ == &b || j->b_ == &b)) {
                world_->removeConstraint(j->constraint_.get());
                j->inWorld_ = false;
            }
        std::erase_if(stepConstraints_, [&](btTypedConstraint* c) {
            if (&c->getRigidBodyA() != rb && &c->getRigidBodyB() != rb) return false;
            world_->removeConstraint(c);
            return true;
        });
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

void PhysicsWorld::addStepConstraint(btTypedConstraint& constraint) {
    // Collision between the two stays on: a wheel's row must not let the frame sink into the
    // body it stands on.
    world_->addConstraint(&constraint, false);
    stepConstraints_.push_back(&constraint);
}

// ---- Topology ---------------------------------------------------------------------------------

RigidBody* PhysicsWorld::findOwner(const Collider& c) const {
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent()) {
        if (RigidBody* b = t->gameObject().getComponent<RigidBody>();
            b && bodies_.contains(b))
            return b;
    }
    return nullptr;
}

void PhysicsWorld::flush() {
    if (topologyDirty_) refreshTopology();
    syncJoints();
}

void PhysicsWorld::refreshTopology() {
    topologyDirty_ = false;
    std::vector<RigidBody*> touched;
    for (Collider* c : colliders_) {
        RigidBody* owner = findOwner(*c);
        if (c->trigger_) {
            const bool remake = !c->object_ || c->shape_ == nullptr || c->body_ != owner;
            c->body_ = owner;
            if (remake) makeStandalone(*c);
        } else if (owner) {
            dropStandalone(*c);
            c->body_ = owner;
        } else {
            c->body_ = nullptr;
            if (!c->object_) makeStandalone(*c);
        }
    }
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
    const glm::vec3 pos = o.transform().position() + o.transform().rotation() * (c.center_ * o.transform().lossyScale());
    const btTransform pose = toBt(pos, o.transform().rotation());
    if (c.trigger_) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        c.object_ = std::move(ghost);
    } else {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setCollisionFlags(c.object_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    c.object_->setCollisionShape(c.shape_.get());
    c.object_->setWorldTransform(pose);
    c.object_->setUserPointer(&c.handle_);
    c.object_->setFriction(1.0f);
    const int group = static_cast<int>(layerBit(o.layer()));
    world_->addCollisionObject(c.object_.get(), group, -1);
    c.lastPose_ = o.transform().localToWorld();
}

void PhysicsWorld::dropStandalone(Collider& c) {
    if (!c.object_) return;
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
    if (!c.body_) c.shape_.reset();
}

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
        compound->addChildShape(toBt(rel - b.centerOfMass_, relRot), c->shape_.get());
    }
    b.handle_ = PhysicsHandle{nullptr, &b, false, bo.layer()};
    if (!existed) {
        btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, compound.get());
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b.handle_);
        b.body_->setFriction(0.8f);
    } else {
        b.body_->setCollisionShape(compound.get());
    }
    b.compound_ = std::move(compound);
    b.applyMassProperties();
    b.applyDamping();
    if (!wasInWorld) b.pushPoseToBody();
    world_->addRigidBody(b.body_.get(), static_cast<int>(layerBit(bo.layer())), -1);
    b.inWorld_ = true;
    if (!b.kinematic_) {
        b.body_->setGravity(toBt(gravity_));
        b.body_->setLinearVelocity(linear);
        b.body_->setAngularVelocity(angular);
    }
    if (b.neverSleep_ || b.kinematic_) b.body_->forceActivationState(DISABLE_DEACTIVATION);
    else b.body_->activate(true);
    topologyDirty_ = true;  // joints may now find both bodies
    syncJoints();
    topologyDirty_ = false;
}

void PhysicsWorld::syncJoints() {
    for (Joint* j : joints_) {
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

void PhysicsWorld::syncBeforeStep(float /*dt*/) {
    flush();
    for (RigidBody* b : bodies_) {
        if (!b->inWorld_) continue;
        if (b->kinematic_) {
            b->pushPoseToBody();
            continue;
        }
        // Moved by code since the last step (a tow, a respawn): the body jumps there.
        b->followTransform();
    }
    for (Collider* c : colliders_) {
        if (!c->object_) continue;
        const glm::mat4 pose = c->gameObject().transform().localToWorld();
        if (pose == c->lastPose_) continue;
        c->lastPose_ = pose;
        const Transform& t = c->gameObject().transform();
        const glm::vec3 pos = t.position() + t.rotation() * (c->center_ * t.lossyScale());
        c->object_->setWorldTransform(toBt(pos, t.rotation()));
        world_->updateSingleAabb(c->object_.get());
    }
}

void PhysicsWorld::syncAfterStep() {
    for (RigidBody* b : bodies_) {
        if (!b->inWorld_ || b->kinematic_ || !b->body_->isActive()) continue;
        const btVector3 w = b->body_->getAngularVelocity();
        const float speed = w.length();
        if (speed > b->maxAngularVelocity_ && speed > 0.0f) b->body_->setAngularVelocity(w * (b->maxAngularVelocity_ / speed));
        b->pullPoseFromBody();
    }
}

void PhysicsWorld::fixedStep(float dt) {
    syncBeforeStep(dt);
    const auto started = std::chrono::steady_clock::now();
    world_->stepSimulation(dt, 1, dt);
    bulletSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    castSeconds_ = castsSoFar_;
    castsSoFar_ = 0.0;
    ++steps_;
    for (btTypedConstraint* c : stepConstraints_) world_->removeConstraint(c);
    stepConstraints_.clear();
    syncAfterStep();

    std::set<Pair> triggers;
    collectTriggers(triggers);
    std::vector<std::pair<Pair, Contact>> enters;
    std::set<Pair> collisions;
    collectCollisions(collisions, enters);
    collisionPairs_ = std::move(collisions);
    dispatch(triggers, enters);
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject& object, int childIndex) const {
    const PhysicsHandle* h = handleOf(&object);
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    if (h->body && childIndex >= 0 && childIndex < static_cast<int>(h->body->parts_.size()))
        return h->body->parts_[static_cast<std::size_t>(childIndex)];
    return nullptr;
}

void PhysicsWorld::collectTriggers(std::set<Pair>& now) {
    btManifoldArray manifolds;
    for (Collider* c : colliders_) {
        if (!c->trigger_ || !c->object_) continue;
        auto* ghost = static_cast<btPairCachingGhostObject*>(c->object_.get());
        btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair* wp = world_->getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
            if (!wp || !wp->m_algorithm) continue;
            manifolds.resize(0);
            wp->m_algorithm->getAllContactManifolds(manifolds);
            // Bounding boxes overlap; the manifolds say whether the shapes really do.
            for (int m = 0; m < manifolds.size(); ++m) {
                const btPersistentManifold* mf = manifolds[m];
                const bool ghostFirst = mf->getBody0() == ghost;
                const btCollisionObject* other = ghostFirst ? mf->getBody1() : mf->getBody0();
                for (int k = 0; k < mf->getNumContacts(); ++k) {
                    const btManifoldPoint& pt = mf->getContactPoint(k);
                    if (pt.getDistance() >= 0.0f) continue;
                    Collider* oc = colliderOf(*other, ghostFirst ? pt.m_index1 : pt.m_index0);
                    if (oc && oc != c) now.insert(c < oc ? Pair{c, oc} : Pair{oc, c});
                    break;
                }
            }
        }
    }
}

void PhysicsWorld::collectCollisions(std::set<Pair>& now, std::vector<std::pair<Pair, Contact>>& enters) {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* mf = dispatcher_->getManifoldByIndexInternal(i);
        const PhysicsHandle* h0 = handleOf(mf->getBody0());
        const PhysicsHandle* h1 = handleOf(mf->getBody1());
        if (!h0 || !h1 || h0->trigger || h1->trigger) continue;
        glm::vec3 impulse{0.0f};
        const btManifoldPoint* first = nullptr;
        for (int k = 0; k < mf->getNumContacts(); ++k) {
            const btManifoldPoint& pt = mf->getContactPoint(k);
            if (pt.getDistance() > 0.0f) continue;
            if (!first) first = &pt;
            impulse += toGlm(pt.m_normalWorldOnB) * pt.m_appliedImpulse;
        }
        if (!first) continue;
        Collider* c0 = colliderOf(*mf->getBody0(), first->m_index0);
        Collider* c1 = colliderOf(*mf->getBody1(), first->m_index1);
        if (!c0 || !c1) continue;
        const Pair key = c0 < c1 ? Pair{c0, c1} : Pair{c1, c0};
        const bool inserted = now.insert(key).second;
        if (collisionPairs_.count(key)) continue;
        // `impulse` acts on body 0; store it as acting on the pair's first collider.
        const glm::vec3 onFirst = key.a == c0 ? impulse : -impulse;
        if (inserted) {
            enters.push_back({key, Contact{nullptr, {}, onFirst, toGlm(first->getPositionWorldOnB())}});
        } else {
            for (auto& e : enters)
                if (e.first == key) e.second.impulse += onFirst;
        }
    }
}

void PhysicsWorld::forgetPairsOf(const Collider& c) {
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->a == &c || it->b == &c) {
            endedTriggers_.push_back({*it, it->a->lifetime(), it->b->lifetime()});
            it = triggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(collisionPairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsWorld::dispatch(const std::set<Pair>& triggers, std::vector<std::pair<Pair, Contact>>& collisionEnters) {
    const auto enter = [](Component& c, const Contact& ct) { c.onTriggerEnter(ct); };
    const auto stay = [](Component& c, const Contact& ct) { c.onTriggerStay(ct); };
    const auto exit = [](Component& c, const Contact& ct) { c.onTriggerExit(ct); };
    const auto hit = [](Component& c, const Contact& ct) { c.onCollisionEnter(ct); };
    const auto both = [](const Pair& p, auto hook, glm::vec3 impulseOnA, glm::vec3 point) {
        deliver(*p.a, &p.b->gameObject(), p.b->gameObject().tag(), impulseOnA, point, hook);
        deliver(*p.b, &p.a->gameObject(), p.a->gameObject().tag(), -impulseOnA, point, hook);
    };

    // Hooks may add or remove colliders: work from copies and the sets made before they ran.
    std::vector<Pair> exits;
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), triggers.begin(), triggers.end(),
                        std::back_inserter(exits));
    const std::set<Pair> previous = triggerPairs_;
    triggerPairs_ = triggers;
    auto ended = std::move(endedTriggers_);
    endedTriggers_.clear();

    for (const EndedPair& e : ended) {
        const bool aAlive = !e.aLife.expired();
        const bool bAlive = !e.bLife.expired();
        if (aAlive) deliver(*e.pair.a, bAlive ? &e.pair.b->gameObject() : nullptr,
                            bAlive ? e.pair.b->gameObject().tag() : std::string(), {}, {}, exit);
        if (bAlive) deliver(*e.pair.b, aAlive ? &e.pair.a->gameObject() : nullptr,
                            aAlive ? e.pair.a->gameObject().tag() : std::string(), {}, {}, exit);
    }
    for (const Pair& p : exits) both(p, exit, glm::vec3(0.0f), glm::vec3(0.0f));
    for (const Pair& p : triggers) {
        if (!triggerPairs_.count(p)) continue;  // a hook removed one of the colliders
        if (!previous.count(p)) both(p, enter, glm::vec3(0.0f), glm::vec3(0.0f));
        if (triggerPairs_.count(p)) both(p, stay, glm::vec3(0.0f), glm::vec3(0.0f));
    }
    for (auto& [pair, contact] : collisionEnters) {
        if (!collisionPairs_.count(pair)) continue;
        both(pair, hit, contact.impulse, contact.point);
    }

    for (Joint* j : joints_) {
        if (!j->inWorld_ || j->constraint_->isEnabled()) continue;
        // Bullet switched it off: the break force was exceeded.
        world_->removeConstraint(j->constraint_.get());
        j->inWorld_ = false;
        j->broken_ = true;
    }
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        Joint* j = joints_[i];
        if (j->broken_ && !j->brokenReported_) {
            j->brokenReported_ = true;
            if (j->onBreak) j->onBreak();
        }
    }
}

// ---- Casts ------------------------------------------------------------------------------------

bool PhysicsWorld::castAccepts(const btCollisionObject& object, const CastFilter& filter) const {
    const PhysicsHandle* h = handleOf(&object);
    if (!h) return false;
    if (h->trigger && !filter.hitTriggers) return false;
    if (!h->trigger && h->body)
        for (RigidBody* ignored : filter.ignore)
            if (ignored == h->body) return false;
    return true;
}

bool PhysicsWorld::castAcceptsCollider(const Collider* c, const CastFilter& filter) const {
    if (!c) return false;
    const int layer = c->gameObject().layer();
    if (layer == kIgnoreCastsLayer) return false;
    return (filter.layers & layerBit(layer)) != 0;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           const CastFilter& filter) {
    flush();
    const float len = glm::length(direction);
    if (len <= 0.0f || maxDistance <= 0.0f) return false;
    const glm::vec3 dir = direction / len;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * maxDistance);
    RayCallback cb(from, to, *this, filter);
    // The default sub-simplex cast is off by decimetres on a large box (a ground slab).
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.centre = hit.point;
    hit.fraction = cb.m_closestHitFraction;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    fillHit(hit, cb.collider, cb.m_collisionObject);
    return true;
}

namespace {
// Where along from→to (0..1) the segment meets a box, and the face's normal; a start inside the
// box meets the face it leaves by, as a ray inside a triangle mesh does.
bool segmentBox(const btVector3& from, const btVector3& to, const btTransform& pose, const float half[3],
                btScalar& fraction, btVector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 o = (from - pose.getOrigin()) * basis;  // into the box's axes
    const btVector3 d = (to - from) * basis;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1, leaveAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(o[i]) > half[i]) return false;
            continue;
        }
        btScalar a = (-half[i] - o[i]) / d[i];
        btScalar b = (half[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            enterAxis = i;
        }
        if (b < leave) {
            leave = b;
            leaveAxis = i;
        }
        if (enter > leave) return false;
    }
    const bool inside = enter < 0.0f;
    const btScalar t = inside ? leave : enter;
    const int axis = inside ? leaveAxis : enterAxis;
    if (t < 0.0f || t > 1.0f || axis < 0) return false;
    btVector3 n(0, 0, 0);
    n[axis] = (d[axis] > 0.0f) == inside ? 1.0f : -1.0f;
    fraction = t;
    normal = basis * n;
    return true;
}

struct CollectProxies final : btBroadphaseAabbCallback {
    CollectProxies(const PhysicsWorld& w, const CastFilter& f, std::vector<btCollisionObject*>& out)
        : world(w), filter(f), objects(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (world.castAccepts(*o, filter)) objects.push_back(o);
        return true;
    }
    const PhysicsWorld& world;
    const CastFilter& filter;
    std::vector<btCollisionObject*>& objects;
};
}  // namespace

int PhysicsWorld::raycastAll(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found,
                             const CastFilter& filter) {
    flush();
    if (rays.empty()) return 0;
    const auto started = std::chrono::steady_clock::now();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    for (const Ray& r : rays) {
        const btVector3 a = toBt(r.origin);
        const btVector3 b = toBt(r.origin + r.direction * r.length);
        lo.setMin(a);
        lo.setMin(b);
        hi.setMax(a);
        hi.setMax(b);
    }
    candidates_.clear();
    CollectProxies collect(*this, filter, candidates_);
    broadphase_->aabbTest(lo, hi, collect);

    int count = 0;
    for (std::size_t i = 0; i < rays.size() && i < hits.size() && i < found.size(); ++i) {
        const Ray& r = rays[i];
        const btVector3 from = toBt(r.origin);
        const btVector3 to = toBt(r.origin + r.direction * r.length);
        btVector3 rayLo = from, rayHi = from;
        rayLo.setMin(to);
        rayHi.setMax(to);
        RayCallback cb(from, to, *this, filter);
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btTransform fromT, toT;
        fromT.setIdentity();
        fromT.setOrigin(from);
        toT.setIdentity();
        toT.setOrigin(to);
        for (btCollisionObject* o : candidates_) {
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(rayLo, rayHi, p->m_aabbMin, p->m_aabbMax)) continue;
            if (const PhysicsHandle* h = handleOf(o); h && h->box) {
                btScalar fraction;
                btVector3 normal;
                if (segmentBox(from, to, o->getWorldTransform(), h->boxHalf, fraction, normal) &&
                    fraction < cb.m_closestHitFraction && castAcceptsCollider(h->collider, filter)) {
                    cb.m_closestHitFraction = fraction;
                    cb.m_collisionObject = o;
                    cb.m_hitNormalWorld = normal;
                    cb.m_hitPointWorld = from.lerp(to, fraction);
                    cb.collider = h->collider;
                }
                continue;
            }
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        }
        found[i] = cb.hasHit();
        if (!found[i]) continue;
        ++count;
        RaycastHit& hit = hits[i];
        hit.point = toGlm(cb.m_hitPointWorld);
        hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        hit.centre = hit.point;
        hit.fraction = cb.m_closestHitFraction;
        hit.distance = cb.m_closestHitFraction * r.length;
        fillHit(hit, cb.collider, cb.m_collisionObject);
    }
    castsSoFar_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return count;
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, const CastFilter& filter) {
    flush();
    const float len = glm::length(direction);
    if (len <= 0.0f || maxDistance <= 0.0f || radius <= 0.0f) return false;
    const glm::vec3 dir = direction / len;
    const glm::vec3 end = origin + dir * maxDistance;
    btSphereShape sphere(radius);
    btTransform from;
    from.setIdentity();
    from.setOrigin(toBt(origin));
    btTransform to;
    to.setIdentity();
    to.setOrigin(toBt(end));
    SweepCallback cb(from.getOrigin(), to.getOrigin(), *this, filter);
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    // The contact point is on the surface; where the sphere stood is along the path.
    hit.centre = glm::mix(origin, end, cb.m_closestHitFraction);
    hit.fraction = cb.m_closestHitFraction;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    fillHit(hit, cb.collider, cb.m_hitCollisionObject);
    return true;
}

}  // namespace bh
