#pragma once
// The roads traffic drives on, as any level can write them down: centreline polylines with a
// width and a lane count per direction, and the junctions where road ends meet. Plain data; the
// lane graph is built from it.

#include <vector>

#include <glm/glm.hpp>

namespace bh {

struct TrafficRoad {
    std::vector<glm::vec3> points;  // centreline, world positions (y = road height)
    float width = 8.0f;             // m, the whole carriageway
    int lanesPerDirection = 1;      // 0 makes a road without traffic
    float speedLimit = 13.9f;       // m/s (50 km/h)
    bool oneWay = false;            // only in the direction of the points
};

struct TrafficJunction {
    // A road end that meets here: the road's index and whether it is the road's last point.
    struct End {
        int road = 0;
        bool last = false;
    };
    std::vector<End> ends;
    // Turns allowed, as (from end, to end) indexes into `ends`; empty allows every turn but the
    // U-turn back into the road a car came from.
    struct Turn {
        int from = 0;
        int to = 0;
    };
    std::vector<Turn> turns;
    bool lights = false;
    // Metres before the junction's centre at which cars coming in stop (for a light or a stop
    // line); 0 puts the line at the road end.
    float stopLineSetback = 0.0f;
    // Cars halt at the stop line before they go in, even with nobody in the junction.
    bool stopSigns = false;
};

struct TrafficRoads {
    std::vector<TrafficRoad> roads;
    std::vector<TrafficJunction> junctions;
};

}  // namespace bh
