// World maps and the jobs on them: the checks a content author meets, the routes over the
// network, and the terrain under the roads.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/level/LevelDocument.h"
#include "game/level/WorldGround.h"
#include "game/level/TerrainShape.h"
#include "game/level/WorldMap.h"
#include "game/world/BuildingModels.h"
#include "platform/core/Runtime.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/GameRuntime.h"
#include "platform/content/ContentError.h"

namespace bh::test {
namespace {

using nlohmann::json;

// A T junction: South runs 500 m north from A to J, East 500 m on to B, North 500 m on to C.
json smallMap() {
    // The tests address entries by number, so the order matters: nodes are A 0, J 1, B 2, C 3, and
    // roads are South 0, North 1, East 2. Additions belong at the end.
    return {{"name", "Small"},
            {"terrain", {{"area", {-300, -300, 1300, 1300}}, {"spacing", 10}, {"relief", 8}, {"wavelength", 200}, {"seed", 3}}},
            {"roads", {{"radius", 60}}},
            {"nodes", json::array({{{"name", "A"}, {"position", {0, 0, 0}}},
                                   {{"name", "J"}, {"position", {0, 0, 500}}, {"lights", true}},
                                   {{"name", "B"}, {"position", {500, 0, 500}}},
                                   {{"name", "C"}, {"position", {0, 0, 1000}}}})},
            {"network", json::array({{{"name", "South"}, {"from", "A"}, {"to", "J"}},
                                     {{"name", "North"}, {"from", "J"}, {"to", "C"}},
                                     {{"name", "East"}, {"from", "J"}, {"to", "B"}}})}};
}

// Returns a reference into the map passed in, so that a test can change the node in place. An
// unknown name throws a plain runtime_error, which errorOf does not catch.
json& node(json& map, const std::string& name) {
    for (json& n : map["nodes"])
        if (n["name"] == name) return n;
    throw std::runtime_error("no node " + name);
}

// A delivery from A over the junction to B.
json smallJob() {
    // The "at" values are metres along the route, not along a single road. The turn at J starts at
    // 440 m and ends at about 534 m, so the destination, parking area and target bay lie on East
    // and the rest on South.
    return {{"levelnum", 1},
            {"reward", 100},
            {"bonus", 10},
            {"trailer", 0},
            {"map", "worlds/Small.json"},
            {"route", {{"roads", {"South", "East"}}}},
            {"placements",
             {{"spawn", {{"at", 20}}},
              {"savePoints", json::array({{{"at", 150}}})},
              {"tolls", json::array({{{"at", 250}}})},
              {"destination", {{"at", 800}}},
              {"parkingArea", {{"at", 850}}},
              {"targetBay", {{"at", 880}}}}}};
}

// East climbs 20 m to B once it is 200 m clear of the junction.
json hillyMap() {
    json m = smallMap();
    node(m, "B")["position"] = {500, 20, 500};
    // Without this level stretch the climb would start in the junction, which the map reader
    // refuses. The remaining 300 m rise 20 m, a grade of 6.7 %, under the limit of 8 %.
    m["network"][2]["via"] = json::array({{200, 0, 500}});
    return m;
}

// Serves the map from memory as the content folder would.
DocumentFiles filesWith(const json& map) {
    DocumentFiles f;
    f.displayName = [](const std::string& relative) { return "content/" + relative; };
    // The map is captured by value, so the returned files stay usable after the argument is gone.
    // Any other path throws ContentError, as an unreadable file would.
    f.read = [map](const std::string& relative) -> json {
        if (relative != "worlds/Small.json") throw ContentError("content/" + relative, "", "cannot be read");
        // The map sits under the "world" key of its file, as a job sits under "level".
        return {{"world", map}};
    };
    return f;
}

// Turns the reader's failure into text to compare. Only ContentError is caught, so any other
// exception fails the test, and "no error" matches none of the expected beginnings.
std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(WorldMap, ASmallMapReadsWithItsJunctionStopLinesLightsAndRoadsOnTheTerrain) {
    const WorldMap map = WorldMap::read(smallMap(), "content/worlds/Small.json");
    const int j = map.network.findNode("J");
    // The index is used to reach into the node list below, so the test must stop here if J was not
    // found.
    ASSERT_GE(j, 0);
    const auto arms = map.network.armsAt(j);
    ASSERT_EQ(arms.size(), 3u);
    EXPECT_TRUE(map.network.isJunction(j));
    // Each arm's stop line stands just short of the widest turn (90 degrees at 60 m) in the
    // lane that comes in.
    for (const RoadNetwork::Arm& a : arms) {
        // A 90 degree turn of radius 60 m leaves the straight 60 × tan 45° = 60 m before the node;
        // the line stands 1 m further out.
        EXPECT_NEAR(a.stopDistance, 61.0f, 0.01f);
        const glm::vec3 node = map.network.nodes[static_cast<std::size_t>(j)].position;
        const glm::vec3 off = a.stopLine - node;
        EXPECT_NEAR(glm::dot(off, a.direction), 61.0f, 0.01f);
        // The vector points to the right of a driver coming towards the node. For the northern
        // arm, direction (0, 0, 1), it is (-1, 0, 0): traffic heading south keeps to the west
        // side, 2.5 m from the centre line.
        EXPECT_NEAR(glm::dot(off, glm::vec3(-a.direction.z, 0, a.direction.x)), 2.5f, 0.01f) << "in the lane coming in";
    }
    int lights = 0, signs = 0;
    for (const WorldMap::Item& i : map.items) {
        lights += i.kind == "light";
        signs += i.kind == "sign";
    }
    // One light and one sign for each of the three arms; the open ends of the roads get neither.
    EXPECT_EQ(lights, 3);
    EXPECT_EQ(signs, 3);
    // Three turns between the arms: south to east and north to east bend, south to north does not.
    EXPECT_EQ(map.network.turnsAt(j).size(), 2u);
    // The rolling land is pressed flat under every road, across the whole carriageway.
    for (const RoadNetwork::Road& r : map.network.roads)
        for (float d = 0.0f; d <= r.line.length(); d += 7.0f)
            for (const float s : {-4.5f, 0.0f, 4.5f}) {
                const glm::vec3 p = r.line.pointAt(d) + LevelRoad::rightOf(r.line.directionAt(d)) * s;
                EXPECT_NEAR(map.heightAt(p.x, p.z), p.y, WorldMap::kSurfaceTolerance) << r.name << " at " << d;
            }
    // Away from them the land keeps its own rise and fall.
    float lowest = 1e9f, highest = -1e9f;
    // This row of points is more than 600 m from the nearest road, so no levelling for a road
    // should reach it.
    for (float x = 700.0f; x < 1200.0f; x += 50.0f) {
        lowest = std::min(lowest, map.heightAt(x, 1100.0f));
        highest = std::max(highest, map.heightAt(x, 1100.0f));
    }
    EXPECT_GT(highest - lowest, 1.0f);
}

TEST(WorldMap, ATownLinesItsStreetWithHousesOfEveryKindAShopFencesBetweenTheLotsAndLamps) {
    json m = smallMap();
    // The distances run along North, which starts at J, so the town stands between z = 600 and z =
    // 900. The verge names no road.
    m["scenery"] = json::array({{{"kind", "town"}, {"road", "North"}, {"from", 100}, {"to", 400}, {"every", 24}},
                                {{"kind", "verge"}, {"every", 30}}});
    const WorldMap map = WorldMap::read(m, "content/worlds/Small.json");
    const RoadNetwork::Road& north = map.network.roads[static_cast<std::size_t>(map.network.findRoad("North"))];
    std::set<std::string> kinds;
    int shops = 0, pickets = 0, lamps = 0, plants = 0;
    for (const WorldMap::Item& i : map.items) {
        // Distance from North's centre line only. Checks that concern other roads as well have to
        // use roadClearance.
        const float off = north.line.offsetWithin(i.position, 100.0f);
        if (i.kind == "building") {
            kinds.insert(i.model);
            shops += i.model == "shop";
            // Its walls are the box its model is made for, and keep clear of the street.
            bool known = i.model == kTownShop.kind && i.size == kTownShop.size;
            // Model and size must match in the same entry; a known model with another model's size
            // is refused.
            for (const TownBuilding& t : kTownHouses) known = known || (i.model == t.kind && i.size == t.size);
            EXPECT_TRUE(known) << i.model;
            // Half the building's width is taken off because its position is its middle: the wall,
            // not the centre, must be more than 5 m from the carriageway's edge.
            EXPECT_GT(off - i.size.x / 2.0f, north.width / 2.0f + 5.0f) << i.model << " stands in the street";
        }
        pickets += i.kind == "picket";
        lamps += i.kind == "lamp";
        plants += i.kind == "leafbush" || i.kind == "shrub";
        if (i.kind == "lamp" || i.kind == "picket") {
            EXPECT_GT(off, north.width / 2.0f + 1.5f) << i.kind << " on the carriageway";
        }
        if (i.kind == "leafbush" || i.kind == "shrub") {
            // Verge plants may grow along South and East too, so their distance is measured to
            // whichever road is near, not just to North.
            EXPECT_GT(map.roadClearance(i.position, 20.0f), 8.0f) << i.kind << " on a road";
        }
    }
    EXPECT_EQ(shops, 1);
    // The shop is one of these kinds, so at least three kinds of house must appear.
    EXPECT_GE(kinds.size(), 4u) << "houses of several kinds and the shop";
    EXPECT_GE(pickets, 20);
    EXPECT_GE(lamps, 10);
    EXPECT_GE(plants, 20);
}

TEST(WorldMap, ItsSignsNameWhereEachWayLeadsAndPointToItForTheTrafficTheyFace) {
    json m = smallMap();
    // A positive side is to the right of the road's own direction and a negative one to the left.
    // East runs towards +x, so Mill at side 40 lies south of it; Yard at -40 lies west of North.
    m["places"] = json::array({{{"name", "Mill"}, {"kind", "depot"}, {"road", "East"}, {"at", 300}, {"side", 40}},
                               {{"name", "Yard"}, {"kind", "warehouse"}, {"road", "North"}, {"at", 300}, {"side", -40}}});
    const WorldMap map = WorldMap::read(m, "content/worlds/Small.json");
    struct Way {
        std::vector<std::string> lines;
        // Degrees from straight ahead, one for each line of text: 0 is ahead, 90 to the right, -90
        // to the left.
        std::vector<float> arrows;
        glm::vec3 near;  // the sign stands by here
        float heading;   // the way the traffic reading it drives (its face looks back at them)
    };
    // At the T (J at 0, 500): from A, C lies ahead and B to the right; from C, B is to the left; from B, A left
    // and C right. A place's sign points to the side of the road it stands on.
    const Way ways[] = {{{"C", "B"}, {0.0f, 90.0f}, {0, 0, 431}, 0.0f},
                        {{"B", "A"}, {-90.0f, 0.0f}, {0, 0, 569}, 180.0f},
                        {{"A", "C"}, {-90.0f, 90.0f}, {69, 0, 500}, 270.0f},
                        {{"Mill"}, {90.0f}, {300, 0, 500}, 90.0f},
                        {{"Yard"}, {-90.0f}, {0, 0, 800}, 0.0f}};
    int signs = 0;
    for (const WorldMap::Item& i : map.items) {
        if (i.kind != "sign") continue;
        ++signs;
        const Way* way = nullptr;
        // Compared in plan only, leaving height out. The listed spots are more than 90 m apart, so
        // a circle of 16 m cannot match a sign to two of them.
        for (const Way& w : ways)
            if (glm::length(glm::vec2(i.position.x - w.near.x, i.position.z - w.near.z)) < 16.0f) way = &w;
        ASSERT_NE(way, nullptr) << "a sign at " << i.position.x << ", " << i.position.z;
        EXPECT_EQ(i.lines, way->lines) << "the sign by " << way->near.x << ", " << way->near.z;
        // Compared without a tolerance, so the arrows have to be exact quarter turns and stand in
        // the same order as the lines.
        EXPECT_EQ(i.arrows, way->arrows) << "the sign by " << way->near.x << ", " << way->near.z;
        EXPECT_NEAR(i.heading, way->heading, 0.01f) << "the sign by " << way->near.x << ", " << way->near.z;
    }
    // Three signs at the arms of the junction and one for each of the two places.
    EXPECT_EQ(signs, 5);
}

TEST(WorldMap, ARouteJoinsItsRoadsAtTheirSharedNodesAndTurnsThereOnTheNetworksRadius) {
    const WorldMap map = WorldMap::read(smallMap(), "content/worlds/Small.json");
    struct Case {
        const char* what;
        std::vector<std::string> roads;
        // Needed when a single road is driven from its end to its start. With two roads the
        // direction follows from the node they share, so East is driven backwards without it.
        bool reversed;
        std::vector<std::string> nodes;
        float length;  // m, rounded
    };
    // A 90 degree turn of 60 m takes 2 × 60 m of straight and adds a quarter circle.
    const float turn = 2.0f * 60.0f - 3.14159265f * 30.0f;
    const Case cases[] = {
        {"south, then east", {"South", "East"}, false, {"A", "J", "B"}, 1000.0f - turn},
        {"east backwards, then north: the first road runs to the node it shares", {"East", "North"}, false, {"B", "J", "C"}, 1000.0f - turn},
        {"straight over the junction", {"South", "North"}, false, {"A", "J", "C"}, 1000.0f},
        {"one road the other way", {"North"}, true, {"C", "J"}, 500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resolving reports a bad route in its error text, so that has to be empty before the
        // nodes and corners are used.
        const RoadNetwork::Route r = map.network.resolve(c.roads, c.reversed);
        ASSERT_EQ(r.error, "");
        std::vector<std::string> names;
        for (int n : r.nodes) names.push_back(map.network.nodes[static_cast<std::size_t>(n)].name);
        EXPECT_EQ(names, c.nodes);
        LevelRoad line;
        // The corners are only the points where the straights meet; building the line rounds them
        // with the network's radius and returns an empty text on success.
        ASSERT_EQ(line.build(r.corners, map.network.radius), "");
        EXPECT_NEAR(line.length(), c.length, 0.5f);
    }
}

struct BrokenMap {
    const char* label;
    // Edits a fresh copy of a valid document, so each case holds just the one mistake.
    std::function<void(json&)> change;
    // Only the beginning of the message is compared, so a case may stop before a computed figure.
    // The job cases use the same struct with the job file's name in front.
    std::string says;  // after "content/worlds/Small.json: "
};

TEST(WorldMap, EveryMistakeOfAMapIsNamedWithItsFileAndEntry) {
    // The figures follow from the small map. Raising B to 45 m over East's 500 m is a grade of 9
    // %. Raising it to 20 m is a permitted 4 %, but that climbs 0.04 × 63 = 2.5 m close to the
    // junction, where level ground is required.
    const BrokenMap cases[] = {
        {"a road to a node that is not there", [](json& m) { m["network"][2]["to"] = "Nowhere"; },
         "network[2].to: no node \"Nowhere\" on the map"},
        {"two roads crossing without a junction",
         [](json& m) {
             // The new road crosses South at (0, 250), halfway between A and J, where no node
             // joins them.
             m["nodes"].push_back({{"name", "D"}, {"position", {-250, 0, 250}}});
             m["nodes"].push_back({{"name", "E"}, {"position", {250, 0, 250}}});
             m["network"].push_back({{"name", "Cross"}, {"from", "D"}, {"to", "E"}});
         },
         "network[0] \"South\": meets network[3] \"Cross\" at (0, "},
        {"a grade over 8 %", [](json& m) { node(m, "B")["position"] = {500, 45, 500}; },
         "network[2] \"East\": a grade of 9 % at 0 m (roads climb at most 8 %)"},
        {"a road beside another at another height",
         [](json& m) {
             // Upper runs 15 m beside East but 10 m higher, so the terrain between them cannot fit
             // both surfaces. It shares no node with East and does not cross it.
             m["nodes"].push_back({{"name", "U1"}, {"position", {100, 10, 515}}});
             m["nodes"].push_back({{"name", "U2"}, {"position", {450, 10, 515}}});
             m["network"].push_back({{"name", "Upper"}, {"from", "U1"}, {"to", "U2"}});
         },
         "network[2] \"East\": its surface at "},
        {"no room for the turn at a junction",
         [](json& m) {
             // The stub leaves J westwards at a right angle to South, and that turn needs 60 m of
             // straight on a leg only 40 m long.
             m["nodes"].push_back({{"name", "W"}, {"position", {-40, 0, 500}}});
             m["network"].push_back({{"name", "Stub"}, {"from", "J"}, {"to", "W"}});
         },
         "network[3] \"Stub\": its leg at node \"J\" is 40 m, the turn to \"South\" there needs 60 m"},
        {"a junction on a slope", [](json& m) { node(m, "B")["position"] = {500, 20, 500}; },
         "network[2] \"East\": it climbs 2.5 m within 63 m of junction \"J\" (a junction stands on level ground)"},
        {"a node no road uses", [](json& m) { m["nodes"].push_back({{"name", "Lonely"}, {"position", {900, 0, 900}}}); },
         "nodes[4] \"Lonely\": no road starts or ends here"},
        {"a road off the terrain", [](json& m) { node(m, "B")["position"] = {1500, 0, 500}; },
         "network[2] \"East\": at 1304 m it leaves the terrain's area"},
        {"a road under the water", [](json& m) { m["terrain"]["water"] = 2; },
         "network[0] \"South\": at 0 m it runs under the water level (2 m)"},
        {"two nodes of one name", [](json& m) { m["nodes"][3]["name"] = "A"; }, "nodes[3].name: \"A\" names another node too"},
        {"a corner too sharp for the radius",
         [](json& m) { m["network"][2]["via"] = json::array({{250, 0, 500}, {250, 0, 530}}); },
         "network[2].via[1]: curves of radius 60 m need"},
        {"an unknown kind of scenery", [](json& m) { m["scenery"] = json::array({{{"kind", "volcano"}}}); },
         "scenery[0].kind: \"volcano\" is not one of woods, rocks, scrub, pillars, field, town, fence"},
        {"a place on a road the map does not have",
         [](json& m) { m["places"] = json::array({{{"name", "Yard"}, {"kind", "depot"}, {"road", "Ring"}, {"at", 10}}}); },
         "places[0].road: no road \"Ring\" on the map"},
        {"an unknown key", [](json& m) { m["weather"] = "fog"; }, "weather: unknown key (a world map has name, look"},
        {"a railway shorter than a train's run",
         [](json& m) { m["railways"] = json::array({{{"x", 250}, {"from", 100}, {"to", 250}}}); },
         "railways[0].to: a railway runs 200 m or more north of where it starts"},
        {"a railway off the terrain", [](json& m) { m["railways"] = json::array({{{"x", 250}, {"from", -200}, {"to", 1400}}}); },
         "railways[0]: it leaves the terrain's area"},
        {"a rock colour without the height it starts at", [](json& m) { m["look"] = {{"high", "#b86a45"}}; },
         "look.highAbove: missing"},
        {"a mesa flat to its foot",
         [](json& m) { m["terrain"]["mesas"] = json::array({{{"position", {800, 800}}, {"radius", 100}, {"height", 30}, {"top", 1}}}); },
         "terrain.mesas[0].top: "},
        {"an unknown kind of place",
         [](json& m) { m["places"] = json::array({{{"name", "Pit"}, {"kind", "crater"}, {"road", "East"}, {"at", 10}}}); },
         "places[0].kind: \"crater\" is not one of depot, warehouse, port, factory, gas, toll, windfarm, mine, quarry"},
    };
    for (const BrokenMap& c : cases) {
        SCOPED_TRACE(c.label);
        json m = smallMap();
        // The change is made outside errorOf, so a slip in the case itself is not taken for the
        // reader's message.
        c.change(m);
        const std::string e = errorOf([&] { WorldMap::read(m, "content/worlds/Small.json"); });
        EXPECT_TRUE(e.starts_with("content/worlds/Small.json: " + c.says)) << e;
    }
}

TEST(WorldMap, EveryMistakeOfAJobOnAMapIsNamedWithItsFileAndEntry) {
    // The save point at 487 m lies in the middle of the turn, which runs from 440 m to 534 m. A
    // trailer set 25 m straight back from there stands √(60² + 25²) = 65 m from the curve's
    // centre, 5 m outside the road's centre line.
    const BrokenMap cases[] = {
        {"a route whose roads do not join", [](json& j) { j["route"]["roads"] = {"South", "East", "North"}; },
         "route.roads[2]: \"North\": does not start or end at node \"B\", where roads[1] \"East\" ends"},
        {"a road the map does not have", [](json& j) { j["route"]["roads"] = {"South", "Ring"}; },
         "route.roads[1]: \"Ring\": no road of that name on the map"},
        {"a map outside the worlds folder", [](json& j) { j["map"] = "../levels/W1Job1.json"; },
         "map: \"../levels/W1Job1.json\" is not a world map's file (\"worlds/Name.json\")"},
        {"a road of its own besides the map", [](json& j) { j["road"] = {{"points", {{0, 0, 0}, {0, 0, 100}}}}; },
         "road: a job on a world map takes its road from the map"},
        {"no route", [](json& j) { j.erase("route"); }, "route: missing"},
        {"features out of order", [](json& j) { j["placements"]["tolls"] = json::array({{{"at", 300}}, {{"at", 200}}}); },
         "placements.tolls[1].at: 200 m comes before placements.tolls[0] (300 m): list them in the order the job passes them"},
        {"the destination past the target bay", [](json& j) { j["placements"]["destination"] = {{"at", 890}}; },
         "placements.destination.at: the destination (890 m) must come before the target bay (880 m) along the road"},
        {"a save point where the resumed trailer would land off the road",
         [](json& j) { j["placements"]["savePoints"] = json::array({{{"at", 487}}}); },
         "placements.savePoints[0]: a job resumed here (facing "},
    };
    for (const BrokenMap& c : cases) {
        SCOPED_TRACE(c.label);
        json job = smallJob();
        c.change(job);
        // The map served here is valid, so the error must come from the job and carry the job
        // file's name.
        const std::string e =
            errorOf([&] { LevelDocument::read(job, "content/levels/Small.json", filesWith(smallMap())); });
        EXPECT_TRUE(e.starts_with("content/levels/Small.json: " + c.says)) << e;
    }
    // A save point on a climb: the trailer 25 m behind would land in the road.
    json onClimb = smallJob();
    // At 800 m the route is on East at about x = 326, well up the climb. Over 25 m the road falls
    // 25 × 20 / 300 = 1.67 m, the 1.7 m of the message.
    onClimb["placements"]["savePoints"] = json::array({{{"at", 800}}});
    const std::string e = errorOf([&] { LevelDocument::read(onClimb, "content/levels/Small.json", filesWith(hillyMap())); });
    EXPECT_TRUE(e.starts_with("content/levels/Small.json: placements.savePoints[0]: a job resumed here puts the trailer 25 m "
                              "back, where the road is 1.7 m lower than the save point"))
        << e;
    // And a map's own mistake names the map's file.
    json broken = smallMap();
    // The job stays valid here; only the map it points to is spoilt, to show that the message
    // names the file that has to be corrected.
    broken["network"][2]["to"] = "Nowhere";
    const std::string m = errorOf([&] { LevelDocument::read(smallJob(), "content/levels/Small.json", filesWith(broken)); });
    EXPECT_TRUE(m.starts_with("content/worlds/Small.json: network[2].to:")) << m;
}

TEST(WorldMap, AJobOnAMapDrivesItsRouteThroughTheJunctionAndStandsItsFeaturesOnTheRoad) {
    const LevelDocument level = LevelDocument::read(smallJob(), "content/levels/Small.json", filesWith(hillyMap()));
    EXPECT_EQ(level.mapFile, "worlds/Small.json");
    // The only bend of this route is the turn at J; the via point on East lies on a straight line
    // in plan and adds no curve.
    EXPECT_NEAR(level.road.tightestRadius(), 60.0f, 0.01f);
    EXPECT_NEAR(level.road.length(), 1000.0f - (120.0f - 3.14159265f * 30.0f), 0.5f);
    // The target bay on the climb towards B stands at the road's height there.
    const glm::vec3 bay = level.targetBay.pose.position;
    // The bay at 880 m stands near x = 406, some 206 m into the climb and so roughly 14 m up. The
    // bound of 5 m only shows that it is not left at the junction's height.
    EXPECT_GT(bay.y, 5.0f);
    EXPECT_NEAR(bay.y, level.map->heightAt(bay.x, bay.z), WorldMap::kSurfaceTolerance);
    // East runs towards +x, which is heading 90; heading 0 is towards +z.
    EXPECT_NEAR(level.targetBay.pose.heading, 90.0f, 0.01f);
    // The scene has the map's ground and scenery, and the route for followers.
    const json scene = level.toScene();
    bool ground = false, route = false;
    for (const json& o : scene["objects"]) {
        // Finding the name is not enough: the object's first component must be the type that does
        // the work.
        if (o.value("name", "") == "Ground") ground = o["components"][0]["type"] == "WorldGround";
        if (o.value("name", "") == "Road") route = o["components"][0]["type"] == "LevelRoute";
    }
    EXPECT_TRUE(ground);
    EXPECT_TRUE(route);
}

// A railway line runs north along x = 250 over East, 250 m past the junction.
json railwayMap() {
    json m = smallMap();
    // Crosses East at (250, 500). South and North run along x = 0 and are not touched, which the
    // last part of the railway test relies on.
    m["railways"] = json::array({{{"x", 250}, {"from", -250}, {"to", 1250}}});
    return m;
}

TEST(WorldMap, ARailwayOfTheMapHasItsBedLevelledAndItsCrossingWhereTheRouteRunsOverIt) {
    const WorldMap map = WorldMap::read(railwayMap(), "content/worlds/Small.json");
    ASSERT_EQ(map.railways.size(), 1u);
    // The bed is level at the line's height, across its width, wherever the land would rise or fall.
    for (float z = -200.0f; z <= 1200.0f; z += 50.0f)
        for (float dx : {-WorldMap::kRailBedHalfWidth + 0.5f, 0.0f, WorldMap::kRailBedHalfWidth - 0.5f})
            EXPECT_NEAR(map.heightAt(250.0f + dx, z), 0.0f, 0.05f) << "at z " << z << ", " << dx << " m across";
    // Measures the land before anything is levelled. Were it flat there anyway, the bed check
    // above would pass without any levelling.
    float wildest = 0.0f;
    for (float z = -200.0f; z <= 1200.0f; z += 50.0f) wildest = std::max(wildest, std::abs(map.terrain.natural(250.0f, z)));
    EXPECT_GT(wildest, 2.0f) << "the land there is not level anyway";

    // The job over East crosses it there, and draws no track of its own: the map's line is drawn
    // whole, its rails flush where roads cross it and no ballast on the road.
    const LevelDocument level = LevelDocument::read(smallJob(), "content/levels/Small.json", filesWith(railwayMap()));
    const json scene = level.toScene();
    // Both pointers lead into the scene document, which must stay alive and unchanged while they
    // are used.
    const json* crossing = nullptr;
    const json* lines = nullptr;
    int ownTrack = 0;
    for (const json& o : scene["objects"]) {
        const std::string name = o.value("name", "");
        if (name == "LevelCrossing") crossing = &o;
        if (name == "Railways") lines = &o;
        // The name is compared whole: "Railway" would be a track of the job's own, while
        // "Railways" holds the map's lines.
        ownTrack += name == "Railway";
    }
    ASSERT_NE(crossing, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(ownTrack, 0);
    const json& at = (*crossing)["transform"]["position"];
    EXPECT_NEAR(at[0].get<float>(), 250.0f, 0.01f);
    // East meets the line at z = 500.
    EXPECT_NEAR(at[2].get<float>(), 500.0f, 0.5f);
    ASSERT_EQ((*lines)["children"].size(), 1u);
    const json& line = (*lines)["children"][0];
    int flush = 0;
    for (const json& part : line["children"]) {
        const std::string name = part["name"];
        // The parts are placed relative to the start of the line at z = -250, so a part at 750
        // lies at 750 - 250 = 500, on East's centre.
        const float z = -250.0f + part["transform"]["position"][2].get<float>();
        const float half = part["transform"]["scale"][2].get<float>() / 2.0f;
        if (name.starts_with("Ballast")) {
            // A piece of ballast must end before z = 495 or begin after z = 505, which leaves
            // East's carriageway free.
            EXPECT_TRUE(z + half < 500.0f - 5.0f || z - half > 500.0f + 5.0f) << name << " lies on the road";
        }
        flush += name.starts_with("RoadRail");
    }
    // One road crosses the line, so there is one flush piece for each of its two rails.
    EXPECT_EQ(flush, 2);

    // A route that never runs over the line has no crossing.
    json south = smallJob();
    // Straight on over the junction the route stays at x = 0, 250 m from the line. The destination
    // and bay still fit, as this route is 1000 m long.
    south["route"]["roads"] = {"South", "North"};
    const json quiet = LevelDocument::read(south, "content/levels/Small.json", filesWith(railwayMap())).toScene();
    for (const json& o : quiet["objects"]) EXPECT_NE(o.value("name", ""), "LevelCrossing");
}

TEST(TerrainShape, AMesaIsLevelOnTopFallsToTheLandAtItsFootAndMesasSideBySideMakeOnePlateau) {
    TerrainShape t;
    // Each mesa is its centre, its foot's radius, its height and the part of the radius that is
    // level: 0.5 of 200 m gives a top reaching 100 m out. The centres are 250 m apart, so the
    // flanks overlap.
    t.mesas = {{{0.0f, 0.0f}, 200.0f, 40.0f, 0.5f}, {{250.0f, 0.0f}, 200.0f, 40.0f, 0.5f}};
    EXPECT_FLOAT_EQ(t.natural(0.0f, 0.0f), 40.0f);
    EXPECT_FLOAT_EQ(t.natural(0.0f, 99.0f), 40.0f) << "level out to half its radius";
    EXPECT_GT(t.natural(0.0f, 150.0f), 5.0f);
    EXPECT_LT(t.natural(0.0f, 150.0f), 35.0f);
    EXPECT_FLOAT_EQ(t.natural(0.0f, -201.0f), 0.0f) << "nothing past its foot";
    TerrainShape lone;
    lone.mesas = {t.mesas[0]};
    // This point is 125 m from both centres, so each mesa alone gives the same height there and
    // adding them would double it.
    EXPECT_FLOAT_EQ(t.natural(125.0f, 0.0f), lone.natural(125.0f, 0.0f)) << "where they overlap, the higher counts, not the sum";
    // The point lies 50 m from the second centre, on its top, and 200 m from the first, right at
    // that one's foot.
    EXPECT_FLOAT_EQ(t.natural(200.0f, 0.0f), 40.0f) << "on the second one's top";
    // Falling all the way down its flank.
    float last = 41.0f;
    // Along x = -50 the second mesa is at least 300 m away, so only the first one's flank is
    // followed, from about 112 m out to past its foot. Equal heights are allowed for the level
    // ground at the end.
    for (float z = 100.0f; z <= 200.0f; z += 10.0f) {
        const float h = t.natural(-50.0f, z);
        EXPECT_LE(h, last);
        last = h;
    }
}

// A world's look is its own: the sky, and the fog that fades its far ground into that sky's
// horizon, come from the map file alone, by day and (darker, the horizon still the fog) at night.
TEST(WorldMap, ItsLookGivesItsJobsTheirSkyAndAFogOfTheSkysHorizon) {
    json map = smallMap();
    map["look"] = {{"skyTop", "#2a5f9e"}, {"skyHorizon", "#d9c8a8"}, {"fogStart", 220}, {"fogEnd", 1400}};
    // Reads the same job with only its light changed and returns the fields of the Environment
    // object's first component. With nullptr the key is left out, which gives the job's default
    // light.
    auto environmentOf = [&](const char* light) {
        json job = smallJob();
        if (light) job["light"] = light;
        const json scene = LevelDocument::read(job, "content/levels/Small.json", filesWith(map)).toScene();
        for (const json& o : scene["objects"])
            if (o.value("name", "") == "Environment") return o["components"][0]["fields"];
        return json();
    };
    const json day = environmentOf(nullptr);
    EXPECT_EQ(day["skyTop"], "#2a5f9e");
    EXPECT_EQ(day["skyHorizon"], "#d9c8a8");
    // The look gives no fog colour, so it has to be taken from the horizon.
    EXPECT_EQ(day["fogColor"], "#d9c8a8");
    EXPECT_EQ(day["fogStart"], 220.0f);
    EXPECT_EQ(day["fogEnd"], 1400.0f);
    const json night = environmentOf("night");
    // Night is checked by relation only: its horizon differs from the day's and the fog still
    // equals it. The shade itself can be tuned without touching this test.
    EXPECT_NE(night["skyHorizon"], day["skyHorizon"]);
    EXPECT_EQ(night["fogColor"], night["skyHorizon"]);
}

// The ground a world map's level draws is the ground its wheels stand on.
TEST(WorldGround, TheDrawnTerrainAndRoadsLieOnTheColliderTheWheelsStandOn) {
    GameRuntime g;
    Scene& scene = g.runtime.createScene("ground");
    auto ground = std::make_unique<WorldGround>();
    ground->spacing = 10.0f;
    ground->columns = 61;
    ground->rows = 41;
    ground->relief = 12.0f;
    ground->wavelength = 150.0f;
    ground->hills = {{250.0f, 150.0f, 120.0f, 30.0f}};
    // A road climbing 6 % east through the middle.
    for (int i = 0; i <= 50; ++i) ground->corridorPoints.push_back({-90.0f + 10.0f * static_cast<float>(i), 3.0f + 0.6f * static_cast<float>(i), 100.0f});
    // The points of all corridors stand in one list, and this holds the index where each one
    // starts. Half widths and lanes go by the same corridor number, so the three lists must be of
    // equal length.
    ground->corridorStarts = {0};
    ground->corridorHalfWidths = {5.0f};
    ground->corridorLanes = {2};
    GameObject& o = scene.createObject("Ground");
    // The corridor points are in world coordinates: with the corner at x = -150 the road, from -90
    // to 410, stays inside the 600 m of ground. The position is set first because the ground is
    // built when the component is added.
    o.transform().setPosition({-150.0f, 0.0f, -100.0f});
    // The pointer is moved into the object, so from here on the component is reached through the
    // reference that addComponent returns.
    auto& placed = static_cast<WorldGround&>(o.addComponent(std::move(ground)));
    // The test adds no collider itself; the ground must bring its own.
    auto* field = o.getComponent<HeightFieldCollider>();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->heights().size(), placed.heights().size());
    // Mesh vertices and the collider's heightAt share the ground's local coordinates. The corner
    // is added only to give a world x in the failure message.
    const glm::vec3 corner = o.transform().position();
    int terrainVertices = 0, roadVertices = 0;
    for (const Transform* child : o.transform().children()) {
        const auto* r = child->gameObject().getComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        const std::string& name = child->gameObject().name();
        for (const MeshVertex& v : r->mesh()->vertices()) {
            const float under = field->heightAt(v.position.x, v.position.z);
            if (name.starts_with("Chunk")) {
                EXPECT_NEAR(v.position.y, under, 1e-3f);
                ++terrainVertices;
            } else if (name.starts_with("Road")) {
                // Asphalt 2 cm up, paint a little more, over the ground pressed flat for it.
                EXPECT_NEAR(v.position.y - under, 0.03f, 0.02f) << "at " << v.position.x + corner.x;
                ++roadVertices;
            }
        }
    }
    // 60 by 40 cells of two triangles, each triangle with three vertices of its own, make 14400. A
    // shared or missing vertex would change the count.
    EXPECT_EQ(terrainVertices, 60 * 40 * 6);
    EXPECT_GT(roadVertices, 0);
    // The coarser levels of a chunk lie on the collider too, cover the chunk once over and meet
    // its neighbours at the finest level's points along its edge, so no crack opens between levels.
    auto area = [](const Mesh& m) {
        // Adds up the triangles as seen from above, ignoring height, so equal sums mean that a
        // coarser level covers as much ground as the finest. The absolute value makes the winding
        // irrelevant.
        double sum = 0.0;
        for (std::size_t i = 0; i < m.indices().size(); i += 3) {
            const glm::vec3 a = m.vertices()[m.indices()[i]].position, b = m.vertices()[m.indices()[i + 1]].position,
                            c = m.vertices()[m.indices()[i + 2]].position;
            sum += std::abs(static_cast<double>((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z))) / 2.0;
        }
        return sum;
    };
    int chunksWithLevels = 0;
    for (const Transform* child : o.transform().children()) {
        if (!child->gameObject().name().starts_with("Chunk")) continue;
        const Mesh& finest = *child->gameObject().getComponent<MeshRenderer>()->mesh();
        const Bounds box = finest.bounds();
        auto outline = [&](const Mesh& m) {
            // Collects the distinct points on the four sides of the chunk's box; a set, since
            // neighbouring triangles repeat them. The pairs are later compared exactly, so a
            // coarser level has to reuse the finest level's very coordinates along its edge.
            std::set<std::pair<float, float>> on;
            for (const MeshVertex& v : m.vertices())
                if (std::abs(v.position.x - box.min.x) < 1e-3f || std::abs(v.position.x - box.max.x) < 1e-3f ||
                    std::abs(v.position.z - box.min.z) < 1e-3f || std::abs(v.position.z - box.max.z) < 1e-3f)
                    on.insert({v.position.x, v.position.z});
            return on;
        };
        std::size_t triangles = finest.triangleCount();
        // Starts above any real limit so that the first level passes. After that each level must
        // have fewer triangles and a smaller pixel limit than the one before, so the list runs
        // from fine to coarse.
        float pixels = std::numeric_limits<float>::max();
        for (const MeshLod& lod : finest.lods()) {
            SCOPED_TRACE(child->gameObject().name() + " " + lod.mesh->name());
            // Materials are looked up by submesh number, so a level with another number of
            // submeshes would not match the renderer's materials.
            EXPECT_EQ(lod.mesh->submeshes().size(), finest.submeshes().size());
            EXPECT_LT(lod.mesh->triangleCount(), triangles);
            EXPECT_LT(lod.belowPixels, pixels);
            triangles = lod.mesh->triangleCount();
            pixels = lod.belowPixels;
            for (const MeshVertex& v : lod.mesh->vertices()) EXPECT_NEAR(v.position.y, field->heightAt(v.position.x, v.position.z), 1e-3f);
            EXPECT_NEAR(area(*lod.mesh), area(finest), 1e-2);
            EXPECT_EQ(outline(*lod.mesh), outline(finest));
        }
        chunksWithLevels += finest.lods().empty() ? 0 : 1;
    }
    EXPECT_EQ(chunksWithLevels, 4);
    // And a ray from above finds the collider where the road is drawn.
    g.runtime.frame();
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::of(scene).raycast({60.0f, 100.0f, 100.0f}, {0, -1, 0}, 200.0f, hit));
    // x = 60 is 150 m from the road's start at -90, which is point 15: 3 + 0.6 × 15 = 12 m.
    EXPECT_NEAR(hit.point.y, 3.0f + 0.6f * 15.0f, 0.02f);
}

// The water is drawn over every cell where the ground dips below it, and not under the dry map.
// A mesa's level top above the map's rock line is bare rock; its flanks are steep ground and the
// land round it keeps its own colour.
TEST(WorldGround, LevelGroundAboveTheRockLineIsDrawnAsRockAndNothingBelowIt) {
    GameRuntime g;
    Scene& scene = g.runtime.createScene("mesa");
    auto ground = std::make_unique<WorldGround>();
    ground->spacing = 10.0f;
    ground->columns = 61;
    ground->rows = 61;
    // Centre, foot radius and height; the level part stands in mesaTops under the same number. The
    // top at 60 m is 20 m above the rock line, and the flanks cross the line on their way down.
    ground->mesas = {{300.0f, 300.0f, 200.0f, 60.0f}};
    ground->mesaTops = {0.5f};
    ground->highAbove = 40.0f;
    ground->highColor = Color{0.7f, 0.3f, 0.2f, 1.0f};
    GameObject& o = scene.createObject("Ground");
    o.addComponent(std::move(ground));
    int rock = 0, other = 0;
    for (const Transform* child : o.transform().children()) {
        const auto* r = child->gameObject().getComponent<MeshRenderer>();
        if (!r || !child->gameObject().name().starts_with("Chunk")) continue;
        const Mesh& mesh = *r->mesh();
        for (std::size_t k = 0; k < mesh.submeshes().size(); ++k) {
            // Rock is recognised by the red and green of highColor. The renderer's materials and
            // the mesh's submeshes go by the same number.
            const bool isRock = std::abs(r->materials()[k]->color().g - 0.3f) < 1e-3f && std::abs(r->materials()[k]->color().r - 0.7f) < 1e-3f;
            const Submesh& sub = mesh.submeshes()[k];
            for (std::uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; i += 3) {
                float top = 0.0f;
                // The highest corner counts, so a triangle that straddles the 40 m line may be
                // rock; one that lies wholly at or below it may not.
                for (std::uint32_t e = 0; e < 3; ++e) top = std::max(top, mesh.vertices()[mesh.indices()[i + e]].position.y);
                if (isRock) {
                    ++rock;
                    EXPECT_GT(top, 40.0f) << "rock below the rock line";
                } else {
                    ++other;
                }
            }
        }
    }
    // The top is a disc of about 100 m: some 600 triangles of 10 m cells.
    EXPECT_GT(rock, 400);
    EXPECT_GT(other, rock);
}

TEST(WorldGround, WaterCoversTheCellsBelowItsLevelAndLittleElse) {
    GameRuntime g;
    Scene& scene = g.runtime.createScene("lake");
    auto ground = std::make_unique<WorldGround>();
    ground->spacing = 10.0f;
    ground->columns = 81;
    ground->rows = 71;
    ground->relief = 4.0f;
    // The negative height digs 20 m down, well below the water at -6 m, while the relief is set to
    // only 4 m.
    ground->hills = {{420.0f, 330.0f, 90.0f, -20.0f}};  // a hollow a little way off the corner
    ground->water = true;
    ground->waterLevel = -6.0f;
    GameObject& o = scene.createObject("Ground");
    o.transform().setPosition({-100.0f, 0.0f, -50.0f});
    auto& placed = static_cast<WorldGround&>(o.addComponent(std::move(ground)));
    const Mesh* water = nullptr;
    for (const Transform* child : o.transform().children())
        if (child->gameObject().name() == "Water") water = child->gameObject().getComponent<MeshRenderer>()->mesh().get();
    ASSERT_NE(water, nullptr);
    // Tells whether any water triangle lies over a point, in the ground's local coordinates. It
    // tries the triangles one by one, which is slow but does not depend on how the water mesh is
    // divided.
    auto covered = [&](float x, float z) {
        for (std::size_t i = 0; i < water->indices().size(); i += 3) {
            const glm::vec3 a = water->vertices()[water->indices()[i]].position, b = water->vertices()[water->indices()[i + 1]].position,
                            c = water->vertices()[water->indices()[i + 2]].position;
            // Twice the signed area of the triangle p, q and the point: its sign says on which
            // side of the edge the point lies, and 0 means on it.
            auto side = [&](const glm::vec3& p, const glm::vec3& q) { return (q.x - p.x) * (z - p.z) - (x - p.x) * (q.z - p.z); };
            const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
            // Either sign is accepted, so the winding does not matter. A point on an edge counts
            // as covered, which is needed because a cell's middle can fall on the diagonal between
            // its two triangles.
            if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
        }
        return false;
    };
    for (const MeshVertex& v : water->vertices()) EXPECT_NEAR(v.position.y, -6.0f, 1e-4f);
    // The heights are stored row by row with 81 points to a row, so point c of row r is at r * 81
    // + c.
    const auto& h = placed.heights();
    int wetCells = 0, dryCovered = 0, dryCells = 0;
    for (int r = 0; r < 70; ++r)
        for (int c = 0; c < 80; ++c) {
            // A cell is wet as soon as its lowest corner is under the water, even if its middle is
            // dry; a shore cell must therefore be covered too.
            const float low = std::min({h[static_cast<std::size_t>(r * 81 + c)], h[static_cast<std::size_t>(r * 81 + c + 1)],
                                        h[static_cast<std::size_t>((r + 1) * 81 + c)], h[static_cast<std::size_t>((r + 1) * 81 + c + 1)]});
            const bool over = covered((static_cast<float>(c) + 0.5f) * 10.0f, (static_cast<float>(r) + 0.5f) * 10.0f);
            if (low < -6.0f) {
                ++wetCells;
                EXPECT_TRUE(over) << "cell " << c << ", " << r;
            } else {
                ++dryCells;
                // Water over dry cells is not an error in itself, as the mesh may reach past the
                // shore. It is only counted, and must stay under half of the dry cells.
                dryCovered += over ? 1 : 0;
            }
        }
    // Makes sure the hollow really holds water; with no wet cell the coverage check would have
    // tested nothing.
    EXPECT_GT(wetCells, 20);
    EXPECT_LT(dryCovered, dryCells / 2);
}

}  // namespace
}  // namespace bh::test
