#include "game/level/WorldRoads.h"

#include <algorithm>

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
    for (std::size_t i = 0; i < nodeNames.size() && i < nodePositions.size(); ++i)
        network_.nodes.push_back({nodeNames[i], nodePositions[i], i < nodeLights.size() && nodeLights[i]});
    const int nodes = static_cast<int>(network_.nodes.size());
    for (std::size_t k = 0; k < roadNames.size() && k < roadFrom.size() && k < roadTo.size(); ++k) {
        RoadNetwork::Road r;
        r.name = roadNames[k];
        r.from = roadFrom[k];
        r.to = roadTo[k];
        if (r.from < 0 || r.from >= nodes || r.to < 0 || r.to >= nodes) continue;
        if (k < roadWidths.size()) r.width = roadWidths[k];
        if (k < roadLanes.size()) r.lanes = roadLanes[k];
        r.corners.push_back(network_.nodes[static_cast<std::size_t>(r.from)].position);
        const std::size_t from = k < roadCornerStarts.size() ? static_cast<std::size_t>(std::max(0, roadCornerStarts[k])) : roadCorners.size();
        const std::size_t to = k + 1 < roadCornerStarts.size() ? static_cast<std::size_t>(std::max(0, roadCornerStarts[k + 1])) : roadCorners.size();
        for (std::size_t c = from; c < to && c < roadCorners.size(); ++c) r.corners.push_back(roadCorners[c]);
        r.corners.push_back(network_.nodes[static_cast<std::size_t>(r.to)].position);
        // The map was checked when the level loaded: its roads build.
        r.line.build(r.corners, radius);
        network_.roads.push_back(std::move(r));
    }
}

}  // namespace bh
