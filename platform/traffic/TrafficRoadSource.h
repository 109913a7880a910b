#pragma once
// Something in a scene that knows the roads traffic drives on (a level's route, a world's road
// network). The traffic set-up asks the one of highest rank (the first one of them it finds).

#include "platform/traffic/TrafficRoads.h"

namespace bh {

class TrafficRoadSource {
public:
    virtual ~TrafficRoadSource() = default;
    virtual TrafficRoads trafficRoads() const = 0;
    // A whole network outranks a single road through it.
    virtual int trafficRoadsRank() const { return 0; }
};

}  // namespace bh
