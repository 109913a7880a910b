/*
 * Turns Bullet's contact manifolds into events on components. After a step, both kinds of pairs
 * are gathered completely before the first hook runs, then compared with the pairs kept from the
 * step before. A pair is stored in address order, so the same two colliders give the same key
 * whichever side reports them. Hooks can call back into forget(), which edits the member sets, so
 * the dispatch loops run over separate containers and look pairs up in the members again before
 * delivering.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletHandles.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace bh {

namespace {

template <class Hook>
void sendTo(GameObject& object, const Contact& contact, Hook hook) {
    if (object.isDestroyed() || !object.activeInHierarchy()) return;
    // Index loop: a hook may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        // Fetched anew on each turn, because adding a component can move the list's storage. The
        // enabled check is also made per component, so one that an earlier hook disabled is
        // skipped.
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
    // When the body sits on the collider's own object, its components have already heard the
    // contact and must not hear it twice.
    if (RigidBody* b = self.attachedBody(); b && &b->gameObject() != &self.gameObject())
        sendTo(b->gameObject(), contact, hook);
}

}  // namespace

void ContactTracker::afterStep(const std::vector<Collider*>& triggerVolumes) {
    std::set<Pair> triggers;
    collectTriggers(triggerVolumes, triggers);
    Enters enters;
    std::set<Pair> collisions;
    collectCollisions(collisions, enters);
    // The old set had to last through collectCollisions, which uses it to tell new contacts from
    // continuing ones. The new one must be in place before dispatch, so that forget() called from
    // a hook removes pairs from it.
    collisionPairs_ = std::move(collisions);
    dispatch(triggers, enters);
}

void ContactTracker::collectTriggers(const std::vector<Collider*>& triggers, std::set<Pair>& now) {
    btManifoldArray manifolds;
    for (Collider* c : triggers) {
        if (!c->isTrigger() || !c->object_) continue;
        // The cast relies on the world giving each trigger a pair caching ghost as its object.
        auto* ghost = static_cast<btPairCachingGhostObject*>(c->object_.get());
        btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            // The ghost's own list only says who overlaps; the collision algorithm that holds the
            // manifolds hangs on the world's pair for the same two proxies.
            btBroadphasePair* wp = world_.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
            if (!wp || !wp->m_algorithm) continue;
            // The call below appends, so the previous pair's manifolds have to go first.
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
                    // Two triggers that overlap each list the other; ordering by address makes
                    // both finds one entry in the set.
                    if (oc && oc != c) now.insert(c < oc ? Pair{c, oc} : Pair{oc, c});
                    // One penetrating point is enough for this manifold.
                    break;
                }
            }
        }
    }
}

void ContactTracker::collectCollisions(std::set<Pair>& now, Enters& enters) {
    btDispatcher& dispatcher = *world_.getDispatcher();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(i);
        const PhysicsHandle* h0 = handleOf(mf->getBody0());
        const PhysicsHandle* h1 = handleOf(mf->getBody1());
        if (!h0 || !h1 || h0->trigger || h1->trigger) continue;
        glm::vec3 impulse{0.0f};
        const btManifoldPoint* first = nullptr;
        for (int k = 0; k < mf->getNumContacts(); ++k) {
            const btManifoldPoint& pt = mf->getContactPoint(k);
            // Manifolds can hold points that are still apart; those count neither as touching nor
            // towards the impulse.
            if (pt.getDistance() > 0.0f) continue;
            if (!first) first = &pt;
            impulse += toGlm(pt.m_normalWorldOnB) * pt.m_appliedImpulse;
        }
        // Bounding boxes that are near each other can keep a manifold with no touching point.
        if (!first) continue;
        Collider* c0 = colliderOf(*mf->getBody0(), first->m_index0);
        Collider* c1 = colliderOf(*mf->getBody1(), first->m_index1);
        if (!c0 || !c1) continue;
        const Pair key = c0 < c1 ? Pair{c0, c1} : Pair{c1, c0};
        // Several manifolds can lead to the same two colliders, so the key may already be there.
        const bool inserted = now.insert(key).second;
        // Touching since the last step: the pair stays in the new set but raises no enter.
        if (collisionPairs_.count(key)) continue;
        // `impulse` acts on body 0; store it as acting on the pair's first collider.
        const glm::vec3 onFirst = key.a == c0 ? impulse : -impulse;
        if (inserted) {
            // The other object and its tag stay empty here, since they differ for each side;
            // deliver() fills them in.
            enters.push_back({key, Contact{nullptr, {}, onFirst, toGlm(first->getPositionWorldOnB())}});
        } else {
            // A later manifold of a new pair adds to its impulse, so 3 and 2 along one direction
            // arrive as a single enter with 5.
            for (auto& e : enters)
                if (e.first == key) e.second.impulse += onFirst;
        }
    }
}

// Both colliders of a pair must still be alive here, as their lifetimes are taken now to tell
// later whether they can be used. If the collider is added again and still touches, its pairs
// count as new: triggers hear an exit and then an enter.
void ContactTracker::forget(const Collider& c) {
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->a == &c || it->b == &c) {
            endedTriggers_.push_back({*it, it->a->lifetime(), it->b->lifetime()});
            it = triggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
    // Collisions have no exit event, so these pairs are simply dropped.
    std::erase_if(collisionPairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

void ContactTracker::dispatch(const std::set<Pair>& triggers, Enters& collisionEnters) {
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
    // Pairs that forget() took out are no longer in triggerPairs_, so they do not get a second
    // exit from here.
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), triggers.begin(), triggers.end(),
                        std::back_inserter(exits));
    const std::set<Pair> previous = triggerPairs_;
    // Set before any hook runs, so that a collider removed by a hook disappears from the current
    // pairs, and the checks below notice.
    triggerPairs_ = triggers;
    // Taken out first, because a hook that removes a collider appends new entries, which wait for
    // the next step.
    auto ended = std::move(endedTriggers_);
    endedTriggers_.clear();

    for (const EndedPair& e : ended) {
        const bool aAlive = !e.aLife.expired();
        const bool bAlive = !e.bLife.expired();
        // The survivor hears the exit even if its partner is gone, with a null object and an empty
        // tag; the dead pointer is not followed.
        if (aAlive) deliver(*e.pair.a, bAlive ? &e.pair.b->gameObject() : nullptr,
                            bAlive ? e.pair.b->gameObject().tag() : std::string(), {}, {}, exit);
        if (bAlive) deliver(*e.pair.b, aAlive ? &e.pair.a->gameObject() : nullptr,
                            aAlive ? e.pair.a->gameObject().tag() : std::string(), {}, {}, exit);
    }
    for (const Pair& p : exits) both(p, exit, glm::vec3(0.0f), glm::vec3(0.0f));
    for (const Pair& p : triggers) {
        if (!triggerPairs_.count(p)) continue;  // a hook removed one of the colliders
        // A new pair gets its enter and, in the same step, its first stay.
        if (!previous.count(p)) both(p, enter, glm::vec3(0.0f), glm::vec3(0.0f));
        // Checked again because the enter hook may have removed one of the two.
        if (triggerPairs_.count(p)) both(p, stay, glm::vec3(0.0f), glm::vec3(0.0f));
    }
    for (auto& [pair, contact] : collisionEnters) {
        // An earlier hook in this step, trigger or collision, may have removed one of the
        // colliders.
        if (!collisionPairs_.count(pair)) continue;
        both(pair, hit, contact.impulse, contact.point);
    }
}

}  // namespace bh
