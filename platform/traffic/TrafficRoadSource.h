#pragma once
// Something in a scene that knows the roads traffic drives on (a level's route, a world's road
// network). The traffic set-up asks the first one it finds.

#include "platform/traffic/TrafficRoads.h"

namespace bh {

class TrafficRoadSource {
public:
    virtual ~TrafficRoadSource() = default;
    virtual TrafficRoads trafficRoads() const = 0;
};

}  // namespace bh
