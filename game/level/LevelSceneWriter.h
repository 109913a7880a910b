#pragma once
// Writes the scene document of a checked level: sky and sun, the flat ground, the road drawn
// along its centreline with its lane markings and its LevelRoute, the scenery, the spawner and
// the trailer, every placed feature made from its template in templates/world/, the route
// markers, and the level's systems with this level's values.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/level/LevelDocument.h"

namespace bh {

class LevelSceneWriter {
public:
    // The object names other components and tests find the level's parts by.
    static constexpr const char* kSystems = "LevelSystems";
    static constexpr const char* kSystemsTemplate = "level/LevelSystems";

    explicit LevelSceneWriter(const LevelDocument& level) : level_(level) {}

    nlohmann::json scene() const;

private:
    nlohmann::json sky() const;
    // A job on a world map: the map's ground, roads, places and scenery.
    nlohmann::json worldGround() const;
    nlohmann::json worldScenery() const;
    // The map's own railway lines along their whole length.
    nlohmann::json mapRailways() const;
    nlohmann::json ground() const;
    nlohmann::json hills() const;
    nlohmann::json road() const;
    nlohmann::json scenery(const std::vector<LevelDocument::Scenery>& items) const;
    // Grass tufts along both verges of the route, shown by the richer presets only.
    nlohmann::json grassTufts() const;
    nlohmann::json trailer() const;
    nlohmann::json spawner() const;
    nlohmann::json waypoints() const;
    nlohmann::json systems() const;
    void features(nlohmann::json& objects) const;
    // A railway along world z over the first long straight that runs along x, clear of every
    // feature: its level crossing, a train waiting down the line and the trackside trigger that
    // may send it. Nothing on a road without such a straight. On a map with railways of its own
    // the crossing is where the route runs over one of them, and none where it runs over none.
    void railway(nlohmann::json& objects) const;
    void snowBoundaries(nlohmann::json& objects) const;
    // A gantry crane on the verge across from the destination, its trolley running to and fro.
    nlohmann::json crane() const;

    const LevelDocument& level_;
};

}  // namespace bh
