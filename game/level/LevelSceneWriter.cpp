/*
 * Writes a checked level out as one JSON scene document. scene() calls a builder for each part in
 * turn; a builder either returns an object or appends as many as the level needs, and they all
 * read the same level without changing it. A level on a world map takes its terrain, roads and
 * scenery from the map and keeps its own route undrawn, while one without a map gets a flat ground
 * box and a road made of slabs. The parts refer to each other by scene path, such as "/Trailer" or
 * "/Spawner", so an object's name and the paths that mention it must change together.
 */
#include "game/level/LevelSceneWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/level/DrylandScenery.h"
#include "game/level/LevelDocument.h"
#include "game/level/SceneryKinds.h"
#include "game/level/WorldMap.h"
#include "game/world/BuildingModels.h"
#include "game/world/GroundTextures.h"

namespace bh {

using nlohmann::json;

namespace {

constexpr float kPi = 3.14159265358979f;
// Prefix for paths into the systems instance, which systems() names with the same constant.
const std::string kSys = std::string("/") + LevelSceneWriter::kSystems;
const char* const kAsphalt = "#4a4b4e";
const char* const kPaint = "#e8e8e2";
constexpr float kFeatureGround = 35.0f;  // m around a job's feature that the map leaves to it

// Millimetres are plenty, and keep the document small.
double mm(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
json vec(const glm::vec3& v) { return json::array({mm(v.x), mm(v.y), mm(v.z)}); }

// Heading of a direction in degrees, by the same convention as LevelRoad::headingAt(): +z is 0, +x
// is 90 and -x is 270. Only x and z count, and the vector need not have unit length.
float headingOf(const glm::vec3& d) {
    float h = std::atan2(d.x, d.z) * 180.0f / kPi;
    return h < 0.0f ? h + 360.0f : h;
}

json placed(const glm::vec3& position, float heading) {
    json t = {{"position", vec(position)}};
    // A heading of exactly 0 is left out of the document.
    if (heading != 0.0f) t["rotation"] = json::array({0, mm(heading), 0});
    return t;
}

// Callers reach into this layout afterwards: hills() swaps the mesh, textured() adds to the first
// material and railway() changes the lamp's shader. Keep "fields" and "materials"[0] where they
// are.
json renderer(const json& color, bool shadows, float smoothness = 0.2f, const char* shader = "Lit") {
    json f = {{"mesh", "box"}, {"materials", json::array({{{"shader", shader}, {"color", color}, {"smoothness", smoothness}}})}};
    if (!shadows) f["castShadows"] = false;
    return {{"type", "MeshRenderer"}, {"fields", f}};
}

// The same with one of the ground's pictures, `repeats` times across the box's top (x) and along it (z).
json textured(json r, const char* texture, const glm::vec2& repeats) {
    // `r` is a copy, so this reference edits the copy alone. It needs a renderer that already has
    // a first material.
    json& m = r["fields"]["materials"][0];
    m["texture"] = std::string("ground ") + texture;
    m["scale"] = json::array({mm(repeats.x), mm(repeats.y)});
    return r;
}

// A drawn flat box: paint and asphalt, nothing to bump into.
json slab(const std::string& name, const glm::vec3& centre, float heading, const glm::vec3& size, const json& color,
          float smoothness) {
    // `centre` is the middle of the box, not its underside: a slab 0.02 m thick whose top should
    // be at 0.02 is placed at 0.01. The heading turns it about the vertical only, so slabs lie
    // level.
    json t = placed(centre, heading);
    t["scale"] = vec(size);
    return {{"name", name}, {"transform", t}, {"components", json::array({renderer(color, false, smoothness)})}};
}

// No scale is written here; callers that stretch the instance add "scale" to its transform
// afterwards.
json instance(const std::string& templ, const std::string& name, const LevelDocument::Pose& pose) {
    return {{"template", templ}, {"name", name}, {"transform", placed(pose.position, pose.heading)}};
}

json override(const std::string& path, const std::string& component, json fields) {
    return {{"path", path}, {"component", component}, {"fields", std::move(fields)}};
}

// The rotation (x, y, z, w) that turns +z to `heading` degrees about +y.
json quatOfHeading(float heading) {
    // Quaternions take half the angle, so dividing by 360 converts to radians and halves at once.
    // Heading 90 gives sin and cos of 45 degrees, both 0.707107. Six decimals are kept, finer than
    // the millimetre rounding used for lengths.
    const float half = heading * kPi / 360.0f;
    auto fine = [](float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; };
    return json::array({0, fine(std::sin(half)), 0, fine(std::cos(half))});
}

// The first of a list keeps the bare name: "Toll", "Toll2", "Toll3".
std::string numbered(const std::string& base, std::size_t i) { return i == 0 ? base : base + std::to_string(i + 1); }

// The templates of the street's furniture and the low plants, or null for other kinds.
const char* streetTemplate(const std::string& kind) {
    if (kind == "lamp") return "world/StreetLamp";
    if (kind == "picket") return "world/PicketFence";
    if (kind == "leafbush") return "world/Bush";
    if (kind == "shrub") return "world/Shrub";
    // Null tells worldScenery() to keep the template it has already picked.
    return nullptr;
}

// The roof colour of a town building of `model`.
json townRoof(const std::string& model) {
    for (const TownBuilding& t : kTownHouses)
        if (model == t.kind) return t.roof;
    // A model that is not among the town houses gets the shop's roof.
    return kTownShop.roof;
}

// A Building instance drawn as the model `model` (a house, a shed, a block…) whose walls fill
// the instance's scale `size`: the walls in `wall`, the roof in `roof`, the trim in `trim`.
// Every block is the one mesh, stretched.
json buildingLook(const std::string& model, glm::vec3 size, const json& wall, const json& roof,
                  const json& trim = "#eeeae0") {
    // Changes only this copy of the size. The model name is made from it, so blocks of different
    // sizes share one name, and the instance's own scale does the stretching.
    if (model == "block") size = kBlockSize;
    auto lit = [](const json& color, float smoothness = 0.2f) {
        return json{{"shader", "Lit"}, {"color", color}, {"smoothness", smoothness}};
    };
    // The order matters: walls, roof, trim, then two fixed materials that are the same for each
    // building. The override sets the mesh and this list together, so that they stay matched.
    const json materials = json::array({lit(wall), lit(roof), lit(trim), lit("#1f2a36", 0.8f), lit("#b8281c", 0.4f)});
    return json::array({override("Walls/Visual", "MeshRenderer", {{"mesh", buildingModelName(model, size)}, {"materials", materials}})});
}

}  // namespace

json LevelSceneWriter::scene() const {
    json objects = json::array();
    // sky() returns several root objects, two or with a storm four, so they are added one by one
    // rather than as a nested array.
    for (json& o : sky()) objects.push_back(std::move(o));
    // Either the map supplies ground, scenery and railways, or the level's own ground and hills
    // do. The level's hills are not written when there is a map.
    if (level_.map) {
        objects.push_back(worldGround());
        objects.push_back(worldScenery());
        if (!level_.map->railways.empty()) objects.push_back(mapRailways());
    } else {
        objects.push_back(ground());
        if (!level_.hills.empty()) objects.push_back(hills());
    }
    objects.push_back(road());
    if (!level_.scenery.empty()) {
        objects.push_back(scenery(level_.scenery));
        // The map's scenery is already called "Scenery", so the job's own takes another name to
        // keep the two paths apart.
        if (level_.map) objects.back()["name"] = "JobScenery";
    }
    if (level_.map) objects.push_back(grassTufts());
    if (!level_.treesHigh.empty()) {
        // Hidden until the game manager finds the high vegetation setting on.
        objects.push_back(scenery(level_.treesHigh));
        // systems() points the game manager at "/TreesHigh" under the same condition, so the path
        // is written only when this object is.
        objects.back()["name"] = "TreesHigh";
        objects.back()["active"] = false;
    }
    // An empty object that marks a place; spawner() names it as "/SpawnPoint".
    objects.push_back({{"name", "SpawnPoint"}, {"transform", placed(level_.spawn.pose.position, level_.spawn.pose.heading)}});
    objects.push_back(trailer());
    objects.push_back(spawner());
    // These three append to the list themselves because the number of objects varies: railway()
    // and snowBoundaries() may add none.
    features(objects);
    railway(objects);
    snowBoundaries(objects);
    objects.push_back(crane());
    objects.push_back(waypoints());
    objects.push_back(systems());
    return {{"name", level_.name}, {"objects", std::move(objects)}};
}

json LevelSceneWriter::sky() const {
    const bool rain = level_.rain;
    // Without a map the default look supplies the sky colours and the fog distances.
    const WorldMap::Look look = level_.map ? level_.map->look : WorldMap::Look{};
    // The time of day: the sky, the ambient light and the sun (at night the moon). The fog is the
    // sky's horizon, so a far hill fades into the sky behind it.
    struct Light {
        json skyTop, skyHorizon, ambientSky, ambientGround;
        float fogStart, fogEnd;
        json sunRotation, sunColor;
        float sunIntensity, shadowStrength;
    };
    Light l{look.skyTop, look.skyHorizon, json::array({0.46, 0.5, 0.58}), json::array({0.27, 0.25, 0.22}),
            look.fogStart, look.fogEnd, json::array({42, 32, 0}), "#fff3df", 1.15f, 0.8f};
    // Dusk and night are tested before rain, so rain changes the light only by day. Dusk scales
    // the look's fog, while night and rain set their own: a look whose fog ends at 1000 m ends at
    // 800 m at dusk, 480 m at night and 600 m on a rainy day. The sun's first angle drops from 42
    // to 7 degrees at dusk, which puts it low in the sky.
    if (level_.light == "dusk") {
        l = {"#34467a", "#e0956a", json::array({0.3, 0.27, 0.33}), json::array({0.17, 0.13, 0.12}),
             look.fogStart * 0.8f, look.fogEnd * 0.8f, json::array({7, 32, 0}), "#ffae6e", 0.75f, 0.6f};
    } else if (level_.light == "night") {
        l = {"#060a16", "#1a2438", json::array({0.07, 0.08, 0.12}), json::array({0.03, 0.03, 0.04}),
             60.0f, 480.0f, json::array({38, 212, 0}), "#9fb3dd", 0.16f, 0.5f};
    } else if (rain) {
        l = {"#59636e", "#9aa3ab", json::array({0.4, 0.42, 0.46}), json::array({0.27, 0.25, 0.22}),
             80.0f, 600.0f, json::array({42, 32, 0}), "#d9dde2", 0.8f, 0.4f};
    }
    json environment = {
        {"name", "Environment"},
        {"components", json::array({{{"type", "Environment"},
                                     {"fields",
                                      {{"skyTop", l.skyTop},
                                       {"skyHorizon", l.skyHorizon},
                                       {"ambientSky", l.ambientSky},
                                       {"ambientGround", l.ambientGround},
                                       {"fog", true},
                                       {"fogColor", l.skyHorizon},
                                       {"fogStart", l.fogStart},
                                       {"fogEnd", l.fogEnd},
                                       {"filmic", true}}}}})}};
    json sun = {{"name", "Sun"},
                {"transform", {{"rotation", l.sunRotation}}},
                {"components", json::array({{{"type", "Light"},
                                             {"fields",
                                              {{"type", "Directional"},
                                               {"color", l.sunColor},
                                               {"intensity", l.sunIntensity},
                                               {"shadows", true},
                                               {"shadowStrength", l.shadowStrength}}}}})}};
    json objects = json::array({environment, sun});
    if (level_.storm) {
        // The flash is a second sun, cold and bright, on for a flash time at each strike.
        objects.push_back({{"name", "LightningFlash"},
                           {"active", false},
                           {"transform", {{"rotation", json::array({60, -20, 0})}}},
                           {"components", json::array({{{"type", "Light"},
                                                        {"fields", {{"type", "Directional"}, {"color", "#dfe8ff"}, {"intensity", 1.4}}}}})}});
        // Finds the flash by its path, so the name of the light above and this field belong
        // together. The flash itself is written inactive.
        objects.push_back({{"name", "Storm"},
                           {"components", json::array({{{"type", "AudioSource"}, {"fields", {{"volume", 0.9}}}},
                                                       {{"type", "Lightning"},
                                                        {"fields", {{"isLightning", true}, {"lightning", "/LightningFlash"}, {"Thunder", json::array({"thunder"})}}}}})}});
    }
    return objects;
}

json LevelSceneWriter::ground() const {
    // The bounds start inside out so that the first sampled point sets both. This needs a road
    // that was built: with no samples they would stay that way.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : level_.road.sample(10.0f)) {
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    lo -= glm::vec2(level_.groundMargin);
    hi += glm::vec2(level_.groundMargin);
    // The margin is added on both sides, so it does not move the centre. Centre and size are then
    // rounded separately, so the margin on one side can differ from the one asked for by part of a
    // metre.
    const glm::vec2 centre = (lo + hi) / 2.0f;
    // Whole metres: the ground's top is exactly at height 0, where the road lies.
    const glm::vec3 size(std::ceil(hi.x - lo.x), 2.0f, std::ceil(hi.y - lo.y));
    // The box is 2 m thick and centred at -1, which puts its top at 0. The collider sits on the
    // unscaled parent with its size in metres, and only the drawn child is scaled; scaling the
    // parent would apply the size to the collider twice.
    return {{"name", "Ground"},
            {"transform", {{"position", vec({std::round(centre.x), -1.0f, std::round(centre.y)})}}},
            {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", vec(size)}}}}})},
            {"children", json::array({{{"name", "Visual"},
                                       {"transform", {{"scale", vec(size)}}},
                                       {"components", json::array({textured(renderer(level_.groundColor, false), "grass",
                                                                            glm::vec2(size.x, size.z) / kGrassTile)})}}})}};
}

json LevelSceneWriter::hills() const {
    json children = json::array();
    for (std::size_t i = 0; i < level_.hills.size(); ++i) {
        const LevelDocument::Hill& h = level_.hills[i];
        json r = renderer(h.color.value_or(json("#6f8a4a")), true, 0.1f);
        // A sphere centred at ground height, of which the upper half shows. Radius and height are
        // doubled because the scale spans the whole sphere: a hill of radius 60 and height 20 is
        // scaled 120 by 40 by 120 and rises 20 m. The hill's position is two-dimensional, so its y
        // is the scene's z.
        r["fields"]["mesh"] = "sphere";
        children.push_back({{"name", "Hill" + std::to_string(i)},
                            {"transform",
                             {{"position", vec({h.position.x, 0.0f, h.position.y})},
                              {"scale", vec({2.0f * h.radius, 2.0f * h.height, 2.0f * h.radius})}}},
                            {"components", json::array({r})}});
    }
    return {{"name", "Hills"}, {"children", std::move(children)}};
}

json LevelSceneWriter::worldGround() const {
    // Called only when the level has a map, as are worldScenery(), mapRailways() and grassTufts().
    const WorldMap& map = *level_.map;
    const TerrainShape& t = map.terrain;
    json hills = json::array();
    for (const TerrainShape::Hill& h : t.hills) hills.push_back(json::array({h.position.x, h.position.y, h.radius, h.height}));
    // The corridors are flattened: their points go into one list, and `starts` holds the index
    // where each corridor begins. Corridors of 3 and 2 points give starts 0 and 3. The start must
    // therefore be pushed before the corridor's points, and the four lists must stay in the same
    // corridor order.
    json points = json::array(), starts = json::array(), halves = json::array(), lanes = json::array();
    const std::vector<TerrainShape::Corridor> corridors = map.corridors();
    for (std::size_t k = 0; k < corridors.size(); ++k) {
        starts.push_back(points.size());
        halves.push_back(corridors[k].halfWidth);
        // The roads come first, then the turns at the junctions, which carry no markings.
        const std::size_t beds = corridors.size() - map.railways.size();
        // Tells the kinds of corridor apart by their position in the list: a road has its lane
        // count, a turn at a junction 0, and a railway bed, which comes last, -1. It relies on
        // corridors() keeping the order roads, turns, railways.
        lanes.push_back(k < map.network.roads.size() ? map.network.roads[k].lanes : k < beds ? 0 : -1);
        for (const glm::vec3& p : corridors[k].points) points.push_back(vec(p));
    }
    json stops = json::array(), stopLengths = json::array();
    for (std::size_t n = 0; n < map.network.nodes.size(); ++n) {
        const auto arms = map.network.armsAt(static_cast<int>(n));
        // Fewer than three arms is a road's end or a place where two roads join, where nobody has
        // to stop.
        if (arms.size() < 3) continue;
        for (const RoadNetwork::Arm& a : arms) {
            const RoadNetwork::Road& r = map.network.roads[static_cast<std::size_t>(a.road)];
            // The line's heading is opposite to the arm's direction. Its length is half the
            // carriageway less 0.6 m: 4.4 m on a road 10 m wide. Lines and lengths are parallel
            // lists with one entry for each arm.
            stops.push_back(json::array({mm(a.stopLine.x), mm(a.stopLine.y), mm(a.stopLine.z), mm(headingOf(-a.direction))}));
            stopLengths.push_back(mm(r.width / 2.0f - 0.6f));
        }
    }
    json fieldAreas = json::array(), fieldColors = json::array();
    for (const WorldMap::Field& f : map.fields) {
        fieldAreas.push_back(json::array({f.area.x, f.area.y, f.area.z, f.area.w}));
        fieldColors.push_back(f.color);
    }
    json fields = {{"spacing", t.spacing},
                   {"columns", t.columns},
                   {"rows", t.rows},
                   {"seed", t.seed},
                   {"relief", t.relief},
                   {"wavelength", t.wavelength},
                   {"shoulder", t.shoulder},
                   {"blend", t.blend},
                   {"hills", hills},
                   {"corridorPoints", points},
                   {"corridorStarts", starts},
                   {"corridorHalfWidths", halves},
                   {"corridorLanes", lanes},
                   {"stopLines", stops},
                   {"stopLineLengths", stopLengths},
                   {"fieldAreas", fieldAreas},
                   {"fieldColors", fieldColors},
                   {"groundColor", map.look.ground},
                   {"steepColor", map.look.steep},
                   {"shoreColor", map.look.shore},
                   {"waterColor", map.look.water},
                   {"asphaltColor", map.look.asphalt},
                   {"paintColor", map.look.paint},
                   {"grassTexture", "ground grass"},
                   {"dirtTexture", "ground dirt"},
                   {"asphaltTexture", "ground asphalt"},
                   {"paintTexture", "ground paint"},
                   {"gravelTexture", "ground gravel"},
                   {"patches", true}};
    // Snow, the high ground's colour, mesas and water are optional: their fields are written only
    // when the map has them, and otherwise left to the component's defaults.
    if (map.look.snowLine) {
        fields["snow"] = true;
        fields["snowLine"] = *map.look.snowLine;
        fields["snowColor"] = map.look.snow;
    }
    if (map.look.high) {
        fields["highColor"] = *map.look.high;
        fields["highAbove"] = map.look.highAbove;
    }
    if (!t.mesas.empty()) {
        json mesas = json::array(), tops = json::array();
        // A mesa's numbers and its top colour go into separate lists that are matched by index.
        for (const TerrainShape::Mesa& m : t.mesas) {
            mesas.push_back(json::array({m.position.x, m.position.y, m.radius, m.height}));
            tops.push_back(m.top);
        }
        fields["mesas"] = std::move(mesas);
        fields["mesaTops"] = std::move(tops);
    }
    if (map.waterLevel) {
        fields["water"] = true;
        fields["waterLevel"] = *map.waterLevel;
    }
    // The network itself, for whoever else drives on it.
    json names = json::array(), positions = json::array(), lights = json::array();
    for (const RoadNetwork::Node& n : map.network.nodes) {
        names.push_back(n.name);
        positions.push_back(vec(n.position));
        lights.push_back(n.lights);
    }
    json roadNames = json::array(), from = json::array(), to = json::array(), widths = json::array(), roadLanes = json::array(),
         corners = json::array(), cornerStarts = json::array();
    for (const RoadNetwork::Road& r : map.network.roads) {
        roadNames.push_back(r.name);
        from.push_back(r.from);
        to.push_back(r.to);
        widths.push_back(r.width);
        roadLanes.push_back(r.lanes);
        // Inner corners only: the first and last corner of a road are left out. As with the
        // corridors, the start index is taken before the road's corners are added. Roads of 4, 2
        // and 3 corners contribute 2, 0 and 1, giving starts 0, 2 and 2, so a repeated start means
        // a road without inner corners.
        cornerStarts.push_back(corners.size());
        for (std::size_t c = 1; c + 1 < r.corners.size(); ++c) corners.push_back(vec(r.corners[c]));
    }
    json roads = {{"type", "WorldRoads"},
                  {"fields",
                   {{"radius", map.network.radius},
                    {"nodeNames", names},
                    {"nodePositions", positions},
                    {"nodeLights", lights},
                    {"roadNames", roadNames},
                    {"roadFrom", from},
                    {"roadTo", to},
                    {"roadWidths", widths},
                    {"roadLanes", roadLanes},
                    {"roadCorners", corners},
                    {"roadCornerStarts", cornerStarts}}}};
    return {{"name", "Ground"},
            {"transform", {{"position", vec({t.corner.x, 0.0f, t.corner.y})}}},
            {"components", json::array({{{"type", "WorldGround"}, {"fields", fields}}, roads})}};
}

namespace {

// The named face of a map's sign: a quad in front of the board, a line of its own for each way.
json signFace(const WorldMap::Item& item) {
    // Letters about 0.4 m high: a driver reads them from the junction's stop line.
    const float tall = 0.62f * static_cast<float>(item.lines.size()) + 0.3f;  // m
    json arrows = json::array();
    for (const float a : item.arrows) arrows.push_back(a);
    // The lower edge stays at 2.6 m whatever the number of lines, because the centre rises by half
    // the height. Two lines make the face 0.62 * 2 + 0.3 = 1.54 m tall, centred at 3.37 m.
    return {{"name", "Face"},
            {"transform", {{"position", json::array({0.0f, 2.6f + tall / 2.0f, -0.16f})}, {"scale", json::array({3.6f, tall, 1.0f})}}},
            {"components", json::array({{{"type", "MeshRenderer"},
                                         {"fields", {{"mesh", "quad"},
                                                     {"materials", json::array({{{"shader", "Unlit"}, {"color", "#1f7a4d"}}})},
                                                     // The board behind it casts the sign's shadow.
                                                     {"castShadows", false},
                                                     {"receiveShadows", false}}}},
                                        {{"type", "SignText"}, {"fields", {{"lines", item.lines}, {"arrows", arrows}}}}})}};
}

}  // namespace

json LevelSceneWriter::worldScenery() const {
    const WorldMap& map = *level_.map;
    json children = json::array();
    // Shared by the map's items and the buildings and yards of its places, so the number never
    // repeats among them. Moving props count separately.
    int n = 0;
    // The job's own features keep their ground: no tree of the map grows in a gas station.
    std::vector<glm::vec3> keepClear;
    for (const auto* list : {&level_.tolls, &level_.gasStations, &level_.barriers, &level_.gates, &level_.savePoints})
        for (const LevelDocument::Feature& f : *list) keepClear.push_back(f.pose.position);
    for (const LevelDocument::Feature* f : {&level_.spawn, &level_.trailerStand, &level_.targetBay, &level_.destination})
        keepClear.push_back(f->pose.position);
    if (level_.loadingBay) keepClear.push_back(level_.loadingBay->pose.position);
    // Measured on the ground, so a difference in height does not bring an item back.
    auto clear = [&](const glm::vec3& p) {
        return std::none_of(keepClear.begin(), keepClear.end(), [&](const glm::vec3& f) {
            return glm::length(glm::vec2(f.x - p.x, f.z - p.z)) < kFeatureGround;
        });
    };
    for (const WorldMap::Item& item : map.items) {
        // Skipped before the counter moves, so the numbers in the names depend on which features
        // the job has.
        if (!clear(item.position)) continue;
        const SceneryKind* natural = sceneryKind(item.kind);
        // Natural kinds come from the shared table, then fences and traffic lights; what is left
        // becomes a road sign, unless streetTemplate() replaces it just below.
        const char* templ = natural ? natural->templ : item.kind == "fence" ? "world/Fence"
                          : item.kind == "light" ? "world/TrafficLight" : "world/RoadSign";
        if (const char* street = streetTemplate(item.kind)) templ = street;
        // Fences run along the road; their rails lie along the template's x.
        const float heading = item.kind == "fence" ? item.heading + 90.0f : item.heading;
        json o = {{"template", templ}, {"name", item.kind + std::to_string(n++)}, {"transform", placed(item.position, heading)}};
        if (item.size != glm::vec3(1.0f)) o["transform"]["scale"] = vec(item.size);
        // Only items with lines of text, the named signs, get a face.
        if (!item.lines.empty()) o["children"] = json::array({signFace(item)});
        if (item.kind == "building") {
            const json wall = item.color ? *item.color : json("#c9b79c");
            // Without a model the item is a plain block with a fixed roof colour; with one it
            // takes the roof that belongs to that town building.
            o["overrides"] = item.model.empty() ? buildingLook("block", item.size, wall, "#5a5f64") : buildingLook(item.model, item.size, wall, townRoof(item.model));
        }
        children.push_back(std::move(o));
    }
    // The places: a depot's sheds, a warehouse, the cranes' stacks of a port, a factory's hall,
    // and what moves there (a crane, a lighthouse, a worker, turbines).
    int props = 0;
    for (const WorldMap::Place& p : map.places) {
        auto building = [&](const glm::vec3& offset, const glm::vec3& size, const char* color, const char* model = "shed") {
            // Offsets are in the place's own frame, x to its right and z ahead. At heading 90
            // ahead is +x and right is -z, so an offset of {0, 0, 10} lands 10 m towards +x.
            const float h = glm::radians(p.heading);
            const glm::vec3 right(std::cos(h), 0.0f, -std::sin(h)), fwd(std::sin(h), 0.0f, std::cos(h));
            glm::vec3 at = p.position + right * offset.x + fwd * offset.z;
            // The height comes from the place and not from the offset. Sinking the building by
            // half a metre keeps its base below the ground where the terrain falls away slightly.
            at.y = p.position.y - 0.5f;
            LevelDocument::Pose pose;
            pose.position = at;
            pose.heading = p.heading;
            json o = instance("world/Building", "Place" + std::to_string(n++), pose);
            o["transform"]["scale"] = vec(size);
            const std::string m = model;
            // Containers are one colour all over; a chimney matches its roof to its walls; a shop
            // has a red roof and the default trim; the rest share a grey roof and trim.
            o["overrides"] = m == "containers" ? buildingLook(m, size, color, color, color)
                           : m == "chimney"    ? buildingLook(m, size, color, color, "#6b6f73")
                           : m == "shop"       ? buildingLook(m, size, color, "#b8281c")
                                               : buildingLook(m, size, color, "#6b6f73", "#8f9296");
            children.push_back(std::move(o));
        };
        // A moving prop in the place's frame; `turn` is added to the place's heading.
        auto prop = [&](const char* templ, const glm::vec3& offset, float turn, float worldHeading = -1.0f) {
            const float h = glm::radians(p.heading);
            const glm::vec3 right(std::cos(h), 0.0f, -std::sin(h)), fwd(std::sin(h), 0.0f, std::cos(h));
            LevelDocument::Pose pose;
            pose.position = p.position + right * offset.x + fwd * offset.z;
            pose.position.y = p.position.y + offset.y;
            // A world heading of 0 or more replaces the place's own; the default of -1 means it
            // was not given. Unlike building(), this honours the offset's height.
            pose.heading = worldHeading >= 0.0f ? worldHeading : p.heading + turn;
            children.push_back(instance(templ, "Prop" + std::to_string(props++), pose));
        };
        // A concrete yard the place's buildings stand on, its top just above the ground at the place.
        auto yard = [&](const glm::vec2& size, float ahead) {
            const float h = glm::radians(p.heading);
            const glm::vec3 fwd(std::sin(h), 0.0f, std::cos(h));
            constexpr float kThick = 0.8f;  // m: on a slope its low side shows as a plinth
            json r = textured(renderer("#aaa69c", false, 0.15f), "concrete", size / kConcreteTile);
            // The centre sits at 0.04 - 0.4 = -0.36 m, which puts the top 0.04 m above the place
            // and the rest of the slab below it.
            json t = placed(p.position + fwd * ahead + glm::vec3(0.0f, 0.04f - kThick / 2.0f, 0.0f), p.heading);
            t["scale"] = vec({size.x, kThick, size.y});
            children.push_back({{"name", "Yard" + std::to_string(n++)}, {"transform", t}, {"components", json::array({r})}});
        };
        // The yard is shifted ahead of the place because its buildings stand there too. The kinds
        // not named here get no yard from this step.
        if (p.kind == "depot" || p.kind == "warehouse" || p.kind == "factory") yard({64.0f, 40.0f}, 6.0f);
        else if (p.kind == "port") yard({96.0f, 44.0f}, 10.0f);
        // Each branch dresses one kind of place. Buildings and props are added in the order
        // written, and the names are numbered in that order, so inserting one renumbers those
        // after it.
        if (p.kind == "depot") {
            building({0, 0, 10}, {30, 8, 14}, "#b8b2a4");
            building({22, 0, 12}, {10, 5, 10}, "#8a5a3a", "block");
            prop("world/Worker", {-21, 0, 4}, 0.0f);
            prop("world/PipeStack", {-24, 0, 9}, 90.0f);
        } else if (p.kind == "windfarm") {
            // Turbines turn about the world's z axis, so they stand facing along it.
            for (int i = 0; i < 3; ++i)
                prop("world/WindTurbine", {-60.0f + 60.0f * static_cast<float>(i), -1.0f, static_cast<float>(i % 2) * -25.0f}, 0.0f, 0.0f);
        } else if (p.kind == "warehouse") {
            building({0, 0, 12}, {36, 10, 18}, "#a8a49a");
        } else if (p.kind == "port") {
            // Four stacks at x = -18, -6, 6 and 18. Heights alternate between 2.6 and 5.2 m, and
            // the colours repeat after three, so the fourth stack has the first one's colour.
            for (int i = 0; i < 4; ++i)
                building({-18.0f + 12.0f * static_cast<float>(i), 0, 8}, {6, 2.6f + static_cast<float>(i % 2) * 2.6f, 12},
                         i % 3 == 0 ? "#b3452e" : i % 3 == 1 ? "#2e6fb3" : "#3f8f4a", "containers");
            building({0, 0, 26}, {44, 12, 14}, "#9aa0a6");
            prop("world/HarbourCrane", {30, -0.5f, -4}, 0.0f);
            prop("world/Lighthouse", {-38, -0.5f, -22}, 0.0f);
            // Made with an empty pose, since the whole transform is replaced below by one 40 m
            // behind the place.
            json water = instance("world/Water", "Prop" + std::to_string(props++), {});
            {
                const float h = glm::radians(p.heading);
                const glm::vec3 fwd(std::sin(h), 0.0f, std::cos(h));
                // Just above the ground: the basin behind the quay, out of the trucks' way.
                water["transform"] = placed(p.position - fwd * 40.0f + glm::vec3(0, 0.12f, 0), p.heading);
                water["transform"]["scale"] = vec({10, 1, 4});
            }
            children.push_back(std::move(water));
        } else if (p.kind == "factory") {
            building({0, 0, 14}, {40, 12, 22}, "#9c8f80");
            building({16, 0, 22}, {3, 28, 3}, "#7a6a5c", "chimney");
            prop("world/Worker", {-25, 0, 4}, 0.0f);
            prop("world/PipeStack", {-28, 0, 10}, 90.0f);
        } else if (dressDrylandPlace(p.kind, building, [&](const char* templ, const glm::vec3& offset, float turn) { prop(templ, offset, turn); })) {
        } else if (p.kind == "gas") {
            // By this point dressDrylandPlace() has been asked and declined: it is called in the
            // condition above and adds its buildings and props there, through the callbacks it is
            // given.
            building({0, 0, 6}, {12, 4, 8}, "#d8d2c4", "shop");
        } else {
            // A kind that no branch knows still shows up, as a small block.
            building({0, 0, 4}, {6, 4, 4}, "#c9b79c", "block");
        }
    }
    return {{"name", "Scenery"}, {"children", std::move(children)}};
}

json LevelSceneWriter::mapRailways() const {
    // A line runs along z at a fixed x, from `from` to `to`. Its object stands at the `from` end,
    // so the pieces below are placed relative to that point.
    const WorldMap& map = *level_.map;
    json lines = json::array();
    for (std::size_t i = 0; i < map.railways.size(); ++i) {
        const WorldMap::Railway& r = map.railways[i];
        // Where roads run over the line: there the rails lie flush in the road, with no ballast.
        std::vector<std::pair<float, float>> gaps;
        for (const RoadNetwork::Road& road : map.network.roads) {
            // The drawn centreline in steps of at most 2 m, each tested for passing from one side
            // of the rails to the other.
            const std::vector<glm::vec3> pts = road.line.sample(2.0f);
            for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
                const float a = pts[k].x - r.x, b = pts[k + 1].x - r.x;
                if ((a > 0.0f) == (b > 0.0f) || a == b) continue;
                // Interpolates to where the road meets x = r.x. With a = -1 and b = 1 the fraction
                // is -1 / -2, halfway between the two samples.
                const float z = pts[k].z + (pts[k + 1].z - pts[k].z) * a / (a - b);
                // The gap is the road's width plus 1.5 m on both sides: a 10 m road that crosses
                // at z = 100 clears 93.5 to 106.5. It is measured along the track as if the road
                // crossed squarely.
                if (z > r.from && z < r.to) gaps.push_back({z - road.width / 2.0f - 1.5f, z + road.width / 2.0f + 1.5f});
            }
        }
        // Sorted because the loop below walks the line once from its low end, drawing the open
        // track up to each gap and then the rails in the road.
        std::sort(gaps.begin(), gaps.end());
        json track = json::array();
        float start = r.from;
        int n = 0;
        auto stretch = [&](float z0, float z1) {
            // Stretches shorter than a metre are left out. This also covers gaps that touch or
            // overlap, where the end would come before the start.
            if (z1 < z0 + 1.0f) return;
            const float mid = (z0 + z1) / 2.0f - r.from, len = z1 - z0;
            const std::string k = std::to_string(n++);
            track.push_back(slab("Ballast" + k, {0, 0.12f, mid}, 0, {3.4f, 0.25f, len}, "#7a746c", 0.1f));
            track.push_back(slab("RailL" + k, {-0.72f, 0.33f, mid}, 0, {0.08f, 0.16f, len}, "#9aa0a6", 0.8f));
            track.push_back(slab("RailR" + k, {0.72f, 0.33f, mid}, 0, {0.08f, 0.16f, len}, "#9aa0a6", 0.8f));
        };
        for (const auto& [g0, g1] : gaps) {
            stretch(start, g0);
            const float mid = (g0 + g1) / 2.0f - r.from;
            // These rails are 0.03 m high and start at the line's own height, while the open
            // track's rails reach 0.41 m above it on their ballast.
            track.push_back(slab("RoadRailL" + std::to_string(n), {-0.72f, 0.015f, mid}, 0, {0.08f, 0.03f, g1 - g0}, "#9aa0a6", 0.8f));
            track.push_back(slab("RoadRailR" + std::to_string(n), {0.72f, 0.015f, mid}, 0, {0.08f, 0.03f, g1 - g0}, "#9aa0a6", 0.8f));
            start = g1;
        }
        // The last stretch, from the final gap to the line's end; with no gaps it is the whole
        // line.
        stretch(start, r.to);
        lines.push_back({{"name", numbered("Line", i)}, {"transform", placed({r.x, r.height, r.from}, 0)}, {"children", std::move(track)}});
    }
    return {{"name", "Railways"}, {"children", std::move(lines)}};
}

json LevelSceneWriter::road() const {
    // Both branches write the LevelRoute with the same 4 m sampling, finer on curves, so a
    // follower measures the route in the same way with or without a map.
    const LevelRoad& road = level_.road;
    if (level_.map) {
        // The map draws the roads; the job keeps its route for whoever follows it.
        json points = json::array();
        for (const glm::vec3& p : road.sample(4.0f)) points.push_back(vec(p));
        return {{"name", "Road"},
                {"components", json::array({{{"type", "LevelRoute"},
                                             {"fields", {{"points", points}, {"width", level_.roadWidth}, {"lanes", level_.lanes}}}}})}};
    }
    const float w = level_.roadWidth;
    json surface = json::array(), edges = json::array(), lanes = json::array();
    // Chords of the centreline: one per straight, a few degrees each on curves.
    std::vector<std::pair<float, float>> chords;
    for (const LevelRoad::Piece& p : road.pieces()) {
        // About 4 degrees to a chord: a 90 degree curve gives ceil(90 / 4) = 23 chords. Gentle
        // curves still get two, so that they bend at all.
        const int n = p.curve ? std::max(2, static_cast<int>(std::ceil(std::abs(p.turn) * 180.0f / kPi / 4.0f))) : 1;
        for (int k = 0; k < n; ++k)
            chords.emplace_back(p.start + p.length * static_cast<float>(k) / static_cast<float>(n),
                                p.start + p.length * static_cast<float>(k + 1) / static_cast<float>(n));
    }
    // A point `off` metres to the right of the centreline, negative to the left.
    auto across = [&](float d, float off) { return road.pointAt(d) + LevelRoad::rightOf(road.directionAt(d)) * off; };
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const auto [s0, s1] = chords[i];
        const glm::vec3 a = road.pointAt(s0), b = road.pointAt(s1);
        // Rounding can push the dot product of two unit vectors just past 1, where acos has no
        // value, hence the clamp. The bend then lengthens the slab: 4 degrees on a 10 m road add
        // 10 * tan(2), about 0.35 m, on top of the fixed 0.1 m. A straight gets only the 0.1 m.
        const float bend = std::acos(std::clamp(glm::dot(road.directionAt(s0), road.directionAt(s1)), -1.0f, 1.0f));
        // Long enough to close the wedge on the outside of a bend; neighbours sit 2 mm apart in
        // height so their overlap does not flicker.
        const float length = glm::length(b - a) + w * std::tan(bend / 2.0f) + 0.1f;
        const float top = i % 2 == 0 ? 0.02f : 0.022f;
        // Lowered by half the slab's thickness, so that its top is at 0.02 or 0.022 above the
        // centreline.
        json piece = slab("Piece" + std::to_string(i), (a + b) / 2.0f + glm::vec3(0, top - 0.01f, 0), headingOf(b - a),
                          {w, 0.02f, length}, kAsphalt, 0.15f);
        // One repeat of the picture for each lane across, and by length along the road, so the
        // asphalt's grain keeps its size on short and long chords.
        piece["components"][0] = textured(piece["components"][0], "asphalt", {static_cast<float>(level_.lanes), length / kAsphaltTile});
        surface.push_back(std::move(piece));
        for (const float side : {-1.0f, 1.0f}) {
            // The line's middle is 0.35 m in from the road's edge: 4.65 m from the centreline on a
            // 10 m road.
            const float off = side * (w / 2.0f - 0.35f);
            const glm::vec3 p = across(s0, off), q = across(s1, off);
            // Paint 0.008 m thick centred at 0.026 starts at 0.022, exactly the higher of the two
            // asphalt tops, so it is not buried by either. Its length is measured between the
            // offset points, as the inside of a curve is shorter than the outside.
            json edge = slab((side < 0 ? "Left" : "Right") + std::to_string(i), (p + q) / 2.0f + glm::vec3(0, 0.026f, 0),
                             headingOf(q - p), {0.2f, 0.008f, glm::length(q - p) + 0.05f}, kPaint, 0.3f);
            edge["components"][0] = textured(edge["components"][0], "paint", {0.2f / kPaintTile, (glm::length(q - p) + 0.05f) / kPaintTile});
            edges.push_back(std::move(edge));
        }
    }
    // Dashed lines between the lanes.
    int dash = 0;
    // The boundaries between lanes, counted from the left edge: two lanes on 10 m give one line at
    // -5 + 5 = 0, the middle. A road with one lane has none.
    for (int k = 1; k < level_.lanes; ++k) {
        const float off = -w / 2.0f + level_.laneWidth() * static_cast<float>(k);
        // Dashes are 4 m long and 12 m apart from middle to middle, so the first covers 4 to 8 m.
        // Half a dash is added in the test so that the last one does not stick out past the road's
        // end.
        for (float d = 6.0f; d + 2.0f < road.length(); d += 12.0f) {
            const glm::vec3 p = across(d, off);
            lanes.push_back(slab("Dash" + std::to_string(dash++), p + glm::vec3(0, 0.026f, 0), road.headingAt(d),
                                 {0.15f, 0.008f, 4.0f}, kPaint, 0.3f));
        }
    }
    json points = json::array();
    for (const glm::vec3& p : road.sample(4.0f)) points.push_back(vec(p));
    return {{"name", "Road"},
            {"components", json::array({{{"type", "LevelRoute"},
                                         {"fields", {{"points", points}, {"width", w}, {"lanes", level_.lanes}}}}})},
            {"children", json::array({{{"name", "Surface"}, {"children", surface}},
                                      {{"name", "Edges"}, {"children", edges}},
                                      {{"name", "Lanes"}, {"children", lanes}}})}};
}

json LevelSceneWriter::scenery(const std::vector<LevelDocument::Scenery>& items) const {
    json children = json::array();
    int n = 0;
    for (const LevelDocument::Scenery& s : items) {
        // The kind must be one that sceneryKind() knows, as its entry is used directly for the
        // template and the coloured part.
        const SceneryKind& kind = *sceneryKind(s.kind);
        json o = instance(kind.templ, s.kind + std::to_string(n++), s.pose);
        // Buildings give their size in metres and other kinds a factor, but both go into the
        // scale. A size of exactly one is left out.
        if (s.size != glm::vec3(1.0f)) o["transform"]["scale"] = vec(s.size);
        // A building is drawn as a block model in its colour; another kind's colour paints its own
        // part: a tree's crown, a rock's stone, a dry-land plant's body.
        if (s.kind == "building") {
            o["overrides"] = buildingLook("block", s.size, s.color ? *s.color : json("#c9b79c"), "#5a5f64");
        } else if (s.color) {
            // Sets the part's material list to a single material in the given colour, without
            // touching the rest of the template.
            o["overrides"] = json::array({override(kind.colourPart, "MeshRenderer",
                                                   {{"materials", json::array({{{"shader", "Lit"}, {"color", *s.color}}})}})});
        }
        children.push_back(std::move(o));
    }
    return {{"name", "Scenery"}, {"children", std::move(children)}};
}

json LevelSceneWriter::grassTufts() const {
    const LevelRoad& road = level_.road;
    const WorldMap& map = *level_.map;
    // The same features and the same radius as in worldScenery(), so trees and tufts leave the
    // same ground free.
    std::vector<glm::vec3> keepClear;
    for (const auto* list : {&level_.tolls, &level_.gasStations, &level_.barriers, &level_.gates, &level_.savePoints})
        for (const LevelDocument::Feature& f : *list) keepClear.push_back(f.pose.position);
    for (const LevelDocument::Feature* f : {&level_.spawn, &level_.trailerStand, &level_.targetBay, &level_.destination})
        keepClear.push_back(f->pose.position);
    if (level_.loadingBay) keepClear.push_back(level_.loadingBay->pose.position);
    json children = json::array();
    constexpr float kEvery = 6.0f;  // m along the route, the sides by turns
    int n = 0;
    // `n` moves on for skipped tufts too. Side, scatter and name therefore depend only on the
    // position along the route, and moving a feature does not reshuffle the tufts elsewhere.
    for (float d = kEvery; d < road.length(); d += kEvery, ++n) {
        // A fixed scatter of the spacing, so that the verges do not read as a row.
        const float wobble = std::fmod(static_cast<float>(n) * 0.618034f, 1.0f);
        const float side = n % 2 == 0 ? 1.0f : -1.0f;
        // The scatter runs 0, 0.618, 0.236, 0.854 and so on, and shifts a tuft by up to 1.8 m to
        // either side of its 6 m mark. The first, with scatter 0, stands at 6 - 1.8 = 4.2 m.
        const float at = d + (wobble - 0.5f) * 0.6f * kEvery;
        // Between 0.6 and 3 m beyond the road's edge, by the same scatter value.
        glm::vec3 p = road.pointAt(at) + LevelRoad::rightOf(road.directionAt(at)) * (side * (level_.roadWidth / 2.0f + 0.6f + 2.4f * wobble));
        if (std::any_of(keepClear.begin(), keepClear.end(),
                        [&](const glm::vec3& f) { return glm::length(glm::vec2(f.x - p.x, f.z - p.z)) < kFeatureGround; }))
            continue;
        // Coverage is tested first, so clearance and height are asked only for points on the
        // terrain. The clearance test drops tufts that would stand on or right beside a road, such
        // as a side road that meets the route.
        if (!map.terrain.covers(p.x, p.z) || map.roadClearance(p, level_.roadWidth) < level_.roadWidth / 2.0f + 0.4f) continue;
        // Height of the terrain at the tuft, since the verge may lie higher or lower than the road
        // beside it.
        p.y = map.heightAt(p.x, p.z);
        LevelDocument::Pose pose;
        pose.position = p;
        pose.heading = wobble * 360.0f;
        children.push_back(instance("world/GrassTufts", "Tufts" + std::to_string(n), pose));
    }
    return {{"name", "GrassTufts"},
            {"components", json::array({{{"type", "DetailGroup"}, {"fields", {{"minQuality", 1}}}}})},
            {"children", std::move(children)}};
}

json LevelSceneWriter::trailer() const {
    const std::string cp = kSys + "/CheckPoints";
    const std::string gm = kSys + "/GameManager";
    // The template is chosen by the trailer's number, but the object is always named "Trailer", so
    // the spawner, the tow service and the cargo can use one path for whichever trailer the job
    // has.
    json o = instance("trailers/Trailer" + std::to_string(level_.trailer), "Trailer", level_.trailerStand.pose);
    // The template binds its own Trailer component; the level adds the tow service, the coupling
    // prompt and the route markers.
    json coupled = json::array({{{"target", "."}, {"component", "Trailer"}, {"call", "onAttach"}},
                                {{"target", cp}, {"call", "TrailerConnect"}},
                                {{"target", cp}, {"call", "AttachTrailer"}, {"arg", level_.trailer}},
                                {{"target", gm}, {"call", "TrailerAttachGUIOFF"}},
                                {{"target", gm}, {"call", "ShowWaypoints"}}});
    // Both lists begin with the trailer's own call, followed by what the level adds. Coupling
    // hides the prompt and shows the route markers; uncoupling only tells the checkpoints.
    json uncoupled = json::array({{{"target", "."}, {"component", "Trailer"}, {"call", "onDeattach"}},
                                  {{"target", cp}, {"call", "TrailerDisconnect"}}});
    o["overrides"] = json::array({override("", "TrailerVehicle", {{"onCoupled", coupled}, {"onUncoupled", uncoupled}}),
                                  override("", "Trailer", {{"trailerAttachGUI", kSys + "/HUD/TrailerAttach"}})});
    // systems() gives the dashboard's cargo icons the same condition, so the trailer and the HUD
    // agree on whether the job starts loaded.
    if (!level_.pickup) {
        // A delivery starts with the cargo on, as heavy as the loading bay would make it.
        o["overrides"].push_back(override("", "RigidBody", {{"mass", LevelDocument::kLoadedTrailerMass}}));
        o["components"] = json::array({{{"type", "CargoIcons"}, {"fields", {{"loaded", "/Trailer/Cargo"}, {"startsLoaded", true}}}}});
    }
    return o;
}

json LevelSceneWriter::spawner() const {
    json trucks = json::array();
    // The spawner is handed the whole range, Truck0 to Truck7, so the level does not fix which one
    // is driven.
    for (int n = 0; n < LevelDocument::kTruckCount; ++n) trucks.push_back("trucks/Truck" + std::to_string(n));
    // The paths point at objects that other builders name: the spawn point in scene(), the trailer
    // in trailer(), the dashboard and the prompt inside the systems instance.
    return {{"name", "Spawner"},
            {"components", json::array({{{"type", "PlayerSpawner"},
                                         {"fields",
                                          {{"spawnPos", "/SpawnPoint"},
                                           {"Trucks", trucks},
                                           {"GUI", kSys + "/Dashboard"},
                                           {"Trailer", "/Trailer"},
                                           {"TrailerGUI", kSys + "/HUD/TrailerAttach"},
                                           {"isOpenWorld", level_.openWorld},
                                           {"headLightsOn", level_.light != "day"}}}}})}};
}

void LevelSceneWriter::features(json& objects) const {
    const float w = level_.roadWidth;
    // The trigger of a feature spans the carriageway, wherever across it the feature stands.
    auto fit = [&](json& o, const LevelDocument::Feature& f, float extra, float height, float length, float ahead) {
        // A length written in the level wins over the feature's default.
        const float len = f.length.value_or(length);
        o["overrides"].push_back(override("", "BoxCollider",
                                          {{"size", vec({w + extra, height, len})},
                                           {"center", vec({-f.pose.side, height / 2.0f, ahead})}}));
    };
    // Something on the right-hand verge, `beyond` m past the road's edge.
    auto onVerge = [&](const LevelDocument::Feature& f, float beyond) { return w / 2.0f - f.pose.side + beyond; };
    // Makes one instance per entry and lets `dress` add the overrides that differ between kinds.
    // The first keeps the bare name and the next are numbered from 2.
    auto put = [&](const std::vector<LevelDocument::Feature>& list, const char* templ, const std::string& base,
                   auto&& dress) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            json o = instance(templ, numbered(base, i), list[i].pose);
            o["overrides"] = json::array();
            dress(o, list[i]);
            objects.push_back(std::move(o));
        }
    };
    for (std::size_t i = 0; i < level_.savePoints.size(); ++i) {
        const LevelDocument::Feature& f = level_.savePoints[i];
        // Save points are numbered from 1, unlike the other features, whose first has no number.
        json o = instance("world/SavePoint", "SavePoint" + std::to_string(i + 1), f.pose);
        o["overrides"] = json::array();
        // The box is moved by -side to bring it back to the centreline: a feature 2.5 m right of
        // it on a 10 m road gets a box 12 m wide, centred 2.5 m to its left. Raising it by half
        // its height sets its underside on the ground.
        fit(o, f, 2.0f, 5.0f, 4.0f, 0.0f);
        // The sign's place allows for the feature's own offset: on a 10 m road with the feature
        // 2.5 m to the right, 5 - 2.5 + 1.5 = 4 m to its right.
        o["children"] = json::array({{{"template", "world/RoadSign"}, {"transform", {{"position", vec({onVerge(f, 1.5f), 0, 0})}}}}});
        objects.push_back(std::move(o));
    }
    put(level_.tolls, "world/TollBooth", "Toll", [&](json& o, const auto& f) { fit(o, f, 2.0f, 5.0f, 6.0f, 0.0f); });
    put(level_.gasStations, "world/GasStation", "GasStation", [&](json& o, const auto& f) { fit(o, f, 2.0f, 5.0f, 14.0f, 0.0f); });
    put(level_.barriers, "world/BoomBarrier", "Barrier", [&](json& o, const auto& f) {
        // 52 m long and centred 4 m behind the barrier, so it reaches from 30 m before it to 22 m
        // past it.
        fit(o, f, 2.0f, 5.0f, 52.0f, -4.0f);
        // A second box in the same template, exactly as wide as the road and 1 m deep. Its
        // position is left as the template has it.
        o["overrides"].push_back(override("TrafficStopper", "BoxCollider", {{"size", vec({w, 2.0f, 1.0f})}}));
    });
    // 60 m long and centred 15 m back: from 45 m before the gate to 15 m past it, so most of the
    // trigger lies on the approach.
    put(level_.gates, "world/SlidingGate", "Gate", [&](json& o, const auto& f) { fit(o, f, 2.0f, 5.0f, 60.0f, -15.0f); });
    put(level_.adAreas, "world/AdArea", "AdArea", [&](json& o, const auto& f) { fit(o, f, 2.0f, 5.0f, 10.0f, 0.0f); });
    put(level_.missions, "world/MissionArea", "Mission", [&](json& o, const auto& f) { fit(o, f, 2.0f, 5.0f, 20.0f, 0.0f); });
    if (level_.loadingBay) {
        // Neither bay is fitted to the road: both keep their template's own boxes. Only the
        // warehouse beside them is placed by the road's width, 10 m beyond its edge.
        json o = instance("world/LoadingBay", "LoadingBay", level_.loadingBay->pose);
        o["children"] = json::array({{{"template", "world/Warehouse"},
                                      {"transform", {{"position", vec({onVerge(*level_.loadingBay, 10.0f), 0, 0})}}}}});
        objects.push_back(std::move(o));
    }
    // Because of this return, the three objects below do not exist in free roam. waypoints() and
    // systems() test the same flag before they point at the target bay.
    if (level_.openWorld) return;  // nowhere to deliver to
    json destination = instance("world/DestinationArea", "Destination", level_.destination.pose);
    destination["overrides"] = json::array();
    fit(destination, level_.destination, 4.0f, 6.0f, 30.0f, 0.0f);
    objects.push_back(std::move(destination));
    json parking = instance("world/ParkingArea", "ParkingArea", level_.parkingArea.pose);
    parking["overrides"] = json::array();
    fit(parking, level_.parkingArea, 4.0f, 6.0f, 60.0f, 0.0f);
    objects.push_back(std::move(parking));
    // systems() refers to "/TargetBay/Marker", so this name is fixed.
    json bay = instance("world/TargetBay", "TargetBay", level_.targetBay.pose);
    bay["children"] = json::array({{{"template", "world/Warehouse"},
                                    {"transform", {{"position", vec({onVerge(level_.targetBay, 10.0f), 0, 0})}}}}});
    objects.push_back(std::move(bay));
}

