#include "game/level/DrylandScenery.h"

namespace bh {

const char* drylandScrubPick(float chance) {
    if (chance < 0.55f) return "bush";
    if (chance < 0.88f) return "cactus";
    return "deadtree";
}

bool dressDrylandPlace(std::string_view kind, const PlaceBuilding& building, const PlaceProp& prop) {
    if (kind == "mine") {
        // The winding house and its head frame over the shaft, the ore bins by the loading road,
        // the spoil heap behind.
        building({0, 0, 8}, {26, 9, 14}, "#8a4b32");
        building({-20, 0, 2}, {7, 26, 7}, "#4f4840");
        building({-20, 26, 2}, {9, 2, 9}, "#3b3632");
        building({20, 0, 12}, {9, 7, 9}, "#6e6a62");
        building({31, 0, 12}, {9, 5, 9}, "#6e6a62");
        building({0, 0, -30}, {60, 14, 24}, "#9b6a48");
        prop("world/Worker", {-30, 0, 14}, 0.0f);
        prop("world/PipeStack", {12, 0, -6}, 90.0f);
        return true;
    }
    if (kind == "quarry") {
        // Benches cut into the hill, stepping up away from the road, and the crusher's shed.
        for (int i = 0; i < 4; ++i) {
            const float step = static_cast<float>(i);
            building({0, 0, -12 - 12 * step}, {70 - 10 * step, 3 + 4 * step, 12}, i % 2 ? "#c9a27a" : "#b88e66");
        }
        building({-28, 0, 12}, {12, 10, 10}, "#8f8578");
        building({24, 0, 14}, {8, 4, 8}, "#a89a88");
        prop("world/Worker", {-22, 0, 20}, 0.0f);
        prop("world/PipeStack", {30, 0, 4}, 90.0f);
        return true;
    }
    return false;
}

}  // namespace bh
