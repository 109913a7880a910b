#pragma once
// A world's roads as plain data: nodes (junctions and road ends), roads between two nodes with
// their corners, width and lanes, and what stands at each junction (stop lines, lights). Routes
// over it resolve to one corner list that LevelRoad rounds into the centreline a job drives, so
// the computer player and the route markers keep working on a polyline. Pure, so the level
// loader uses it on its loading thread, and other systems (traffic) can take it as it is.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/LevelRoad.h"

namespace bh {

class RoadNetwork {
public:
    struct Node {
        std::string name;
        glm::vec3 position{0.0f};
        bool lights = false;  // traffic lights on every arm
    };
    struct Road {
        std::string name;
        int from = -1;  // node indices
        int to = -1;
        std::vector<glm::vec3> corners;  // from's position, the corners between, to's position
        float width = 10.0f;             // m, the whole carriageway
        int lanes = 2;                   // half each way
        LevelRoad line;                  // rounded with the network's radius
    };
    // One road leaving a node.
    struct Arm {
        int road = -1;
        bool outbound = true;          // the road starts at this node
        glm::vec3 direction{0.0f};     // unit, horizontal, away from the node
        glm::vec3 stopLine{0.0f};      // centre of the stop line across the lane coming in
        float stopDistance = 0.0f;     // m from the node to the stop line
    };

    std::vector<Node> nodes;
    std::vector<Road> roads;
    float radius = 40.0f;  // m, every curve and every turn at a junction

    int findNode(const std::string& name) const;
    int findRoad(const std::string& name) const;
    // The roads leaving node `node`, each with its direction and stop line.
    std::vector<Arm> armsAt(int node) const;
    // A node with three or more arms (T junction, crossroads).
    bool isJunction(int node) const { return armsAt(node).size() >= 3; }
    // m of each arm a turn between arms a and b takes from the node.
    float turnReach(const Arm& a, const Arm& b) const;

    struct Route {
        std::vector<glm::vec3> corners;
        std::vector<int> nodes;  // the nodes passed, first and last included
        float width = 10.0f;
        int lanes = 2;
        std::string error;  // "" or which road does not join ("roads[2] \"R5\" ...")
    };
    // The corners of roads driven one after the other, each joined to the last at a shared
    // node. A single road is driven from its first node; `firstReversed` drives it the other way.
    Route resolve(const std::vector<std::string>& roadNames, bool firstReversed = false) const;

    // The turning curves drawn at node `node`: one corner list per pair of arms that meet at an
    // angle (straight on needs none).
    std::vector<std::vector<glm::vec3>> turnsAt(int node) const;
};

}  // namespace bh