void LevelSceneWriter::railway(json& objects) const {
    const LevelRoad& road = level_.road;
    const float length = road.length();
    // Where the features are along the road: the crossing keeps 80 m from each.
    std::vector<float> taken{0.0f, length};
    // Only features placed by distance along the road are counted; one given by position has no
    // distance to compare. The road's two ends are in the list from the start.
    auto note = [&](const LevelDocument::Feature& f) {
        if (f.pose.along) taken.push_back(*f.pose.along);
    };
    for (const auto* list : {&level_.savePoints, &level_.tolls, &level_.gasStations, &level_.barriers, &level_.gates,
                             &level_.adAreas, &level_.missions})
        for (const auto& f : *list) note(f);
    for (const LevelDocument::Feature* f : {&level_.spawn, &level_.trailerStand, &level_.destination, &level_.parkingArea,
                                            &level_.targetBay})
        note(*f);
    if (level_.loadingBay) note(*level_.loadingBay);
    // Of the places on a straight along x, the one farthest from every feature (at least 40 m),
    // with room for the trigger before it.
    constexpr float kClear = 180.0f, kStraight = 40.0f, kFeatureGap = 40.0f, kTriggerBefore = 150.0f;
    // A map with railways of its own has its crossings where the route runs over one of them.
    const std::vector<WorldMap::Railway>* rails = level_.map && !level_.map->railways.empty() ? &level_.map->railways : nullptr;
    const WorldMap::Railway* crossed = nullptr;
    // A negative place means none found yet. Starting the best gap at 40 m rejects places that are
    // not more than 40 m from each counted feature.
    float at = -1.0f, bestGap = kFeatureGap;
    // Tries a place every 10 m. The 180 m left at both ends give the trigger its 150 m before the
    // crossing, and a road of 360 m or less gets no crossing.
    for (float d0 = kClear; d0 < length - kClear; d0 += 10.0f) {
        float d = d0;
        const WorldMap::Railway* rail = nullptr;
        if (rails) {
            const glm::vec3 p = road.pointAt(d0), dir = road.directionAt(d0);
            for (const WorldMap::Railway& r : *rails)
                if (std::abs(p.x - r.x) < 5.0f && p.z > r.from + 60.0f && p.z < r.to - 60.0f && std::abs(dir.x) > 0.999f) rail = &r;
            if (!rail) continue;
            // Slides from the sampled point to the exact crossing. At x = 97 with the rail at x =
            // 100, a road towards +x moves 3 m on and one towards -x moves 3 m back.
            d = d0 + (rail->x - p.x) / dir.x;
        }
        bool straight = true;
        // The track runs along z, so the road has to run along x, within about 2.5 degrees, from
        // 40 m before the crossing to 40 m after. The test looks at nine points, 10 m apart.
        for (float e = -kStraight; e <= kStraight && straight; e += 10.0f) straight = std::abs(road.directionAt(d + e).x) > 0.999f;
        if (!straight) continue;
        float gap = 1e9f;
        bool triggerClear = true;
        for (float t : taken) {
            gap = std::min(gap, std::abs(t - d));
            // The trigger's own place, 150 m earlier, must be more than 20 m from each counted
            // feature, so that its box does not share the road with another one.
            triggerClear = triggerClear && std::abs(t - (d - kTriggerBefore)) > 20.0f;
        }
        // Strictly larger, so of two equally roomy places the one nearer the start is kept.
        if (triggerClear && gap > bestGap) {
            at = d;
            bestGap = gap;
            crossed = rail;
        }
    }
    // No suitable place means no track, crossing, train or trigger: they are written together or
    // not at all, since they refer to each other by path.
    if (at < 0.0f) return;
    glm::vec3 c = road.pointAt(at);
    // Takes the rail's exact x, which removes the rounding left from walking the road.
    if (crossed) c.x = crossed->x;
    const float w = level_.roadWidth;
    const float road2 = w / 2.0f + 1.5f;  // half the crossing's opening
    constexpr float kLine = 420.0f;       // m of track to either side
    // Added to the scene only when the map has no railways of its own.
    json track = json::array();
    for (float side : {-1.0f, 1.0f}) {
        // Each side runs from the opening to 420 m out. On a 10 m road the opening's half is 6.5
        // m, so a side is 413.5 m long and its middle lies at 213.25 m.
        const float mid = side * (road2 + (kLine - road2) / 2.0f);
        const std::string s = side < 0 ? "South" : "North";
        track.push_back(slab("Ballast" + s, {0, 0.12f, mid}, 0, {3.4f, 0.25f, kLine - road2}, "#7a746c", 0.1f));
        track.push_back(slab("RailL" + s, {-0.72f, 0.33f, mid}, 0, {0.08f, 0.16f, kLine - road2}, "#9aa0a6", 0.8f));
        track.push_back(slab("RailR" + s, {0.72f, 0.33f, mid}, 0, {0.08f, 0.16f, kLine - road2}, "#9aa0a6", 0.8f));
    }
    // Within the opening the rails are only 0.03 m high, so that the road stays level to drive
    // over.
    track.push_back(slab("RailLRoad", {-0.72f, 0.015f, 0}, 0, {0.08f, 0.03f, 2.0f * road2}, "#9aa0a6", 0.8f));
    track.push_back(slab("RailRRoad", {0.72f, 0.015f, 0}, 0, {0.08f, 0.03f, 2.0f * road2}, "#9aa0a6", 0.8f));
    // A map's own lines are drawn with its scenery.
    if (!rails) objects.push_back({{"name", "Railway"}, {"transform", placed(c, 0)}, {"children", std::move(track)}});

    // The crossing: an arm and a lamp post at the road's edge on each side of the track, and a
    // stopper for the traffic in each direction.
    json parts = json::array(), arms = json::array(), lamps = json::array(), stoppers = json::array();
    for (float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "West" : "East";
        const float x = side * 5.0f;
        // Opposite edges for the two sides: the west arm pivots at +z and the east one at -z.
        const float edge = -side * road2;  // arms pivot at the edge on the driver's right
        // The mount turns the arm's length across the road; the crossing lifts the arm about x.
        json arm = {{"name", "Arm" + s},
                    {"children", json::array({slab("Boom", {0, 0, w / 2.0f + 0.5f}, 0, {0.12f, 0.12f, w + 1.0f}, "#e8e2d8", 0.4f),
                                              slab("Band", {0, 0, w / 2.0f + 0.5f}, 0, {0.13f, 0.13f, 0.8f}, "#c2261d", 0.4f)})}};
        // The boom starts at the pivot and is w + 1 long. On a 10 m road the east arm spans z =
        // -6.5 to 4.5, and the west one, turned by 180 degrees, spans 6.5 to -4.5.
        parts.push_back({{"name", "Mount" + s}, {"transform", placed({x, 1.1f, edge}, side > 0 ? 0.0f : 180.0f)},
                         {"children", json::array({arm})}});
        // The post stands 0.4 m farther from the road than the pivot, on the same side.
        parts.push_back(slab("Post" + s, {x, 1.3f, edge - side * 0.4f}, 0, {0.16f, 2.6f, 0.16f}, "#3b3d40", 0.3f));
        // Set slightly off the post on the side away from the track, towards the traffic that
        // approaches there.
        json lamp = slab("Lamp" + s, {x + side * 0.12f, 2.5f, edge - side * 0.4f}, 0, {0.1f, 0.3f, 0.3f}, "#3f0c0c", 0.8f);
        lamp["components"][0]["fields"]["materials"][0]["shader"] = "Unlit";
        parts.push_back(lamp);
        // Written inactive and handed to the crossing by path. The quarter turn lays the box's
        // long side across the road, 9 m from the middle of the track.
        parts.push_back({{"name", "Stopper" + s},
                         {"layer", 2},
                         {"active", false},
                         {"transform", {{"position", vec({side * 9.0f, 1.0f, 0})}, {"rotation", json::array({0, 90, 0})}}},
                         {"components", json::array({{{"type", "BoxCollider"},
                                                      {"fields", {{"size", vec({w, 2.0f, 1.0f})}, {"isTrigger", true}}}}})}});
        // These paths repeat the names given just above. The arm's goes through its mount, so
        // renaming either one breaks the link.
        arms.push_back("/LevelCrossing/Mount" + s + "/Arm" + s);
        lamps.push_back("/LevelCrossing/Lamp" + s);
        stoppers.push_back("/LevelCrossing/Stopper" + s);
    }
    json crossing = {{"name", "LevelCrossing"},
                     {"transform", placed(c, 0)},
                     {"components", json::array({{{"type", "LevelCrossing"},
                                                  {"fields",
                                                   {{"train", "/Train"}, {"arms", arms}, {"lamps", lamps}, {"stoppers", stoppers}}}}})},
                     {"children", std::move(parts)}};
    objects.push_back(std::move(crossing));

    // The train waits down the line, inactive, until the trigger sends it north over the crossing.
    json cars = json::array();
    // The engine reaches from -16 to 0, so the train's origin is its nose. The wagons are 14 m
    // long at 15 m intervals: the first covers -32 to -18, and the last ends at -62.
    cars.push_back(slab("Engine", {0, 2.2f, -8.0f}, 0, {3.0f, 3.4f, 16.0f}, "#8c1c13", 0.5f));
    cars.push_back(slab("Cab", {0, 3.2f, -3.0f}, 0, {3.02f, 1.0f, 3.0f}, "#23303a", 0.8f));
    for (int i = 0; i < 3; ++i)
        cars.push_back(slab("Wagon" + std::to_string(i + 1), {0, 2.0f, -25.0f - 15.0f * static_cast<float>(i)}, 0,
                            {2.9f, 2.8f, 14.0f}, i % 2 ? "#4a5a3a" : "#5d4b36", 0.3f));
    // The nose waits 400 m before the crossing. On a map's line it also stays at least 20 m inside
    // the line's low end: for a crossing at z = 300 on a line that begins at 0, max(-400, -280)
    // puts it at z = 20.
    objects.push_back(
        {{"name", "Train"},
         {"active", false},
         {"transform", placed(c + glm::vec3(0, 0, crossed ? std::max(-kLine + 20.0f, crossed->from + 20.0f - c.z) : -kLine + 20.0f), 0)},
         {"components", json::array({{{"type", "AudioSource"}, {"fields", {{"clipName", "trainHorn"}}}},
                                     {{"type", "TrainEngine"}, {"fields", {{"speed", 16.0f}, {"horn", "/Train"}}}}})},
         {"children", std::move(cars)}});
    // The trackside trigger, across the road 150 m before the crossing.
    const float triggerAt = at - kTriggerBefore;
    // A box 2 m wider than the road and turned along it. It starts the same "/Train" that the
    // crossing watches, so the two must name one object.
    objects.push_back({{"name", "TrainTrigger"},
                       {"layer", 2},
                       {"transform", placed(road.pointAt(triggerAt), headingOf(road.directionAt(triggerAt)))},
                       {"components", json::array({{{"type", "BoxCollider"},
                                                    {"fields", {{"size", vec({w + 2.0f, 5.0f, 4.0f})},
                                                                {"center", vec({0, 2.5f, 0})},
                                                                {"isTrigger", true}}}},
                                                   {{"type", "WaysideEvents"}, {"fields", {{"isTrain", true}, {"Train", "/Train"}}}}})}});
}

