// Level files: what a content author writes by hand becomes the level's scene, and every
// mistake names the file and the entry.
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/level/LevelDocument.h"
#include "game/level/LevelSceneWriter.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentReader.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

using nlohmann::json;

// 300 m north, a right-hand curve of 60 m, 200 m east: 474.2 m of road.
json smallLevel() {
    // The nested pairs become objects because each begins with a string key. The lists of save
    // points and tolls are wrapped in json::array so that their single entry stays an element of a
    // list. Distances are metres along the road. The curve takes up 240 to 334.25, so the spawn
    // and the save point lie on the northward leg, and the toll, destination, parking area and
    // target bay on the eastward one.
    return {{"levelnum", 1},
            {"reward", 100},
            {"bonus", 10},
            {"trailer", 0},
            {"road", {{"points", {{0, 0, 0}, {0, 0, 300}, {200, 0, 300}}}, {"radius", 60}}},
            {"placements",
             {{"spawn", {{"at", 20}}},
              {"savePoints", json::array({{{"at", 120}}})},
              {"tolls", json::array({{{"at", 400}}})},
              {"destination", {{"at", 380}}},
              {"parkingArea", {{"at", 420}}},
              {"targetBay", {{"at", 440}}}}}};
}

// Looks at direct children only and returns the first match or null. The pointer leads into the
// tree passed in, so that JSON must outlive it and must not be a temporary.
const json* child(const json& o, const std::string& name) {
    // The index operator of a const json cannot add a key and requires it to exist, so an object
    // without children has to be caught here.
    if (!o.contains("children")) return nullptr;
    for (const json& c : o["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// The same search among the scene's top-level objects, with the same rule on lifetime. An object
// with no name counts as named "", so it is passed over instead of raising an error.
const json* object(const json& scene, const std::string& name) {
    for (const json& o : scene["objects"])
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

glm::vec3 positionOf(const json& o) {
    const json& p = o["transform"]["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

float headingOf(const json& o) {
    // A rotation may be left out of the scene, which stands for heading 0. Otherwise the middle of
    // the three angles is the turn about the vertical axis in degrees, 90 being east.
    const json& t = o["transform"];
    return t.contains("rotation") ? t["rotation"][1].get<float>() : 0.0f;
}

// Compares axis by axis, so the tolerance holds for each coordinate and not for the distance. The
// checks do not end the test, and a failure reports each axis that is off.
void expectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(LevelDocument, ASmallLevelBecomesItsRoadAndPlacementsOnTheRoad) {
    // The body gives no name, so the level takes it from the path without folder and extension.
    const LevelDocument level = LevelDocument::read(smallLevel(), "content/levels/Small.json");
    EXPECT_EQ(level.name, "Small");
    // A right-angled corner of radius 60 takes 60 m from each leg: 300 becomes 240 and 200 becomes
    // 140. The quarter circle between them is 60 * pi / 2 = 94.25 m, which makes 474.25 m in all.
    EXPECT_NEAR(level.road.length(), 240.0f + 30.0f * 3.14159265f + 140.0f, 0.05f);
    EXPECT_EQ(level.road.tightestRadius(), 60.0f);

    const json scene = level.toScene();
    EXPECT_EQ(scene["name"], "Small");
    // Placed by distance along the road: the spawn in the right-hand lane, the toll on the
    // centreline 65.75 m past the curve, facing east.
    const json* spawn = object(scene, "SpawnPoint");
    ASSERT_NE(spawn, nullptr);
    // The default road is 10 m wide with 2 lanes, so the middle of the right-hand lane is 2.5 m
    // from the centreline. At 20 m the road runs north, which puts right at +x.
    expectNear(positionOf(*spawn), {2.5f, 0.0f, 20.0f});
    EXPECT_EQ(headingOf(*spawn), 0.0f);
    const json* toll = object(scene, "Toll");
    ASSERT_NE(toll, nullptr);
    EXPECT_EQ((*toll)["template"], "world/TollBooth");
    // The curve ends at 334.25 m along the road, at x = 60. The toll at 400 m is 65.75 m further
    // on, so x = 125.75. The wider tolerance leaves room for the rounding of the arc's length.
    expectNear(positionOf(*toll), {125.75f, 0.0f, 300.0f}, 0.05f);
    EXPECT_NEAR(headingOf(*toll), 90.0f, 0.01f);
    // The trailer stands in line behind the truck, its kingpin 3 m behind the coupling point.
    const json* trailer = object(scene, "Trailer");
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ((*trailer)["template"], "trailers/Trailer0");
    expectNear(positionOf(*trailer), {2.5f, 0.0f, 20.0f + LevelDocument::kHitchAhead - 3.0f});
    EXPECT_EQ(headingOf(*trailer), 0.0f);

    // The route follows the rounded centreline from the start to the end.
    const json* road = object(scene, "Road");
    ASSERT_NE(road, nullptr);
    // The route is looked up by its place, so it has to stay the first component the writer gives
    // the road.
    const json& route = (*road)["components"][0];
    EXPECT_EQ(route["type"], "LevelRoute");
    const json& points = route["fields"]["points"];
    // JSON numbers compare by value across whole and floating types, so an end written as 0.0
    // equals the 0 here. The two ends have no tolerance: rounding the corner must not move them.
    EXPECT_EQ(points.front(), json::array({0, 0, 0}));
    EXPECT_EQ(points.back(), json::array({200, 0, 300}));
    // Width and lanes are not in the small level, so these two values are the defaults of a road.
    EXPECT_EQ(route["fields"]["width"], 10.0);
    EXPECT_EQ(route["fields"]["lanes"], 2);
    for (const json& p : points) {
        const glm::vec3 q(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        // Shows that the points follow the arc and not the corner that was written. The corner at
        // (0, 300) is 60 * 1.4142 = 84.85 m from the curve's centre at (60, 240), so it lies 24.85
        // m off the road and would fail.
        EXPECT_LT(level.road.offsetFrom(q), 0.05f);
    }

    // The level's systems carry its scene values and find its world objects.
    const json* systems = object(scene, "LevelSystems");
    ASSERT_NE(systems, nullptr);
    EXPECT_EQ((*systems)["template"], "level/LevelSystems");
    const json& manager = (*systems)["overrides"][0];
    EXPECT_EQ(manager["path"], "GameManager");
    EXPECT_EQ(manager["fields"]["levelReward"], 100);
    EXPECT_EQ(manager["fields"]["parkBonus"], 10);
    EXPECT_EQ(manager["fields"]["levelnum"], 1);
    // The small level names no world, so this also holds world 1 as the default.
    EXPECT_EQ(manager["fields"]["isWorld2"], false);
    // A reference to a world object is written as a path from the scene's root, here to the Marker
    // under TargetBay.
    EXPECT_EQ(manager["fields"]["ParkingRenderer"], "/TargetBay/Marker");
}

// The time of day: each light darker than the one before, the fog always the sky's horizon, and
// from dusk on the truck starts with its head lights on. No "light" is day.
TEST(LevelDocument, ItsLightSetsTheSunTheSkyAndTheAmbientAndFromDuskOnTheHeadLights) {
    // The few numbers of a scene that are compared between times of day. Colours are summed over
    // their channels because only their order in brightness matters here, not their hue.
    struct Lit {
        float sun;
        float ambient;  // the sky's ambient, summed
        float horizon;  // the horizon's brightness
        bool headLights;
    };
    // Builds a whole level for one time of day and reads the values back from its scene. The
    // pointers from object() lead into the local scene, so only plain numbers are returned.
    auto litAt = [](const char* light) {
        json body = smallLevel();
        // Null leaves the key out altogether, which is how the default is reached; an empty text
        // would be a value of its own.
        if (light) body["light"] = light;
        const json scene = LevelDocument::read(body, "l.json").toScene();
        const json& env = (*object(scene, "Environment"))["components"][0]["fields"];
        EXPECT_EQ(env["fogColor"], env["skyHorizon"]) << (light ? light : "no light");
        EXPECT_EQ(env["filmic"], true);
        // "#rrggbb": the three bytes' sum.
        const std::string hex = env["skyHorizon"].get<std::string>();
        float horizon = 0.0f;
        // Takes two hex digits at offsets 1, 3 and 5, behind the "#", and scales each byte to
        // 0..1, so the sum runs from 0 to 3. As an example, "#ff8000" gives 1 + 0.502 + 0 = 1.502.
        for (int c = 0; c < 3; ++c) horizon += static_cast<float>(std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(c), 2), nullptr, 16)) / 255.0f;
        const json& sun = (*object(scene, "Sun"))["components"][0]["fields"];
        const json& spawner = (*object(scene, "Spawner"))["components"][0]["fields"];
        const json& a = env["ambientSky"];
        return Lit{sun["intensity"].get<float>(), a[0].get<float>() + a[1].get<float>() + a[2].get<float>(),
                   horizon, spawner["headLightsOn"].get<bool>()};
    };
    const Lit unsaid = litAt(nullptr), day = litAt("day"), dusk = litAt("dusk"), night = litAt("night");
    // Exact equality is meant: leaving the light out must give the very values of day, not similar
    // ones.
    EXPECT_EQ(unsaid.sun, day.sun);
    EXPECT_EQ(unsaid.ambient, day.ambient);
    EXPECT_FALSE(day.headLights);
    EXPECT_TRUE(dusk.headLights);
    EXPECT_TRUE(night.headLights);
    EXPECT_GT(day.sun, dusk.sun);
    // Being darker is not enough for night. Dusk must be more than three times as strong, so a
    // night sun of 0.1 would need a dusk sun above 0.3.
    EXPECT_GT(dusk.sun, night.sun * 3.0f);
    EXPECT_GT(day.ambient, dusk.ambient);
    EXPECT_GT(dusk.ambient, night.ambient * 3.0f);
    EXPECT_GT(day.horizon, night.horizon * 3.0f);
}

// Builds both kinds of job from the same level and compares what differs: whether the trailer
// carries cargo at the start, whether there is a loading bay, and which waypoint is active first.
TEST(LevelDocument, ADeliveryStartsLoadedAndAPickupLeadsToItsLoadingBayFirst) {
    const json delivery = LevelDocument::read(smallLevel(), "d.json").toScene();
    const json& trailer = *object(delivery, "Trailer");
    EXPECT_EQ(trailer["components"][0]["type"], "CargoIcons");
    EXPECT_EQ(trailer["components"][0]["fields"]["startsLoaded"], true);
    EXPECT_EQ(object(delivery, "LoadingBay"), nullptr);
    const json& markers = *object(delivery, "Waypoints");
    EXPECT_EQ(markers["active"], false);  // shown when the trailer is coupled
    EXPECT_EQ(child(markers, "LoadingBay"), nullptr);
    // Active within a group that is itself inactive, so the destination is the first waypoint to
    // appear once the group is switched on.
    EXPECT_EQ((*child(markers, "Destination"))["active"], true);

    json body = smallLevel();
    // The flag and the loading bay have to be set together. A pickup without a bay is refused, and
    // so is a bay on a delivery.
    body["pickup"] = true;
    body["placements"]["loadingBay"] = {{"at", 200}};
    const json pickup = LevelDocument::read(body, "p.json").toScene();
    // With no cargo at the start the trailer has no component list at all, so the key is absent
    // and not an empty array.
    EXPECT_FALSE(object(pickup, "Trailer")->contains("components"));
    ASSERT_NE(object(pickup, "LoadingBay"), nullptr);
    const json& pickupMarkers = *object(pickup, "Waypoints");
    ASSERT_NE(child(pickupMarkers, "LoadingBay"), nullptr);
    // The driver is led to the loading bay first, so a pickup's destination marker starts switched
    // off.
    EXPECT_EQ((*child(pickupMarkers, "Destination"))["active"], false);
}

TEST(LevelRoad, RoundsEachCornerWithItsRadiusAndMeasuresAlongTheCurve) {
    struct Turn {
        // The sign also picks the side of the curve's centre and of the probe points below, so
        // both turns run through the same checks mirrored.
        float toX;        // the second leg runs towards +x (right) or -x (left)
        float endHeading;
    };
    // Both directions are tried because a wrong sign in the turn would still give the right length
    // and radius; only headings and positions reveal it.
    for (const Turn& turn : {Turn{100.0f, 90.0f}, Turn{-100.0f, 270.0f}}) {
        SCOPED_TRACE(turn.toX);
        LevelRoad road;
        // An empty text means the road was built; otherwise it holds the reason. The test stops
        // here on failure, since the measurements below need a road.
        ASSERT_EQ(road.build({{0, 0, 0}, {0, 0, 100}, {turn.toX, 0, 100}}, 50.0f), "");
        const float arc = 50.0f * 3.14159265f / 2.0f;
        // The right angle at radius 50 takes 50 m from each 100 m leg. That leaves 50 + 78.54 + 50
        // = 178.54 m.
        EXPECT_NEAR(road.length(), 50.0f + arc + 50.0f, 1e-3f);
        EXPECT_EQ(road.tightestRadius(), 50.0f);
        EXPECT_NEAR(road.headingAt(10.0f), 0.0f, 1e-3f);
        // Headings stay positive: a left turn away from north ends at 270 and not at -90, and is
        // at 315 halfway round.
        EXPECT_NEAR(road.headingAt(road.length()), turn.endHeading, 1e-3f);
        // Halfway round the curve: 50 m from its centre, heading half the turn.
        const float side = turn.toX > 0 ? 1.0f : -1.0f;
        const glm::vec3 centre(50.0f * side, 0.0f, 50.0f);
        EXPECT_NEAR(glm::length(road.pointAt(50.0f + arc / 2.0f) - centre), 50.0f, 1e-3f);
        EXPECT_NEAR(road.headingAt(50.0f + arc / 2.0f), turn.toX > 0 ? 45.0f : 315.0f, 1e-2f);
        expectNear(road.pointAt(road.length()), {turn.toX, 0, 100});
        // Inside the curve, the nearest road is the curve, not the legs it rounds.
        EXPECT_NEAR(road.offsetFrom({20.0f * side, 0.0f, 80.0f}), 50.0f - std::sqrt(1800.0f), 1e-3f);
        // A point beside the straight part, on the outer side. The offset is a plain distance, so
        // it is 7 on either side of the road.
        EXPECT_NEAR(road.offsetFrom({-7.0f * side, 0.0f, 20.0f}), 7.0f, 1e-3f);
    }
}

struct BrokenLevel {
    const char* label;
    // Edits a fresh copy of the small level in place. As a std::function it takes lambdas with and
    // without captures in one list.
    std::function<void(json&)> change;
    std::string says;  // after "file: "
};

TEST(LevelDocument, HighVegetationIsAHiddenGroupTheGameManagerIsGiven) {
    json l = smallLevel();
    // World 1 refuses high vegetation, so the level has to move to another world before it may
    // have any.
    l["world"] = 3;
    l["scenery"] = json::array({{{"kind", "tree"}, {"at", 60}, {"side", 20}}});
    // A row includes both ends: from 100 to 200 every 50 m stands at 100, 150 and 200, three
    // trees. Negative sides lie left of the road.
    l["treesHigh"] = json::array({{{"kind", "pine"}, {"from", 100}, {"to", 200}, {"every", 50}, {"side", -20}}});
    const LevelDocument level = LevelDocument::read(l, "content/levels/Small.json");
    EXPECT_EQ(level.scenery.size(), 1u);
    EXPECT_EQ(level.treesHigh.size(), 3u);
    const json scene = LevelSceneWriter(level).scene();
    const json* high = object(scene, "TreesHigh");
    ASSERT_NE(high, nullptr);
    // An object with no "active" key counts as active, so the group passes only if the writer says
    // false outright.
    EXPECT_FALSE(high->value("active", true));
    EXPECT_EQ((*high)["children"].size(), 3u);
    EXPECT_EQ(object(scene, "Scenery")->at("children").size(), 1u);
    // Searches the compact dump, which has no space after the colon. The path must match the name
    // of the group found above, or the game manager would point at nothing.
    EXPECT_NE(scene.dump().find("\"treesHigh\":\"/TreesHigh\""), std::string::npos) << "the game manager shows the group";
}

TEST(LevelDocument, EveryBrokenEntryIsNamedWithItsFile) {
    // The return type has to be spelled out. Without it the lambda would return a copy, and the
    // changes made through it would never reach the level.
    auto placements = [](json& l) -> json& { return l["placements"]; };
    // Each case breaks one thing in a level that is otherwise valid, so the error can only be
    // about that. The texts are compared as beginnings, which lets a case stop before a long list
    // or a computed number. Derived values come from the small level: 4 lanes on the default 10 m
    // are 2.5 m each, and a right angle of radius 400 m needs 400 m of a leg that has only 300.
    const std::vector<BrokenLevel> cases = {
        {"toll position of 2 numbers", [&](json& l) { placements(l)["tolls"][0] = {{"position", {1, 2}}}; },
         "placements.tolls[0].position: expected 3 numbers, got [1,2]"},
        {"toll past the road's end", [&](json& l) { placements(l)["tolls"][0]["at"] = 900; },
         "placements.tolls[0].at: 900 m is off the road, which runs from 0 to 474.2 m"},
        {"both at and position", [&](json& l) { placements(l)["spawn"]["position"] = {0, 0, 0}; },
         "placements.spawn: give \"at\" (along the road) or \"position\", not both"},
        {"neither at nor position", [&](json& l) { placements(l)["destination"] = json::object(); },
         "placements.destination: missing \"at\""},
        {"heading on a road placement", [&](json& l) { placements(l)["spawn"]["heading"] = 90; },
         "placements.spawn.heading: a placement along the road faces the road"},
        {"a misspelt placement", [&](json& l) { placements(l)["toll"] = json::array(); }, "placements.toll: unknown key"},
        {"no target bay", [&](json& l) { placements(l).erase("targetBay"); }, "placements.targetBay: missing"},
        {"a length on a toll", [&](json& l) { placements(l)["tolls"][0]["length"] = 4; },
         "placements.tolls[0].length: unknown key"},
        {"world 4", [](json& l) { l["world"] = 4; }, "world: 4 is outside 1..3"},
        {"trailer 6", [](json& l) { l["trailer"] = 6; }, "trailer: 6 is outside 0..5"},
        {"reward in words", [](json& l) { l["reward"] = "lots"; }, "reward: expected a whole number, got \"lots\""},
        {"no levelnum", [](json& l) { l.erase("levelnum"); }, "levelnum: missing"},
        {"a road point above the ground", [](json& l) { l["road"]["points"][1] = {0, 2, 300}; },
         "road.points[1]: y is 2: the road lies on the flat ground at 0"},
        {"a curve too wide for its legs", [](json& l) { l["road"]["radius"] = 400; },
         "road.points[1]: curves of radius 400 m need 400 m between points 0 and 1, which are only 300 m apart"},
        {"a road that doubles back", [](json& l) { l["road"]["points"][2] = {0, 0, 0}; },
         "road.points[1]: the road turns back on itself"},
        {"a road too wide", [](json& l) { l["road"]["width"] = 20; }, "road.width: 20 m is outside 6 m..12 m"},
        {"lanes too narrow", [](json& l) { l["road"]["lanes"] = 4; },
         "road.lanes: 4 lanes of 2.5 m are too narrow for a truck (each needs 3 m)"},
        {"a pickup without a bay", [](json& l) { l["pickup"] = true; },
         "placements.loadingBay: missing: a pickup job loads its cargo at a loading bay"},
        {"a delivery with a bay", [&](json& l) { placements(l)["loadingBay"] = {{"at", 200}}; },
         "placements.loadingBay: a delivery job has no loading bay"},
        {"the target before the spawn", [&](json& l) { placements(l)["targetBay"]["at"] = 10; },
         "placements.targetBay.at: the target bay (10 m) must come after the spawn point (20 m) along the road"},
        {"a save point off the world axes",
         [&](json& l) { placements(l)["savePoints"][0] = {{"position", {2.5, 0, 120}}, {"heading", 45}}; },
         "placements.savePoints[0]: a job resumed here (facing 45 degrees) puts the trailer at (7.5, 110)"},
        {"a tree on the road", [](json& l) { l["scenery"] = json::array({{{"kind", "tree"}, {"at", 50}}}); },
         "scenery[0]: a tree here reaches within 0 m of the road's edge (keep 1 m clear)"},
        {"a tree by the toll", [](json& l) { l["scenery"] = json::array({{{"kind", "tree"}, {"at", 405}, {"side", 14}}}); },
         "scenery[0]: a tree here stands within 22 m of placements.tolls[0]"},
        {"a statue", [](json& l) { l["scenery"] = json::array({{{"kind", "statue"}, {"at", 50}, {"side", 20}}}); },
         "scenery[0].kind: \"statue\" is not one of tree, pine, fir, birch, rock, building, cactus, bush, deadtree, pillar"},
        {"high vegetation in world 1", [](json& l) { l["treesHigh"] = json::array({{{"kind", "tree"}, {"at", 50}, {"side", 20}}}); },
         "treesHigh: only a job of world 2 or 3 shows high vegetation"},
        {"a high tree on the road",
         [](json& l) {
             // World 2 may have high vegetation, so the error comes from the tree's place and not
             // from the world. With no side given the tree stands on the road itself.
             l["world"] = 2;
             l["treesHigh"] = json::array({{{"kind", "pine"}, {"at", 50}}});
         },
         "treesHigh[0]: a pine here reaches within"},
        {"snow that ends before it starts", [](json& l) { l["snow"] = json::array({{{"from", 300}, {"to", 100}}}); },
         "snow[0]: the snow ends at 100 m, less than 20 m after it starts (300 m)"},
        {"snow regions out of order",
         [](json& l) { l["snow"] = json::array({{{"from", 200}, {"to", 300}}, {{"from", 100}, {"to", 150}}}); },
         "snow[1]: starts at 100 m, less than 20 m after snow[0] ends (300 m)"},
        {"snow past the road", [](json& l) { l["snow"] = json::array({{{"from", 100}, {"to", 900}}}); },
         "snow[0].to: 900 m is outside 0 m..474.2 m"},
        {"a building without a size", [](json& l) { l["scenery"] = json::array({{{"kind", "building"}, {"at", 50}, {"side", 30}}}); },
         "scenery[0].size: missing"},
        {"a row without sides", [](json& l) { l["scenery"] = json::array({{{"kind", "tree"}, {"every", 20}}}); },
         "scenery[0].side: missing"},
        {"a colour in words", [](json& l) { l["terrain"] = {{"color", "grass"}}; }, "terrain.color: expected"},
        {"a hill by the road", [](json& l) { l["terrain"] = {{"hills", json::array({{{"position", {40, 100}}, {"radius", 30}}})}}; },
         "terrain.hills[0]: its foot comes within 10 m of the road (keep 40 m clear)"},
        {"an unknown top-level key", [](json& l) { l["weather"] = "fog"; }, "weather: unknown key (a level has name, world"},
        {"a light of noon", [](json& l) { l["light"] = "noon"; }, "light: \"noon\" is not one of day, dusk, night"},
        {"a light in capitals", [](json& l) { l["light"] = "Night"; }, "light: \"Night\" is not one of day, dusk, night"},
        {"a light as a number", [](json& l) { l["light"] = 2; }, "light: expected"},
        {"free roam with a place to deliver to", [](json& l) { l["openWorld"] = true; },
         "placements.destination: a free-roam level (\"openWorld\": true) has no job to end"},
        {"a job without its target bay", [](json& l) { l["placements"].erase("targetBay"); }, "placements.targetBay: missing"},
        {"a random job with a number", [](json& l) { l["randomJob"] = true; },
         "levelnum: a random job is numbered 0, so finishing it opens no job of its world"},
        {"a random job that is free roam",
         [](json& l) {
             // All three changes are needed. A random job with a number is refused for that
             // number, as in the case before, so levelnum goes and leaves the clash with free roam
             // as the error.
             l["randomJob"] = true;
             l["openWorld"] = true;
             l.erase("levelnum");
         },
         "randomJob: free roam (\"openWorld\": true) is no job to draw"},
        {"a title that is no text", [](json& l) { l["title"] = 5; }, "title: expected"},
        // Numbers past what the level keeps.
        {"a reward of 20 digits", [](json& l) { l["reward"] = 12345678901234567890ull; },
         "reward: 12345678901234567890 is outside 0..10000000"},
        {"a reward past 64 bits", [](json& l) { l["reward"] = json::parse("123456789012345678901"); },
         "reward: 1.2345678901234568e+20 is outside 0..10000000"},
        {"a reward of 1e300", [](json& l) { l["reward"] = 1e300; }, "reward: 1e+300 is outside 0..10000000"},
        {"a reward written as a float", [](json& l) { l["reward"] = 100.0; }, "reward: expected a whole number, got 100.0"},
        {"a negative levelnum past 64 bits", [](json& l) { l["levelnum"] = -1e19; }, "levelnum: -1e+19 is outside 1..99"},
        {"a width past a float", [](json& l) { l["road"]["width"] = 1e300; }, "road.width: 1e+300 m is outside 6 m..12 m"},
        {"a toll 1e30 m away", [&](json& l) { placements(l)["tolls"][0] = {{"position", {1e30, 0, 0}}}; },
         "placements.tolls[0].position: 1e+30 m is outside -100000 m..100000 m"},
        {"a heading of 1e30", [&](json& l) { placements(l)["tolls"][0] = {{"position", {10, 0, 10}}, {"heading", 1e30}}; },
         "placements.tolls[0].heading: 1e+30 is outside -360..360"},
        {"an at past a float", [&](json& l) { placements(l)["tolls"][0]["at"] = 1e300; },
         "placements.tolls[0].at: 1e+300 is too large a number"},
        {"a row's side 1e30 m across", [](json& l) { l["scenery"] = json::array({{{"kind", "tree"}, {"every", 20}, {"side", 1e30}}}); },
         "scenery[0].side: 1e+30 m is outside -500 m..500 m"},
        // A level past what one level may hold, refused before anything is built.
        {"a road of 40000 km", [](json& l) { l["road"]["points"] = {{0, 0, 0}, {0, 0, 4e7}}; },
         "road.points[1]: 40000000 m is outside -100000 m..100000 m"},
        {"a road of 60 km", [](json& l) { l["road"]["points"] = {{0, 0, 0}, {0, 0, 30000}, {30000, 0, 30000}}; },
         "road.points[2]: the road is already 60 km long here: a level's road is at most 50 km"},
        {"a road of 1001 points",
         [](json& l) {
             json points = json::array();
             // Counting to 1000 inclusive gives 1001 points, one over the limit. At 10 m apart
             // they make a road of 10 km, well under the 50 km allowed, so only the count can be
             // at fault.
             for (int i = 0; i <= 1000; ++i) points.push_back({0, 0, 10 * i});
             l["road"]["points"] = points;
         },
         "road.points: 1001 points: a road has at most 1000"},
        {"10000 save points and the toll", [&](json& l) { placements(l)["savePoints"] = json(std::vector<json>(10000, {{"at", 120}})); },
         "placements: 10001 save points, tolls, gas stations, barriers, gates, ad areas and missions: a level has at most 10000"},
        {"100001 scenery entries", [](json& l) { l["scenery"] = json(std::vector<json>(100001, {{"kind", "tree"}, {"at", 50}, {"side", 30}})); },
         "scenery: 100001 entries: a level has at most 100000 scenery items"},
        {"a row of 238 trees on each of 500 sides", [](json& l) {
             // Every 2 m along 474.2 m stands a tree at 0, 2 and so on up to 474, which is 238. On
             // 500 sides that is 238 * 500 = 119000 items out of one short entry, so the limit has
             // to count the expanded row.
             l["scenery"] = json::array({{{"kind", "tree"}, {"every", 2}, {"side", json(std::vector<json>(500, 40))}}});
         },
         "scenery[0]: brings the scenery to 119000 items: a level has at most 100000"},
        {"1001 hills", [](json& l) { l["terrain"] = {{"hills", json(std::vector<json>(1001, {{"position", {900, 900}}}))}}; },
         "terrain.hills: 1001 hills: a level has at most 1000"},
        {"a building a kilometre wide",
         [](json& l) { l["scenery"] = json::array({{{"kind", "building"}, {"position", {5000, 0, 5000}}, {"size", {1000, 5, 5}}}}); },
         "scenery[0].size: a building is at most 500 m each way"},
        // Values a megabyte long, quoted cut.
        {"a name a megabyte long", [](json& l) { l["name"] = std::string(1 << 20, 'x'); },
         "name: \"" + std::string(80, 'x') + "…\" is longer than 200 characters"},
        {"a kind a megabyte long", [](json& l) { l["scenery"] = json::array({{{"kind", std::string(1 << 20, 'k')}, {"at", 50}}}); },
         "scenery[0].kind: \"" + std::string(80, 'k') + "…\" is not one of tree, pine, fir, birch, rock, building"},
        {"a key a megabyte long", [](json& l) { l[std::string(1 << 20, 'q')] = 1; }, std::string(80, 'q') + "…: unknown key"},
        {"a colour a megabyte long", [](json& l) { l["terrain"] = {{"color", "#" + std::string(1 << 20, 'f')}}; },
         "terrain.color: expected a colour"},
    };
    for (const BrokenLevel& c : cases) {
        SCOPED_TRACE(c.label);
        // A new level for each case, so that no change leaks into the next one.
        json body = smallLevel();
        c.change(body);
        try {
            LevelDocument::read(body, "content/levels/Broken.json");
            // Reached only when reading raised nothing. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            const std::string m = e.what();
            EXPECT_TRUE(m.starts_with("content/levels/Broken.json: " + c.says)) << m;
            // Some cases carry values of a megabyte, so this bound holds only while the reader
            // cuts what it quotes, after 80 characters in the texts above.
            EXPECT_LT(m.size(), 400u) << "a message quotes its values cut";
        }
    }
}

// A level file as the loader reads it: what the reader refuses in its text, and a level past its
// limits, each fail the load with one line while the scene before it keeps running.
struct BrokenLevelText {
    // These cases work on the file's text because some mistakes, such as a key given twice or
    // 1e400, cannot be held in a json object and exist only in what the parser reads.
    const char* label;
    std::function<std::string(std::string)> change;  // the small level's file text, changed
    std::function<std::string(const std::string&)> says;  // after the file's name, given the text
};

// Changes the first match only and works on its own copy of the text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // Throws when the wanted piece is absent. Otherwise the case would go on with an unchanged,
    // valid level, and its failure would point at the loader instead of at the test's own text.
    if (at == std::string::npos) throw std::runtime_error("no " + from + " in the level");
    return text.replace(at, from.size(), to);
}

TEST(LevelDocument, ABrokenLevelFileFailsItsLoadWithOneLineAndTheSceneBeforeKeepsRunning) {
    GameRuntime g;
    // The scene that has to survive the failed loads. It is loaded once and must still be the
    // current one after each case.
    ASSERT_EQ(g.loadScene("content/scenes/Current.json", R"({"name": "Current", "objects": [{"name": "Keeper"}]})"), "");
    // For mistakes that are valid JSON but break a rule of levels. It builds the file anew from
    // the small level, so cases using it ignore the text they are handed.
    auto levelWith = [](const std::function<void(json&)>& change) {
        json body = smallLevel();
        change(body);
        return json{{"level", body}}.dump();
    };
    // Columns count from 1 while find counts from 0, hence the added 1. The line is always 1
    // because dump() without an indent writes no line breaks.
    auto columnOf = [](const std::string& text, const std::string& what) {
        return "line 1, column " + std::to_string(text.find(what) + 1) + ": ";
    };
    const std::vector<BrokenLevelText> cases = {
        {"a reward past a double", [](std::string t) { return replaced(t, "\"reward\":100", "\"reward\":1e400"); },
         [&](const std::string& t) { return columnOf(t, "1e400") + "level.reward: the number 1e400 is too large"; }},
        {"a reward given twice", [](std::string t) { return replaced(t, "\"reward\":100", "\"reward\":100,\"reward\":99999"); },
         [](const std::string& t) {
             // The parser reports the column where the repeated key ends. "reward" with its quotes
             // is 8 characters, so the position counted from 0 plus 8 is the column of the closing
             // quote. The search runs from the end to find the second key.
             return "line 1, column " + std::to_string(t.rfind("\"reward\"") + 8) + ": level.reward: the key is given twice";
         }},
        {"a toll's place given twice", [](std::string t) { return replaced(t, "{\"at\":400}", "{\"at\":400,\"at\":410}"); },
         [](const std::string& t) {
             // The match starts at the comma before the repeated key, and the closing quote of
             // "at" is the fifth character from there, so adding 5 gives its column counted from
             // 1.
             return "line 1, column " + std::to_string(t.find(",\"at\":410") + 5) +
                    ": level.placements.tolls[0].at: the key is given twice";
         }},
        {"scenery nested 100000 deep",
         [](std::string t) {
             // Deep enough to exhaust the stack of a parser that recursed without a limit. The
             // error column is found by looking for a run of 256 brackets, so that shorter lists
             // in the file do not match.
             return replaced(t, "\"reward\":100", "\"reward\":100,\"scenery\":" + std::string(100000, '[') + std::string(100000, ']'));
         },
         [&](const std::string& t) {
             // {"level": {... hold two: the 255th bracket is the 257th level.
             return "line 1, column " + std::to_string(t.find(std::string(256, '[')) + 255) + ": nested deeper than 256";
         }},
        {"a road of 40000 km", [&](std::string) { return levelWith([](json& l) { l["road"]["points"][2] = {200, 0, 4e7}; }); },
         [](const std::string&) { return "road.points[2]: 40000000 m is outside -100000 m..100000 m"; }},
        {"10001 placements",
         [&](std::string) {
             return levelWith([](json& l) { l["placements"]["savePoints"] = json(std::vector<json>(10000, {{"at", 120}})); });
         },
         [](const std::string&) { return "placements: 10001 save points"; }},
    };
    for (const BrokenLevelText& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts from compact text with nothing after the colons, which the pieces given to
        // replaced() rely on.
        const std::string text = c.change(json{{"level", smallLevel()}}.dump());
        const double before = g.runtime.time().time();
        // Loading runs in steps, and a frame of the current scene is played between them. This is
        // what lets the clock below show that the game went on during the load.
        auto job = g.content.startLoadFromText("content/levels/Broken.json", text, g.runtime);
        while (!job->step()) g.frame();
        // If the very first step ends the load, the loop above plays no frame. This one makes sure
        // that time can have moved on, and it runs after the failure.
        g.frame();
        const std::string error = job->error();
        // The expected text is worked out from the changed file, since its columns shift with the
        // edit. Only the beginning of the error is printed, in case it is far too long.
        EXPECT_TRUE(error.starts_with("content/levels/Broken.json: " + c.says(text))) << error.substr(0, 300);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_LT(error.size(), 400u);
        // A failed load must leave the earlier scene in place, not an empty or half-built one.
        EXPECT_EQ(g.scene().name(), "Current");
        EXPECT_GT(g.runtime.time().time(), before);
    }
}

TEST(LevelDocument, TheLoaderReadsAFileWrittenAsALevelAndNamesItInItsErrors) {
    GameRuntime g;
    json broken = smallLevel();
    broken["placements"]["tolls"][0] = {{"position", {1, 2}}};
    // Compares the full message through the normal scene load: the loader recognises a level by
    // its "level" key and passes on the reader's error unchanged.
    EXPECT_EQ(g.loadScene("content/levels/Broken.json", json{{"level", broken}}.dump()),
              "content/levels/Broken.json: placements.tolls[0].position: expected 3 numbers, got [1,2]");
    // The level inside is valid here, so it is the second key alone that gets the file refused.
    EXPECT_EQ(g.loadScene("content/levels/Mixed.json", json{{"level", smallLevel()}, {"objects", json::array()}}.dump()),
              "content/levels/Mixed.json: unknown key \"objects\" (a level file has only \"level\")");
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

// A shipped job with what is expected of it. From here on the tests read the game's own content,
// so editing a level file can make them fail.
struct Job {
    const char* file;
    int buildIndex;
    bool pickup;
};
const Job kJobs[] = {{"levels/W1Job1.json", 2, false}, {"levels/W1Job2.json", 3, true}};

// Needs content that is already open. The display name goes into error messages, while the plain
// path finds the text. The document files are passed along because shipped jobs refer to a map
// file, which the small level does not.
LevelDocument readJob(const GameRuntime& g, const Job& job) {
    const std::string text = g.content.readText(job.file);
    return LevelDocument::read(ContentReader::parse(job.file, text)["level"], g.content.displayName(job.file),
                               g.content.documentFiles());
}

TEST(Levels, TheFirstTwoJobsAreLongGentleRoutesWithEveryRoadFeature) {
    GameRuntime g;
    ASSERT_EQ(g.content.open(), "");
    for (const Job& job : kJobs) {
        SCOPED_TRACE(job.file);
        EXPECT_EQ(g.content.buildIndexOf(job.file), job.buildIndex);
        const LevelDocument level = readJob(g, job);
        EXPECT_GE(level.road.length(), 1500.0f);
        EXPECT_GE(level.road.tightestRadius(), 60.0f);
        EXPECT_EQ(level.world, 1);
        // The jobs of world 1 start at build index 2, so job 1 is at 2, job 2 at 3, and the number
        // is the index less one.
        EXPECT_EQ(level.levelnum, job.buildIndex - 1);
        EXPECT_EQ(level.pickup, job.pickup);
        // The bay is optional in the document and must be present exactly when the job is a
        // pickup.
        EXPECT_EQ(level.loadingBay.has_value(), job.pickup);
        EXPECT_EQ(level.savePoints.size(), 2u);
        EXPECT_FALSE(level.tolls.empty());
        EXPECT_FALSE(level.gasStations.empty());
        EXPECT_FALSE(level.barriers.empty());
        EXPECT_FALSE(level.adAreas.empty());
        EXPECT_GT(level.reward, 0);
        EXPECT_GT(level.bonus, 0);
        // The skip offer lasts while the rig stands in the target bay: the area holds the
        // trailer's deck and the truck ahead of it.
        const float bay = *level.targetBay.pose.along;
        const float area = *level.parkingArea.pose.along;
        // An area without a length counts as 60 m, 30 m each way from its centre. The two checks
        // below then allow a centre from 14 m before the bay to 22 m past it: with the bay at 1000
        // m, from 986 to 1022.
        const float half = level.parkingArea.length.value_or(60.0f) / 2.0f;
        EXPECT_LE(area - half, bay - 8.0f);
        EXPECT_GE(area + half, bay + 16.0f);
    }
    // The jobs of world 1 take 2 to 9, free roam 10; the test track moved up to 11 and 22 stays
    // for the fixed alternative level.
    EXPECT_EQ(g.content.buildIndexOf("levels/W1FreeRoam.json"), 10);
    EXPECT_EQ(g.content.buildIndexOf("scenes/TestTrack.json"), 11);
}

// What the jobs of world 1 are as a set: one after the other they grow longer and pay more,
// and together they use every trailer, both kinds of job, the hills and the flags.
TEST(Levels, TheEightJobsOfWorldOneGrowLongerAndPayMoreOverTheWholeMap) {
    GameRuntime g;
    ASSERT_EQ(g.content.open(), "");
    std::set<int> trailers;
    int pickups = 0, oversized = 0, rain = 0, tutorials = 0;
    // The first two start at 0, so the first job passes the comparison with the one before it as
    // long as it has a length, and the steepest grade is gathered over all eight roads.
    float lastLength = 0.0f, steepest = 0.0f;
    int lastPay = 0, firstFive = 0;
    for (int n = 1; n <= 8; ++n) {
        const std::string file = "levels/W1Job" + std::to_string(n) + ".json";
        SCOPED_TRACE(file);
        EXPECT_EQ(g.content.buildIndexOf(file), n + 1);
        const std::string text = g.content.readText(file);
        const LevelDocument level = LevelDocument::read(ContentReader::parse(file, text)["level"], g.content.displayName(file),
                                                        g.content.documentFiles());
        EXPECT_EQ(level.levelnum, n);
        EXPECT_EQ(level.mapFile, "worlds/World1.json");
        // Driven to the target bay: about 1.5 km for the first, about 6 km for the last.
        const float driven = *level.targetBay.pose.along;
        // Strictly longer: two jobs of equal length in a row would fail. It relies on the loop
        // going through the jobs in order of their number.
        EXPECT_GT(driven, lastLength);
        lastLength = driven;
        if (n == 1) {
            EXPECT_NEAR(driven, 1500.0f, 200.0f);
        }
        if (n == 8) {
            EXPECT_NEAR(driven, 6000.0f, 400.0f);
        }
        // Reward and bonus count together here, so a job may have a lower reward than the one
        // before if its bonus makes up for it.
        EXPECT_GT(level.reward + level.bonus, lastPay);
        lastPay = level.reward + level.bonus;
        // Gathered for the budget at the end. Five jobs cost 5 * (500 + 3800) = 21500, so with
        // 5000 at the start they must pay at least 65000 - 5000 + 21500 = 81500.
        if (n <= 5) firstFive += level.reward + level.bonus;
        trailers.insert(level.trailer);
        // Flags add up as 0 or 1, so each sum is the number of jobs that have the flag.
        pickups += level.pickup;
        oversized += level.oversized;
        rain += level.rain;
        tutorials += level.tutorial;
        EXPECT_FALSE(level.savePoints.empty());
        EXPECT_FALSE(level.tolls.empty());
        // Compares heights 5 m apart along the road and keeps the largest change either way, so
        // climbs and descents count alike. A rise of 0.375 m gives 0.375 / 5 = 0.075. The
        // condition keeps the second point short of the target bay.
        for (float d = 0.0f; d + 5.0f < driven; d += 5.0f)
            steepest = std::max(steepest, std::abs(level.road.pointAt(d + 5.0f).y - level.road.pointAt(d).y) / 5.0f);
    }
    // A set keeps each trailer once, so six entries mean six different trailers among eight jobs.
    EXPECT_EQ(trailers.size(), 6u) << "every trailer model has a job";
    EXPECT_GE(pickups, 3);
    EXPECT_LE(pickups, 5);
    EXPECT_GE(oversized, 1);
    EXPECT_EQ(rain, 1);
    EXPECT_GT(steepest, 0.06f) << "the routes climb and descend";
    // The bound is just above 7.5 %, which leaves room for rounding in the heights but none for a
    // steeper road.
    EXPECT_LE(steepest, 0.0755f) << "the vehicle feel tests climb and hold on 7.5 %, the steepest grade";
    // The first player's money (5000) and five jobs' pay, less a toll and a full tank per job,
    // buy truck 1 (65000).
    EXPECT_GE(5000 + firstFive - 5 * (500 + 3800), 65000);
}

// World 2's thirteen jobs as a set: each its own route over the world-2 map, paying more than
// any job of world 1 and more from one to the next, and together every trailer, both kinds of
// job, rain, oversized loads and level crossings, with high vegetation on every one.
TEST(Levels, TheThirteenJobsOfWorldTwoRunOverItsOwnMapAndPayMoreThanWorldOne) {
    GameRuntime g;
    ASSERT_EQ(g.content.open(), "");
    std::set<int> trailers;
    // Keeps the list of roads in driving order, so the same roads driven in another order count as
    // another route.
    std::set<std::vector<std::string>> routes;
    std::set<std::string> titles;
    int pickups = 0, oversized = 0, rain = 0, crossings = 0, lastPay = 0;
    float steepest = 0.0f;
    // The build index skips 22: job 10 sits at 11 + 10 = 21, and job 11 at 12 + 11 = 23.
    for (int n = 1; n <= 13; ++n) {
        const std::string file = "levels/W2Job" + std::to_string(n) + ".json";
        SCOPED_TRACE(file);
        // Index 22 is the fixed alternative level: jobs 11 to 13 come after it.
        EXPECT_EQ(g.content.buildIndexOf(file), n <= 10 ? 11 + n : 12 + n);
        const std::string text = g.content.readText(file);
        const LevelDocument level = LevelDocument::read(ContentReader::parse(file, text)["level"], g.content.displayName(file),
                                                        g.content.documentFiles());
        EXPECT_EQ(level.world, 2);
        EXPECT_EQ(level.levelnum, n);
        EXPECT_EQ(level.mapFile, "worlds/World2.json");
        // The distance exists only for a placement given along the road, so this relies on the bay
        // being placed by "at".
        const float driven = *level.targetBay.pose.along;
        EXPECT_GE(driven, 2000.0f);
        EXPECT_LE(driven, 10000.0f);
        // Compares the reward alone, unlike the test of world 1. For the first job the value
        // before is 0, so the lower bound of 42000 on the next line is what sets it above world 1.
        EXPECT_GT(level.reward, lastPay) << "more than the job before, and than world 1's best ($40000)";
        EXPECT_GE(level.reward, 42000);
        EXPECT_LE(level.reward, 100000);
        lastPay = level.reward;
        // The bonus may be off by a twentieth of the reward, which allows 15 % to 25 % of it. For
        // a reward of 42000 that is 8400 give or take 2100, so 6300 to 10500.
        EXPECT_NEAR(static_cast<float>(level.bonus), level.reward / 5.0f, level.reward / 20.0f) << "a bonus of about a fifth";
        EXPECT_FALSE(level.title.empty());
        titles.insert(level.title);
        routes.insert(level.routeRoads);
        EXPECT_FALSE(level.treesHigh.empty());
        EXPECT_GE(level.savePoints.size(), 2u);
        EXPECT_FALSE(level.tolls.empty());
        EXPECT_FALSE(level.gasStations.empty());
        EXPECT_FALSE(level.barriers.empty());
        EXPECT_FALSE(level.missions.empty());
        trailers.insert(level.trailer);
        pickups += level.pickup;
        oversized += level.oversized;
        rain += level.rain;
        // Crossings are counted among the objects of the finished scene, so the whole scene has to
        // be built for each job.
        const nlohmann::json scene = level.toScene();
        for (const nlohmann::json& o : scene["objects"]) crossings += o.value("name", "") == "LevelCrossing";
        for (float d = 0.0f; d + 5.0f < driven; d += 5.0f)
            steepest = std::max(steepest, std::abs(level.road.pointAt(d + 5.0f).y - level.road.pointAt(d).y) / 5.0f);
    }
    // Holds the reward of the last job, which must reach the upper bound exactly. The order of the
    // loop makes it job 13.
    EXPECT_EQ(lastPay, 100000);
    // Thirteen entries from thirteen jobs mean that no title is used twice.
    EXPECT_EQ(titles.size(), 13u);
    EXPECT_EQ(routes.size(), 13u) << "no two jobs drive the same roads the same way";
    EXPECT_EQ(trailers.size(), 6u) << "every trailer model has a job";
    // The range keeps both kinds of job in the world: with at most 9 pickups, at least 4 of the 13
    // are deliveries.
    EXPECT_GE(pickups, 4);
    EXPECT_LE(pickups, 9);
    EXPECT_GE(oversized, 1);
    EXPECT_GE(rain, 1);
    EXPECT_GE(crossings, 4) << "trains cross the roads of several jobs";
    EXPECT_GT(steepest, 0.045f) << "the long climb to the plateau";
    EXPECT_LE(steepest, 0.0755f) << "the vehicle feel tests climb and hold on 7.5 %, the steepest grade";

    const std::string roam = "levels/W2FreeRoam.json";
    // The first index after the jobs of all worlds, which is why the job table expects its indices
    // to stay below 39.
    EXPECT_EQ(g.content.buildIndexOf(roam), 39);
    const LevelDocument free = LevelDocument::read(ContentReader::parse(roam, g.content.readText(roam))["level"],
                                                   g.content.displayName(roam), g.content.documentFiles());
    // Free roam shares the world and the map with the jobs but ends at no target bay, so it is
    // read apart from the loop above, which relies on one.
    EXPECT_TRUE(free.openWorld);
    EXPECT_EQ(free.world, 2);
    EXPECT_EQ(free.mapFile, "worlds/World2.json");
}

}  // namespace
}  // namespace bh::test
