#pragma once
// The road network of a world map in its level's scene, for whatever drives on it besides the
// player (ambient traffic): the nodes with their lights, the roads with their corners, width and
// lanes. The level writer fills the fields; network() is the plain structure, made once when the
// object is created, with each road's centreline, the junctions' arms and their stop lines.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/RoadNetwork.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class WorldRoads : public Component {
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

private:
    RoadNetwork network_;
};

}  // namespace bh