// Each snow region is a volume across the road where it starts (snow on) and one where it ends
// (snow off). Every boundary that sets snow also sets it at the level's start, so the spawn
// point and each save point get a boundary of their own, saying whether the truck starts in snow:
// a job started or resumed there shows the right weather from its first step.
void LevelSceneWriter::snowBoundaries(json& objects) const {
    if (level_.snow.empty()) return;
    const LevelRoad& road = level_.road;
    const float w = level_.roadWidth;
    // The start belongs to the region and the end does not, in line with the boundaries: at `from`
    // the snow is switched on and at `to` it is off.
    auto snowsAt = [&](float along) {
        for (const LevelDocument::SnowRegion& r : level_.snow)
            if (along >= r.from && along < r.to) return true;
        return false;
    };
    json children = json::array();
    // A box 2 m wider than the road and 6 m high, resting on the road and turned along it. Only
    // the length along the road and the snow flag differ between uses.
    auto boundary = [&](const std::string& name, float along, bool snow, float length) {
        children.push_back(
            {{"name", name},
             {"layer", 2},
             {"transform", placed(road.pointAt(along), headingOf(road.directionAt(along)))},
             {"components", json::array({{{"type", "BoxCollider"},
                                          {"fields", {{"size", vec({w + 2.0f, 6.0f, length})},
                                                      {"center", vec({0, 3.0f, 0})},
                                                      {"isTrigger", true}}}},
                                         {{"type", "snowManager"}, {"fields", {{"playerSpawner", "/Spawner"}, {"isSnow", snow}}}}})}});
    };
    for (std::size_t i = 0; i < level_.snow.size(); ++i) {
        boundary(numbered("SnowStart", i), level_.snow[i].from, true, 4.0f);
        boundary(numbered("SnowEnd", i), level_.snow[i].to, false, 4.0f);
    }
    // Long enough to hold the truck where it stands at the start.
    constexpr float kStartLength = 16.0f;
    // A spawn point given by position has no distance along the road and counts as standing at its
    // start; the save points below are treated in the same way.
    const float spawnAt = level_.spawn.pose.along.value_or(0.0f);
    boundary("SnowAtSpawn", spawnAt, snowsAt(spawnAt), kStartLength);
    for (std::size_t i = 0; i < level_.savePoints.size(); ++i) {
        const float at = level_.savePoints[i].pose.along.value_or(0.0f);
        // Asks for the snow at the save point itself, so one that lies within a region starts in
        // snow although its SnowStart is behind it.
        boundary(numbered("SnowAtSavePoint", i), at, snowsAt(at), kStartLength);
    }
    objects.push_back({{"name", "SnowRegions"}, {"children", std::move(children)}});
}

