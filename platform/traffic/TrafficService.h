#pragma once
// The traffic of a scene: a TrafficSystem with a pool of car objects made from templates, moved
// in the physics step. A car on its lane is a dynamic body whose velocity is set each step to
// carry it to its next place (so a truck that hits it meets its real mass, not a wall); a car
// that is hit comes loose, is left to the physics until it settles, and is taken out of play
// when it is out of range or after a while. Every dynamic body that is not a car on its lane
// (the player's rig, a loose car) is an obstacle the cars brake for. Stoppers hold cars back
// while their objects are active.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/FrameSystem.h"
#include "platform/traffic/TrafficRoads.h"
#include "platform/traffic/TrafficSystem.h"

namespace bh {

class GameObject;
class ObjectTemplate;
class PhysicsWorld;
class RigidBody;
class Scene;
struct Contact;

class TrafficService final : public FrameSystem {
public:
    // Seconds a loose car stays in play after it came loose.
    static constexpr float kLooseLife = 20.0f;

    struct Start {
        GameObject* centre = nullptr;  // the traffic stays around it
        int count = 1;
        std::vector<const ObjectTemplate*> pool;  // car slot i is made from pool[i % size]
        float minDistanceToAdd = 100.0f;
        float distanceToRemove = 150.0f;
        float greenLightTime = -1.0f;
        float yellowLightTime = -1.0f;
    };

    explicit TrafficService(Scene& scene);
    ~TrafficService() override;
    // The scene's traffic, made on first use (after its physics world, so cars move after each
    // world step and the hits of that step are known).
    static TrafficService& of(Scene& scene);

    // Makes the pool (inactive) and starts the traffic; a second call does nothing.
    void start(const TrafficRoads& roads, const Start& how);
    bool started() const { return system_ != nullptr; }
    // Takes every car within `radius` of `point` out of play.
    void clearArea(const glm::vec3& point, float radius);
    // A stopper holds cars on the lanes it stands across while its object is active; its box
    // collider's x size is its reach across the road.
    void addStopper(GameObject& stopper);
    // True where a new car would be seen (the camera's view); cars do not appear there.
    void setViewTest(TrafficSystem::ViewTest visible);

    TrafficSystem* system() const { return system_.get(); }
    // The pooled car objects, by slot.
    const std::vector<GameObject*>& cars() const { return cars_; }
    // How many times a car was knocked off its lane.
    int hits() const { return hits_; }
    // The slot of a car object (or of one of its children), −1 for anything else.
    int slotOf(const GameObject* object) const;

    void fixedStep(float dt) override;

    // Called by the cars' contact listeners.
    void carHit(int slot, const Contact& contact);

private:
    struct Footprint {
        glm::vec3 centre{0.0f};  // in the body object's space
        glm::vec3 half{1.0f};
        std::size_t parts = 0;
    };
    struct Slot {
        GameObject* object = nullptr;
        RigidBody* body = nullptr;
        float middle = 0.0f;  // m ahead of the object's origin where its middle lies
        float looseTime = 0.0f;
    };
    void activate(int slot);
    void deactivate(int slot);
    void gatherObstacles();
    void drive(int slot, float dt);
    const Footprint& footprintOf(RigidBody& body);

    Scene& scene_;
    PhysicsWorld& physics_;
    std::unique_ptr<TrafficSystem> system_;
    GameObject* centre_ = nullptr;
    std::weak_ptr<const void> centreAlive_;
    GameObject* poolRoot_ = nullptr;
    std::vector<GameObject*> cars_;
    std::vector<Slot> slots_;
    std::unordered_map<const RigidBody*, int> carBodies_;
    std::unordered_map<const RigidBody*, Footprint> footprints_;
    struct Stopper {
        GameObject* object;
        std::weak_ptr<const void> alive;
        int id;
    };
    std::vector<Stopper> stoppers_;
    TrafficSystem::ViewTest visible_;
    int hits_ = 0;
};

}  // namespace bh
