#pragma once
// A level file as a content author writes it by hand: {"level": {...}} with the job's scene
// values, the road, the terrain and scenery, and the placements of the job's world features
// (content/README.md, "Level files"). read() checks every entry and throws ContentError naming
// the file and the entry; toScene() turns the checked level into the scene document the loader
// builds. Both are pure, so they run on the loading thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/level/LevelRoad.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

class ComponentRegistry;
class WorldMap;

class LevelDocument {
public:
    static constexpr const char* kKind = "level";
    static constexpr int kTruckCount = 8;
    static constexpr int kTrailerCount = 6;
    // What the world features are built for: nothing solid nearer than 6.3 m to the centre.
    static constexpr float kMinRoadWidth = 6.0f;
    static constexpr float kMaxRoadWidth = 12.0f;
    static constexpr float kMinCurveRadius = 30.0f;
    static constexpr float kLoadedTrailerMass = 13500.0f;  // kg, as the loading bay makes it
    static constexpr float kHitchAhead = 0.3f;  // m, the trucks' coupling point ahead of the spawn point

    // What one level may hold (content/README.md lists them): a level past them is refused before
    // anything is built, so a slip of a digit cannot take the game's memory or an hour to load.
    static constexpr float kMaxRoadLength = 50000.0f;   // m, along the points as written
    static constexpr int kMaxRoadPoints = 1000;
    static constexpr float kMaxCoordinate = 100000.0f;  // m from the origin, each way
    static constexpr int kMaxScenery = 100000;          // items, every item of a row counted
    static constexpr int kMaxPlacements = 10000;        // save points, tolls, gates... together
    static constexpr int kMaxHills = 1000;
    static constexpr float kMaxBuildingSize = 500.0f;   // m each way

    // Where a feature stands and which way it faces.
    struct Pose {
        glm::vec3 position{0.0f};
        float heading = 0.0f;          // degrees about +y, 0 faces +z
        std::optional<float> along;    // distance along the road, when placed by it
        float side = 0.0f;             // m right of the centreline (road placements)
    };
    // One placed feature; `where` names its entry ("placements.tolls[0]").
    struct Feature {
        std::string where;
        Pose pose;
        std::optional<float> length;  // areas: m along the road
    };
    struct Scenery {
        std::string where;
        std::string kind;  // tree, pine, fir, birch, rock, building
        Pose pose;
        glm::vec3 size{1.0f};  // buildings: metres; others: a scale
        std::optional<nlohmann::json> color;
    };
    // A stretch of the road where it snows: the snow starts at `from` and ends at `to`, m along it.
    struct SnowRegion {
        std::string where;
        float from = 0.0f;
        float to = 0.0f;
    };
    struct Hill {
        std::string where;
        glm::vec2 position{0.0f};  // x, z
        float radius = 60.0f;
        float height = 20.0f;
        std::optional<nlohmann::json> color;
    };

    std::string file;
    std::string name;
    std::string title;  // what the menu's job list calls the job; empty: by its kind
    bool openWorld = false;  // free roam: no job to finish, no destination, never resumed
    // The menu's quick job: in no job list, and numbered 0, so finishing it opens no job.
    bool randomJob = false;
    int world = 1;
    int levelnum = 1;
    int reward = 0;
    int bonus = 0;
    bool rain = false;
    // The time of day the level is lit at: "day", "dusk" or "night" (sun, ambient light and sky;
    // from dusk on the truck starts with its head lights on).
    std::string light = "day";
    bool storm = false;  // thunder and lightning over the level
    bool oversized = false;
    bool tutorial = false;
    int trailer = 0;
    bool pickup = false;

    // A job on a world map: the map it names and the roads of its route, in the order driven.
    std::string mapFile;  // "worlds/World1.json"
    std::shared_ptr<const WorldMap> map;
    std::vector<std::string> routeRoads;

    std::vector<glm::vec3> roadPoints;  // the corners as written, or of the route's roads
    float roadWidth = 10.0f;
    int lanes = 2;
    float curveRadius = 80.0f;
    LevelRoad road;

    nlohmann::json groundColor = "#7d9a52";
    float groundMargin = 400.0f;  // m of ground beyond the road on every side
    std::vector<Hill> hills;
    std::vector<Scenery> scenery;
    std::vector<Scenery> treesHigh;  // shown only with the high vegetation setting
    std::vector<SnowRegion> snow;    // in road order, apart from each other
    static constexpr int kMaxSnowRegions = 20;

    Feature spawn;
    Feature trailerStand;
    std::optional<Feature> loadingBay;
    std::vector<Feature> savePoints, tolls, gasStations, barriers, gates, adAreas, missions;
    Feature destination;
    Feature parkingArea;
    Feature targetBay;

    // Throws ContentError "file: entry: what was expected".
    static LevelDocument read(const nlohmann::json& body, const std::string& file);
    // The same for a level that may name a world map, which `files` reads.
    static LevelDocument read(const nlohmann::json& body, const std::string& file, const DocumentFiles& files);
    // The scene document: {"name": ..., "objects": [...]}.
    nlohmann::json toScene() const;

    // Centre of the lane the job drives in, m right of the centreline.
    float driveSide() const;
    float laneWidth() const { return roadWidth / static_cast<float>(lanes); }
};

// Lets scene files be written as level files ({"level": {...}}).
void registerLevelDocument(ComponentRegistry& registry);

}  // namespace bh
