#pragma once
// The traffic itself, apart from any scene: a fixed number of car slots on a lane graph, kept
// around a centre point. Each step the lights advance, every car picks its acceleration by the
// Intelligent Driver Model from what is ahead of it (cars, obstacles such as the player's rig,
// red lights, stop lines, stoppers), may change lane, and moves along its lanes; cars beyond the
// remove distance leave play and free slots are filled again no nearer than the add distance,
// out of view when a view test is given (or, when no place out of view turns up for a while,
// far off near the remove distance). The scene side (objects, bodies, hits) is TrafficService.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Random.h"
#include "platform/traffic/Idm.h"
#include "platform/traffic/LaneGraph.h"
#include "platform/traffic/TrafficLight.h"

namespace bh {

struct TrafficSettings {
    int count = 1;                   // cars kept in play around the centre
    float minDistanceToAdd = 100.0f; // m
    float distanceToRemove = 150.0f; // m
    float greenLightTime = -1.0f;    // s; −1: TrafficLight::kDefaultGreen
    float yellowLightTime = -1.0f;   // s; −1: TrafficLight::kDefaultYellow
    std::uint64_t seed = 0x7a4f1c;
};

class TrafficSystem {
public:
    struct Car {
        bool active = false;
        bool loose = false;  // knocked off its lane: the scene moves it until it is taken out
        int lane = -1;
        int nextLane = -1;   // the lane it takes at the end of this one
        float s = 0.0f;      // m along the lane, at the car's middle
        float v = 0.0f;      // m/s
        float a = 0.0f;      // m/s² of the last step
        float room = 0.0f;   // m it may still move before it is closer than the minimum gap
        float desiredFactor = 1.0f;  // this driver's share of the speed limit
        float length = 4.5f, width = 1.8f;  // m
        float laneShift = 0.0f;      // m right of the lane, fading out after a lane change
        float laneChangeWait = 0.0f; // s until it next thinks about changing lane
        float stoodAtLine = 0.0f;    // s held at a stop sign's line
        int fromLane = -1;           // the lane it is leaving while it changes lane
        int claim = -1;              // the junction it has been let into, until it is through
        int claimApproach = -1;
        long yellowSerial = -1;      // the yellow it decided about, and what it decided
        bool stopForYellow = false;
        glm::vec3 position{0.0f};    // the ground point under its middle, after the last step
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
    };
    // Something cars must not drive into: a box on the ground (the player's truck, its trailer,
    // a car that came loose).
    struct Obstacle {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 velocity{0.0f};
        float halfLength = 1.0f, halfWidth = 1.0f;
    };
    using Hook = std::function<void(int slot)>;
    using ViewTest = std::function<bool(const glm::vec3&)>;

    // One slot per entry of `sizes` (length, width in metres); settings.count of them are kept
    // in play (at most as many as there are slots).
    TrafficSystem(LaneGraph graph, const TrafficSettings& settings, std::vector<glm::vec2> sizes);

    const LaneGraph& graph() const { return graph_; }
    const TrafficSettings& settings() const { return settings_; }
    Idm& idm() { return idm_; }
    const std::vector<Car>& cars() const { return cars_; }
    int activeCount() const;
    const TrafficLight& light(int junction) const { return lights_[static_cast<std::size_t>(junction)]; }

    // The next line a vehicle driving on the lanes must stop at: a light that is red (or yellow
    // and far enough to stop for comfortably at `speed`), or a stop sign's line. Searched on the
    // road lane under `position` that runs along `forward`, up to `reach` metres ahead.
    struct Stop {
        glm::vec3 at{0.0f};     // the middle of the line
        float distance = 0.0f;  // m ahead of `position` along the lane
        bool stopSign = false;  // stop, then go when the way is clear
    };
    std::optional<Stop> stopAhead(const glm::vec3& position, const glm::vec3& forward, float speed, float reach) const;

    void setCentre(const glm::vec3& centre) { centre_ = centre; }
    // Called with every point a new car would stand on; true keeps it from appearing there.
    void setViewTest(ViewTest visible) { visible_ = std::move(visible); }
    void setHooks(Hook activate, Hook deactivate);
    void setObstacles(std::vector<Obstacle> obstacles) { obstacles_ = std::move(obstacles); }
    // A stopper holds cars back on every lane it stands across while it is active; `halfWidth`
    // is its reach to either side (m). Returns its id.
    int addStopper(const glm::vec3& position, float halfWidth);
    void setStopperActive(int id, bool active);

    void step(float dt);

    // Puts a car in play at a place (for tests and set pieces); false when the slot is taken.
    bool place(int slot, int lane, float s, float v);
    // A driver's share of the speed limit (0.85 to 1.05 when it comes into play).
    void setDesiredFactor(int slot, float share) { cars_[static_cast<std::size_t>(slot)].desiredFactor = share; }
    // Takes out of play every car within `radius` of `point` (ground plane).
    void clearArea(const glm::vec3& point, float radius);
    // The car left its lane (it was hit); its slot stays taken until release().
    void loosen(int slot);
    void setLoosePosition(int slot, const glm::vec3& position) { cars_[static_cast<std::size_t>(slot)].position = position; }
    void release(int slot);

private:
    struct LaneObstacle {
        float sMin, sMax, v;
    };
    struct LaneStop {
        int stopper;
        float s;
    };
    struct Leader {
        float gap;
        float v;
    };
    void deactivate(int slot);
    void activate(int slot, int lane, float s, float v);
    int pickNext(int lane);
    void sortLanes();
    void projectObstacles();
    void claimJunctions();
    // Whether the car may go past the gate (stop line or lane end) of the junction its lane
    // leads into; `toGate` is how far its front is from it.
    bool mayEnter(Car& car, const LaneGraph::Lane& lane, float toGate);
    // Acceleration of a car driving on `lane` at `s` (it may be a lane it considers moving to).
    float accelerationOn(const Car& car, int slot, int lane, float s, bool withRules);
    // The nearest car or obstacle ahead of a front at `front` on `lane` (m), then on `next` and
    // the lane after it when it has only one; gap infinite when nothing is within `reach`.
    Leader leaderOn(int lane, float front, int next, int self, float reach) const;
    int followerOn(int lane, float s) const;
    void considerLaneChange(int slot, float dt, float aHere);
    void moveAlong(int slot, float dt);
    void updatePose(Car& car) const;
    // Fills free slots; `waited` is the time since the last call.
    void spawn(float waited);
    bool spawnAt(int lane, float s, bool mayBeSeen);

    LaneGraph graph_;
    TrafficSettings settings_;
    Idm idm_;
    Random random_;
    std::vector<Car> cars_;
    std::vector<TrafficLight> lights_;
    std::vector<std::vector<int>> laneCars_;  // per lane, slots in order of s
    std::vector<std::vector<LaneObstacle>> laneObstacles_;
    std::vector<std::vector<LaneStop>> laneStops_;
    std::vector<bool> stopperActive_;
    std::vector<int> junctionTaken_;  // per junction: the approach that has it this step, or −1
    static constexpr int kTakenByObstacle = -2;
    std::vector<int> spawnLanes_;     // road lanes, where new cars may appear
    std::vector<Obstacle> obstacles_;
    glm::vec3 centre_{0.0f};
    ViewTest visible_;
    Hook onActivate_, onDeactivate_;
    float spawnWait_ = 0.0f;
    float spawnDeficit_ = 0.0f;  // s a slot has stood free
};

}  // namespace bh
