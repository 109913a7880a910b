#pragma once
// Who touches whom, step by step. After each world step it collects the trigger pairs whose
// shapes really overlap and the solid pairs in contact, diffs them with the last step, and tells
// the components of both objects about trigger enters, stays and exits and collision enters,
// never from inside Bullet. Inside the physics layer only.

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Contact.h"

class btCollisionWorld;

namespace bh {

class Collider;

class ContactTracker {
public:
    explicit ContactTracker(btCollisionWorld& world) : world_(world) {}

    // Call right after the step; the hooks it runs may add or remove colliders.
    // `triggers`: the world's trigger volumes.
    void afterStep(const std::vector<Collider*>& triggers);
    // A collider going away: its trigger partners hear the exit after the next step.
    void forget(const Collider& c);

private:
    struct Pair {
        Collider* a;
        Collider* b;
        auto operator<=>(const Pair&) const = default;
    };
    struct EndedPair {
        Pair pair;
        std::weak_ptr<const void> aLife, bLife;
    };
    using Enters = std::vector<std::pair<Pair, Contact>>;

    void collectTriggers(const std::vector<Collider*>& triggers, std::set<Pair>& now);
    void collectCollisions(std::set<Pair>& now, Enters& enters);
    void dispatch(const std::set<Pair>& triggers, Enters& collisionEnters);

    btCollisionWorld& world_;
    std::set<Pair> triggerPairs_;
    std::set<Pair> collisionPairs_;
    std::vector<EndedPair> endedTriggers_;
};

}  // namespace bh
