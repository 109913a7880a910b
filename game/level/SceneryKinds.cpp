#include "game/level/SceneryKinds.h"

namespace bh {

namespace {

constexpr SceneryKind kKinds[] = {
    {"tree", "world/Tree", "Crown"},
    {"pine", "world/PineTree", "Lower"},
    // The dark conifers and the white-barked birches of the northern woods.
    {"fir", "world/Fir", "Lower"},
    {"birch", "world/Birch", "Crown"},
    {"rock", "world/Rock", "Stone/Visual"},
    {"building", "world/Building", "Walls/Visual"},
    // The dry lands' plants and rocks.
    {"cactus", "world/Cactus", "Body/Visual"},
    {"bush", "world/DryBush", "Body/Visual"},
    {"deadtree", "world/DeadTree", "Body/Visual"},
    {"pillar", "world/RockPillar", "Body/Visual"},
};

}  // namespace

const SceneryKind* sceneryKind(const std::string& name) {
    for (const SceneryKind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

std::string sceneryKindNames() {
    std::string out;
    for (const SceneryKind& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

}  // namespace bh
