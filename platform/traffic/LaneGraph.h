#pragma once
// The lanes traffic drives on, built from a plain description of the roads: both directions of
// every carriageway, each lane a polyline measured in metres from its start, joined to the lanes
// that may follow it. Through a junction, short connector lanes join each incoming lane to the
// outgoing lanes its turns allow; a dead end ends its lane (a car that reaches it leaves play).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/traffic/TrafficRoads.h"

namespace bh {

class LaneGraph {
public:
    struct Lane {
        std::vector<glm::vec3> points;
        std::vector<float> cumulative;  // metres from the start at each point
        float length = 0.0f;
        float speedLimit = 13.9f;  // m/s
        float width = 4.0f;        // m
        int road = -1;             // -1: a connector through a junction or a turn at a dead end
        int junction = -1;         // a connector's junction; for a road lane, the one at its end
        int approach = -1;         // a road lane that ends at a junction: its end index there
        float stopLine = -1.0f;    // where cars stop for the junction's light or stop sign
        std::vector<int> next;     // the lanes a car may take at the end
        int left = -1, right = -1;  // neighbours on the same carriageway, same direction
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        // The segments whose bounds touch each grid cell (kCell m square), by cell.
        std::unordered_map<std::int64_t, std::vector<int>> cells;
    };
    static constexpr float kCell = 25.0f;
    struct Junction {
        bool lights = false;
        bool stopSigns = false;
        int approaches = 0;  // the number of road ends that meet there
    };
    // A world point seen from a lane: distance along it, metres to the right of it, and the
    // distance in the ground plane.
    struct Projection {
        float s = 0.0f;
        float lateral = 0.0f;
        float distance = 0.0f;
        bool beyond = false;  // the point lies before the lane's start or past its end
    };

    LaneGraph() = default;
    explicit LaneGraph(const TrafficRoads& roads);

    const std::vector<Lane>& lanes() const { return lanes_; }
    const Lane& lane(int i) const { return lanes_[static_cast<std::size_t>(i)]; }
    const std::vector<Junction>& junctions() const { return junctions_; }

    glm::vec3 pointAt(int lane, float s) const;
    // Unit direction of travel at s.
    glm::vec3 directionAt(int lane, float s) const;
    Projection project(int lane, const glm::vec3& world) const;
    // The same, looking only at the pieces of the lane within about `radius` m of the point (a
    // grid finds them); none there gives a distance above `radius`.
    Projection projectNear(int lane, const glm::vec3& world, float radius) const;
    // Whether a point lies within `margin` metres of the lane's bounding box (ground plane).
    bool near(int lane, const glm::vec3& world, float margin) const;

private:
    static std::int64_t cellKey(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }
    // Segment k of a lane seen from a point: updates `best` when it is nearer.
    static void nearestOnSegment(const Lane& l, std::size_t k, const glm::vec3& flatPoint, Projection& best);
    std::vector<Lane> lanes_;
    std::vector<Junction> junctions_;
};

}  // namespace bh