json LevelSceneWriter::crane() const {
    const LevelDocument::Pose& at = level_.destination.pose;
    const float heading = at.heading;
    // The road's direction at the destination gives the crane its axis, while its drawn parts are
    // turned by the destination's own heading.
    const glm::vec3 along = level_.road.directionAt(at.along.value_or(0.0f));
    const glm::vec3 left = -LevelRoad::rightOf(along);
    // 28 m beyond the left edge as measured from the destination: 33 m to its left on a 10 m road.
    const glm::vec3 base = at.position + left * (level_.roadWidth / 2.0f + 28.0f);
    constexpr float kHeight = 14.0f, kSpan = 16.0f;
    json frame = json::array();
    // One leg at each end of the 16 m span, at -8 and 8. The beam rests on them and is a metre
    // longer than the span.
    for (float end : {-1.0f, 1.0f}) {
        frame.push_back(slab(end < 0 ? "LegBack" : "LegFront", {0, kHeight / 2.0f, end * kSpan / 2.0f}, 0, {0.7f, kHeight, 0.7f},
                             "#d9a521", 0.3f));
    }
    frame.push_back(slab("Beam", {0, kHeight + 0.4f, 0}, 0, {1.0f, 0.8f, kSpan + 1.0f}, "#d9a521", 0.3f));
    // The trolley runs along the beam through three points, lowering its hook at the middle one.
    const auto world = [&](float z, float y) { return base + along * z + glm::vec3(0, y, 0); };
    // Two points at 13.6 m height, 6 m to either side of the middle, then one in the middle at
    // 13.1 m. The list of orientations below is matched to it by index, with a 20 degree turn at
    // the last.
    json points = json::array({vec(world(-6.0f, kHeight - 0.4f)), vec(world(6.0f, kHeight - 0.4f)), vec(world(0.0f, kHeight - 0.9f))});
    json orients = json::array({vec({0, heading, 0}), vec({0, heading, 0}), vec({0, heading + 20.0f, 0})});
    // The trolley's points are world positions. It is therefore a sibling of the frame and not its
    // child, and the crane object above both has no transform of its own. It starts at the first
    // point.
    json trolley = {{"name", "Trolley"},
                    {"transform", placed(world(-6.0f, kHeight - 0.4f), heading)},
                    {"components", json::array({{{"type", "Move"}, {"fields", {{"points", points}, {"orients", orients}, {"accuracy", 0.09}}}}})},
                    {"children", json::array({slab("Carriage", {0, 0, 0}, 0, {1.6f, 0.9f, 1.8f}, "#4a4f55", 0.4f),
                                              slab("Cable", {0, -3.5f, 0}, 0, {0.06f, 6.0f, 0.06f}, "#202020", 0.2f),
                                              slab("Hook", {0, -6.7f, 0}, 0, {0.5f, 0.5f, 0.5f}, "#c2261d", 0.4f)})}};
    return {{"name", "Crane"},
            {"children", json::array({{{"name", "Frame"}, {"transform", placed(base, heading)}, {"children", std::move(frame)}},
                                      std::move(trolley)})}};
}

