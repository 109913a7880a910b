#pragma once
// The road network of a world map in its level's scene, for whatever drives on it besides the
// player (ambient traffic, which takes it as its roads): the nodes with their lights, the roads with their corners, width and
// lanes. The level writer fills the fields; network() is the plain structure, made once when the
// object is created, with each road's centreline, the junctions' arms and their stop lines.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/RoadNetwork.h"
#include "platform/core/Component.h"
#include "platform/traffic/TrafficRoadSource.h"

namespace bh {

template <class C>
class ComponentType;

class WorldRoads : public Component, public TrafficRoadSource {
public:
    static void describe(ComponentType<WorldRoads>& t);

    float radius = 40.0f;
    std::vector<std::string> nodeNames;
    std::vector<glm::vec3> nodePositions;
    std::vector<bool> nodeLights;
    std::vector<std::string> roadNames;
    std::vector<int> roadFrom;  // node indices
    std::vector<int> roadTo;
    std::vector<float> roadWidths;
    std::vector<int> roadLanes;
    // Road k's corners between its nodes: from roadCornerStarts[k] up to the next start.
    std::vector<glm::vec3> roadCorners;
    std::vector<int> roadCornerStarts;

    void onCreate() override;

    const RoadNetwork& network() const { return network_; }

    // Metres at a dead end that traffic keeps out of: the places where jobs start and park.
    static constexpr float kTrafficEndClearance = 70.0f;
    // The whole network for traffic: every road both ways between the stop lines of its
    // junctions (short of its dead ends), each junction with every turn but the U-turn, its
    // lights, and a stop line for each road coming in.
    TrafficRoads trafficRoads() const override;
    int trafficRoadsRank() const override { return 1; }

private:
    RoadNetwork network_;
};

}  // namespace bh
