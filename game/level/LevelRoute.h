#pragma once
// The road of a level as a polyline: the centreline from the start of the job to its end, the
// carriageway's width and its lane count. It draws nothing; route followers (the computer
// player, route markers) measure along it. Points are world positions, y = road height.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/traffic/TrafficRoadSource.h"

namespace bh {

template <class C>
class ComponentType;

class LevelRoute : public Component, public TrafficRoadSource {
public:
    static void describe(ComponentType<LevelRoute>& t);

    std::vector<glm::vec3> points;
    float width = 8.0f;  // m, the whole carriageway
    int lanes = 2;

    // Length of the centreline in metres (0 with fewer than two points).
    float length() const;
    // The centreline point `distance` metres from the start, clamped to the ends.
    glm::vec3 pointAt(float distance) const;
    // Unit direction of travel at `distance` (horizontal and vertical as the segment runs);
    // +z when the route has no segment of any length.
    glm::vec3 directionAt(float distance) const;
    // Distance from the start of the centreline point nearest to `position` (measured in the
    // ground plane, so a truck on a bridge above the road still finds its own road).
    float distanceAlong(const glm::vec3& position) const;
    // Like distanceAlong, but only looks at the part of the road between `from` and `to`:
    // a follower that knows roughly where it is stays on its own leg where the road loops back.
    float distanceAlong(const glm::vec3& position, float from, float to) const;
    // Width of one lane in metres.
    float laneWidth() const { return lanes > 0 ? width / static_cast<float>(lanes) : width; }

    // Call after changing `points` outside a scene load; distances are cached per point.
    void rebuild();

    void onCreate() override { rebuild(); }

    // Metres at either end of the road that traffic keeps out of.
    static constexpr float kTrafficEndClearance = 70.0f;
    // The road for traffic: one carriageway along the points, half its lanes each way, short of
    // both ends; none on a road too short for it.
    TrafficRoads trafficRoads() const override;

private:
    // Cumulative distance at each point; rebuilt when the point count changes.
    mutable std::vector<float> cumulative_;
    void ensureCache() const;
    // Index i of the segment [i, i+1] that holds `distance` (clamped).
    std::size_t segmentAt(float distance) const;
};

}  // namespace bh