json LevelSceneWriter::waypoints() const {
    // Shown when the trailer is coupled; a pickup job leads to the loading bay first, and the bay
    // switches the markers to the destination once the cargo is on.
    json children = json::array();
    // Written only when the level has a loading bay.
    if (level_.loadingBay)
        children.push_back({{"template", "world/Beacon"},
                            {"name", "LoadingBay"},
                            {"transform", {{"position", vec(level_.loadingBay->pose.position)}}}});
    // The marker is called "Destination" but stands at the target bay, which free roam does not
    // have. It starts hidden on a pickup job.
    if (!level_.openWorld)
        children.push_back({{"template", "world/Beacon"},
                            {"name", "Destination"},
                            {"active", !level_.pickup},
                            {"transform", {{"position", vec(level_.targetBay.pose.position)}}}});
    // The group starts inactive; the trailer's coupling calls ShowWaypoints on the game manager.
    return {{"name", "Waypoints"}, {"active", false}, {"children", std::move(children)}};
}

json LevelSceneWriter::systems() const {
    const LevelDocument::Pose& start = level_.spawn.pose;
    json trailers = json::array();
    // The tow service looks the coupled trailer up by its index; the level has only this one.
    for (int n = 0; n < LevelDocument::kTrailerCount; ++n) trailers.push_back("/Trailer");
    // World 1 sets neither of the two world flags.
    json manager = {{"levelReward", level_.reward},
                    {"parkBonus", level_.bonus},
                    {"levelnum", level_.levelnum},
                    {"isWorld2", level_.world == 2},
                    {"isWorld3", level_.world == 3},
                    {"isRain", level_.rain},
                    {"isOversized", level_.oversized},
                    {"isOpenWorld", level_.openWorld},
                    {"Waypoints", "/Waypoints"},
                    {"playerSpawner", "/Spawner"}};
    // Optional paths are written only under the conditions that create their objects: high trees
    // when the level lists some, the bay's marker when there is something to deliver.
    if (!level_.treesHigh.empty()) manager["treesHigh"] = "/TreesHigh";
    if (!level_.openWorld) manager["ParkingRenderer"] = "/TargetBay/Marker";
    // Each override names an object inside the systems template. The spawn pose also serves as the
    // first checkpoint, with its heading turned into a quaternion.
    json overrides = json::array({
        override("GameManager", "GameManager", std::move(manager)),
        override("CheckPoints", "checkPointManager",
                 {{"startCheckPoint", vec(start.position)},
                  {"lastRotation", quatOfHeading(start.heading)},
                  {"playerSpawner", "/Spawner"},
                  {"Trailers", trailers}}),
        override("UIManager", "UIManager", {{"isTutorial", level_.tutorial}}),
        override("HUD", "CargoIcons", {{"startsLoaded", !level_.pickup}}),
    });
    // Switches on an object of the template instead of setting a component's fields, so it has no
    // "component" entry.
    if (level_.tutorial) overrides.push_back({{"path", "Tutorial"}, {"active", true}});
    // The name must stay the constant that kSys is built from, or the paths used by the trailer
    // and the spawner would lead nowhere.
    return {{"template", kSystemsTemplate}, {"name", kSystems}, {"overrides", std::move(overrides)}};
}

}  // namespace bh
