#pragma once
// A world map as a content author writes it (content/worlds/, {"world": {...}}): what every job of
// the world shares. The terrain from its compact description, the road network with its junctions,
// the named places, the scenery by area and the look. read() checks the map as a whole (roads
// that meet without a junction, grades, the road surface against the terrain, room for the
// turns) and throws ContentError naming the file and the entry. Pure, for the loading thread.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/level/RoadNetwork.h"
#include "game/level/TerrainShape.h"

namespace bh {

class WorldMap {
public:
    static constexpr const char* kKind = "world";
    static constexpr float kMaxGrade = 0.08f;       // rise per metre along a road
    static constexpr float kSurfaceTolerance = 0.05f;  // m the terrain may stand off a road's surface

    struct Look {
        nlohmann::json ground = "#7d9a52";
        nlohmann::json steep = "#8a8068";   // slopes the grass does not hold
        nlohmann::json shore = "#c9b98a";
        nlohmann::json water = "#3d6f8e";
        nlohmann::json asphalt = "#4a4b4e";
        nlohmann::json paint = "#e8e8e2";
        nlohmann::json skyTop = "#3f78c2";
        nlohmann::json skyHorizon = "#bfd4e6";
        float fogStart = 150.0f;
        float fogEnd = 950.0f;
        float pines = 0.4f;  // share of the woods' trees that are pines
        float firs = 0.0f;     // ... that are dark firs
        float birches = 0.0f;  // ... that are birches; the rest are broadleaf trees
        // Ground above this height lies under snow (but where it is too steep to hold it).
        std::optional<float> snowLine;  // m
        nlohmann::json snow = "#eef1f3";
        std::optional<nlohmann::json> high;  // bare rock on level ground above `highAbove` m
        float highAbove = 0.0f;
    };
    struct Place {
        std::string where;
        std::string name;
        std::string kind;  // depot, warehouse, port, factory, gas, toll, windfarm
        int road = -1;
        float at = 0.0f;      // m along the road from its first node
        float side = 0.0f;    // m right of its centreline
        glm::vec3 position{0.0f};
        float heading = 0.0f;  // faces the road
    };
    // One thing the map stands somewhere: its template kind, where, how big, what colour.
    struct Item {
        std::string kind;  // a scenery kind (tree, fir, cactus...), fence, sign, light, lamp, picket, leafbush, shrub
        glm::vec3 position{0.0f};
        float heading = 0.0f;
        glm::vec3 size{1.0f};
        std::optional<nlohmann::json> color;
        // A sign's lines, each with the way it points: degrees from straight ahead, + right.
        std::vector<std::string> lines;
        std::vector<float> arrows;
        // A building's model (see game/world/BuildingModels.h: "house0", "shop"), empty for a plain block.
        std::string model;
    };
    // A railway line along world z at `x`, from `from` to `to`, its bed levelled at `height`.
    struct Railway {
        std::string where;
        float x = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        float height = 0.0f;
    };
    static constexpr float kRailBedHalfWidth = 3.0f;  // m of level ground each side of the track
    struct Field {
        glm::vec4 area{0.0f};  // x0, z0, x1, z1
        nlohmann::json color = "#a89a52";
    };

    std::string file;
    std::string name;
    Look look;
    TerrainShape terrain;
    std::optional<float> waterLevel;
    RoadNetwork network;
    std::vector<Place> places;
    std::vector<Field> fields;
    std::vector<Railway> railways;
    std::vector<Item> items;
    std::vector<float> heights;  // the terrain's grid, roads pressed in

    static WorldMap read(const nlohmann::json& body, const std::string& file);

    // The terrain's height at (x, z), as the collider has it.
    float heightAt(float x, float z) const;
    // Every road and every turn at a junction, then every railway's bed, for the terrain to press in.
    std::vector<TerrainShape::Corridor> corridors() const;
    // The nearest road's centreline distance from (x, z), looking no further than `reach`.
    float roadClearance(const glm::vec3& p, float reach) const;
};

}  // namespace bh
