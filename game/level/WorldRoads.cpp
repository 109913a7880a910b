/*
 * Turns the flat, parallel arrays of a level's scene into a road network, and that network into
 * lanes for traffic. onCreate() joins the arrays by index and builds each road's centreline;
 * trafficRoads() then reads only the finished network, so it has to run after it. It first works
 * out how much to cut off each road end, then samples the points between the cuts, and last links
 * the roads where they meet.
 */
#include "game/level/WorldRoads.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"

namespace bh {

void WorldRoads::describe(ComponentType<WorldRoads>& t) {
    t.field("radius", &WorldRoads::radius).range(1.0f, 100000.0f)
        .field("nodeNames", &WorldRoads::nodeNames)
        .field("nodePositions", &WorldRoads::nodePositions)
        .field("nodeLights", &WorldRoads::nodeLights)
        .field("roadNames", &WorldRoads::roadNames)
        .field("roadFrom", &WorldRoads::roadFrom)
        .field("roadTo", &WorldRoads::roadTo)
        .field("roadWidths", &WorldRoads::roadWidths)
        .field("roadLanes", &WorldRoads::roadLanes)
        .field("roadCorners", &WorldRoads::roadCorners)
        .field("roadCornerStarts", &WorldRoads::roadCornerStarts);
}

void WorldRoads::onCreate() {
    network_ = {};
    network_.radius = radius;
    // Stops at the shorter of names and positions; a node with no entry in nodeLights counts as
    // unlit.
    for (std::size_t i = 0; i < nodeNames.size() && i < nodePositions.size(); ++i)
        network_.nodes.push_back({nodeNames[i], nodePositions[i], i < nodeLights.size() && nodeLights[i]});
    const int nodes = static_cast<int>(network_.nodes.size());
    for (std::size_t k = 0; k < roadNames.size() && k < roadFrom.size() && k < roadTo.size(); ++k) {
        RoadNetwork::Road r;
        r.name = roadNames[k];
        r.from = roadFrom[k];
        r.to = roadTo[k];
        // Checked before the node positions are read below. A skipped road takes no slot, so later
        // roads get a lower index in the network than in the field arrays.
        if (r.from < 0 || r.from >= nodes || r.to < 0 || r.to >= nodes) continue;
        if (k < roadWidths.size()) r.width = roadWidths[k];
        if (k < roadLanes.size()) r.lanes = roadLanes[k];
        r.corners.push_back(network_.nodes[static_cast<std::size_t>(r.from)].position);
        // With starts {0, 2} and five corners, road 0 takes corners 0 and 1, and road 1, having no
        // next start, takes 2 to 4. A road without a start gets none and runs straight between its
        // nodes.
        const std::size_t from = k < roadCornerStarts.size() ? static_cast<std::size_t>(std::max(0, roadCornerStarts[k])) : roadCorners.size();
        const std::size_t to = k + 1 < roadCornerStarts.size() ? static_cast<std::size_t>(std::max(0, roadCornerStarts[k + 1])) : roadCorners.size();
        for (std::size_t c = from; c < to && c < roadCorners.size(); ++c) r.corners.push_back(roadCorners[c]);
        r.corners.push_back(network_.nodes[static_cast<std::size_t>(r.to)].position);
        // The map was checked when the level loaded: its roads build.
        r.line.build(r.corners, radius);
        network_.roads.push_back(std::move(r));
    }
}

TrafficRoads WorldRoads::trafficRoads() const {
    TrafficRoads out;
    const RoadNetwork& n = network_;
    // How far from each end of each road its lanes stop: the stop line at a junction, the
    // clearance at a dead end, nothing where two roads just meet.
    std::vector<float> trimFrom(n.roads.size(), 0.0f), trimTo(n.roads.size(), 0.0f);
    std::vector<std::vector<RoadNetwork::Arm>> arms(n.nodes.size());
    for (std::size_t k = 0; k < n.nodes.size(); ++k) {
        arms[k] = n.armsAt(static_cast<int>(k));
        for (const RoadNetwork::Arm& a : arms[k]) {
            // An outbound arm leaves from its road's first node, so its trim belongs to the from
            // end.
            const float trim = arms[k].size() >= 3 ? a.stopDistance : arms[k].size() == 1 ? kTrafficEndClearance : 0.0f;
            (a.outbound ? trimFrom : trimTo)[static_cast<std::size_t>(a.road)] = trim;
        }
    }
    for (std::size_t r = 0; r < n.roads.size(); ++r) {
        const RoadNetwork::Road& road = n.roads[r];
        TrafficRoad t;
        t.width = road.width;
        // A 150 m road with two dead ends keeps 150 - 70 - 70 = 10 m, under the 20 m limit, and
        // gets no lanes.
        const float from = trimFrom[r], to = road.line.length() - trimTo[r];
        // Too short to drive between its ends: kept, without lanes, so road indices stay.
        t.lanesPerDirection = to - from > 20.0f ? std::max(1, road.lanes / 2) : 0;
        if (t.lanesPerDirection > 0) {
            constexpr float kStep = 10.0f;
            // Rounding up keeps the spacing at 10 m or less: 45 m gives 5 steps of 9 m, so 6
            // points with both ends included.
            const int count = std::max(1, static_cast<int>(std::ceil((to - from) / kStep)));
            for (int i = 0; i <= count; ++i)
                t.points.push_back(road.line.pointAt(from + (to - from) * static_cast<float>(i) / static_cast<float>(count)));
        }
        out.roads.push_back(std::move(t));
    }
    for (std::size_t k = 0; k < n.nodes.size(); ++k) {
        // Dead ends make no junction, so junction indices don't match node indices.
        if (arms[k].size() < 2) continue;
        TrafficJunction j;
        for (const RoadNetwork::Arm& a : arms[k]) j.ends.push_back({a.road, !a.outbound});
        // Turns index into j.ends, not the roads; three arms give six turns.
        for (int a = 0; a < static_cast<int>(j.ends.size()); ++a)
            for (int b = 0; b < static_cast<int>(j.ends.size()); ++b)
                if (a != b) j.turns.push_back({a, b});
        const bool crossing = arms[k].size() >= 3;
        j.lights = crossing && n.nodes[k].lights;
        // Without lights, the stop lines drawn at a junction are kept as stop signs.
        j.stopSigns = crossing && !j.lights;
        out.junctions.push_back(std::move(j));
    }
    return out;
}

}  // namespace bh
