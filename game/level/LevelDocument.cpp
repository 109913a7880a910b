/*
 * Turns a level's JSON into a checked LevelDocument and then into scene JSON. The callback
 * registered at the end calls LevelDocument::read, which runs one LevelReader over the body and
 * passes the result to toScene. The reader writes straight into the level as it goes, so order
 * matters: first the road, from the level itself or from a world map's route, then the placements
 * measured along it, then the scenery, which must keep clear of both. The first mistake ends the
 * reading with a ContentError, so a half-filled level is not returned.
 */
#include "game/level/LevelDocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <unordered_map>

#include "game/level/EntryReader.h"
#include "game/level/LevelSceneWriter.h"
#include "game/level/PlayerSpawner.h"
#include "game/level/SceneryKinds.h"
#include "game/level/WorldMap.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"
#include "platform/content/NullLoadContext.h"
#include "platform/core/Euler.h"

namespace bh {

using nlohmann::json;

namespace {

std::string num(float v) { return LevelRoad::number(v); }
using Reader = EntryReader;

// Longest name a level may give itself: it names the scene in every log line about it.
constexpr std::size_t kLongestName = 200;

// Entries of the features of one kind: which keys their placement takes and where they stand
// across the road by default.
enum class Across { Centre, DriveLane };

// Serves one level and one read: the road points, the scenery count and the lists only grow, so a
// second read with the same object would add to the first. Code after a call to r_.fail counts on
// that call not returning.
class LevelReader {
public:
    // `files` may be null; the level can then be read only if it brings its own road, since
    // readMap refuses to go on without it.
    LevelReader(LevelDocument& level, const std::string& file, const DocumentFiles* files)
        : level_(level), r_(file), files_(files) {}

    // Simple values come first because later steps test them: openWorld before randomJob, pickup
    // and openWorld before the placements, world before treesHigh.
    void read(const json& body) {
        r_.object(body, "", {"name", "world", "levelnum", "reward", "bonus", "rain", "storm", "oversized", "tutorial", "trailer",
                             "pickup", "road", "terrain", "scenery", "treesHigh", "snow", "placements", "title", "openWorld", "map",
                             "route", "randomJob", "light"});
        // The default name comes from the file name, so the caller must set level_.file before
        // reading: "levels/Harbour.json" gives "Harbour". A "name" key then replaces it, and the
        // checks below see whichever of the two remains.
        level_.name = std::filesystem::path(level_.file).stem().string();
        if (auto* j = r_.find(body, "name")) level_.name = r_.string(*j, "name");
        if (level_.name.find('/') != std::string::npos) r_.fail("name", "a name cannot hold \"/\"");
        if (level_.name.size() > kLongestName)
            r_.fail("name", JsonText::quote(level_.name) + " is longer than " + std::to_string(kLongestName) + " characters");
        if (auto* j = r_.find(body, "title")) level_.title = r_.string(*j, "title");
        if (level_.title.size() > kLongestName)
            r_.fail("title", JsonText::quote(level_.title) + " is longer than " + std::to_string(kLongestName) + " characters");
        if (auto* j = r_.find(body, "openWorld")) level_.openWorld = r_.boolean(*j, "openWorld");
        if (auto* j = r_.find(body, "world")) level_.world = r_.integer(*j, "world", 1, 3);
        if (auto* j = r_.find(body, "randomJob")) level_.randomJob = r_.boolean(*j, "randomJob");
        if (level_.randomJob) {
            if (level_.openWorld) r_.fail("randomJob", "free roam (\"openWorld\": true) is no job to draw");
            // Numbered 0, the job opens none of its world's jobs when it is finished.
            level_.levelnum = 0;
            // The key may be left out or given as 0. A number from 1 to 99 passes the range check
            // just so that it gets the message below, which explains why a random job has no
            // number.
            if (auto* j = r_.find(body, "levelnum"); j && r_.integer(*j, "levelnum", 0, 99) != 0)
                r_.fail("levelnum", "a random job is numbered 0, so finishing it opens no job of its world");
        } else {
            level_.levelnum = r_.integer(r_.need(body, "", "levelnum"), "levelnum", 1, 99);
        }
        level_.reward = r_.integer(r_.need(body, "", "reward"), "reward", 0, 10000000);
        level_.bonus = r_.integer(r_.need(body, "", "bonus"), "bonus", 0, 10000000);
        if (auto* j = r_.find(body, "rain")) level_.rain = r_.boolean(*j, "rain");
        if (auto* j = r_.find(body, "storm")) level_.storm = r_.boolean(*j, "storm");
        if (auto* j = r_.find(body, "light")) {
            level_.light = r_.string(*j, "light");
            if (level_.light != "day" && level_.light != "dusk" && level_.light != "night")
                r_.fail("light", JsonText::quote(level_.light) + " is not one of day, dusk, night");
        }
        if (auto* j = r_.find(body, "oversized")) level_.oversized = r_.boolean(*j, "oversized");
        if (auto* j = r_.find(body, "tutorial")) level_.tutorial = r_.boolean(*j, "tutorial");
        level_.trailer = r_.integer(r_.need(body, "", "trailer"), "trailer", 0, LevelDocument::kTrailerCount - 1);
        if (auto* j = r_.find(body, "pickup")) level_.pickup = r_.boolean(*j, "pickup");
        // Both branches fill the same fields (roadPoints, roadWidth, lanes, curveRadius) and build
        // level_.road, so the steps after this need not know where the road came from. The checks
        // of placements, snow and scenery all measure against that built road.
        if (body.contains("map")) {
            readMap(body);
        } else {
            if (body.contains("route")) r_.fail("route", "only a job on a world map (\"map\") drives a route");
            readRoad(r_.need(body, "", "road"));
            if (auto* j = r_.find(body, "terrain")) readTerrain(*j);
        }
        // Must follow the road, which turns "at" into a position, and precede the scenery, which
        // is tested against the features read here.
        readPlacements(r_.need(body, "", "placements"));
        if (auto* j = r_.find(body, "snow")) readSnow(*j);
        if (auto* j = r_.find(body, "scenery")) readScenery(*j, "scenery", level_.scenery);
        // The extra vegetation a player sees with the high vegetation setting (worlds 2 and 3).
        if (auto* j = r_.find(body, "treesHigh")) {
            if (level_.world == 1) r_.fail("treesHigh", "only a job of world 2 or 3 shows high vegetation");
            // Shares the running count with "scenery", so the limit on items holds for the two
            // lists together and not for each of them.
            readScenery(*j, "treesHigh", level_.treesHigh);
        }
    }

private:
    // Reads the level's own road. Width and lanes are settled before the points, and the points
    // are checked for number, height and length before the road is built from them.
    void readRoad(const json& j) {
        r_.object(j, "road", {"points", "width", "lanes", "radius"});
        if (auto* w = r_.find(j, "width"))
            level_.roadWidth = r_.number(*w, "road.width", LevelDocument::kMinRoadWidth, LevelDocument::kMaxRoadWidth, " m");
        if (auto* l = r_.find(j, "lanes")) level_.lanes = r_.integer(*l, "road.lanes", 1, 4);
        // Tested even when just one of the two keys, or neither, is given: a narrower width can
        // make the default number of lanes fail, and more lanes can make the default width fail.
        if (level_.laneWidth() < 3.0f)
            r_.fail("road.lanes", std::to_string(level_.lanes) + " lanes of " + num(level_.laneWidth()) +
                                      " m are too narrow for a truck (each needs 3 m)");
        if (auto* rad = r_.find(j, "radius"))
            level_.curveRadius = r_.number(*rad, "road.radius", LevelDocument::kMinCurveRadius, 100000.0f, " m");
        const json& points = r_.array(r_.need(j, "road", "points"), "road.points");
        if (points.size() < 2) r_.fail("road.points", "a road needs at least 2 points, got " + std::to_string(points.size()));
        if (points.size() > static_cast<std::size_t>(LevelDocument::kMaxRoadPoints))
            r_.fail("road.points", std::to_string(points.size()) + " points: a road has at most " +
                                       std::to_string(LevelDocument::kMaxRoadPoints));
        // Adds up the straight distances from point to point, in double so that many short pieces
        // do not lose precision. It is an early limit on size, taken before any curve is laid
        // through the corners.
        double along = 0.0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec3 p = r_.vec3(points[i], Reader::at("road.points", i));
            // The ground is one flat plane at height 0, and the road lies on it.
            if (std::abs(p.y) > 1e-3f) r_.fail(Reader::at("road.points", i), "y is " + num(p.y) + ": the road lies on the flat ground at 0");
            // roadPoints.back() is the previous point because the current one is added only at the
            // end of the loop. The first point has none before it and adds no length.
            if (i > 0) along += static_cast<double>(glm::length(p - level_.roadPoints.back()));
            // Checked before the road is built: everything along it grows with its length.
            if (along > static_cast<double>(LevelDocument::kMaxRoadLength))
                r_.fail(Reader::at("road.points", i), "the road is already " + num(static_cast<float>(along / 1000.0)) +
                                                          " km long here: a level's road is at most " +
                                                          num(LevelDocument::kMaxRoadLength / 1000.0f) + " km");
            level_.roadPoints.push_back(p);
        }
        // build returns an empty string when it succeeds and otherwise a message, which is turned
        // here into an error at the right place in the JSON.
        if (std::string e = level_.road.build(level_.roadPoints, level_.curveRadius); !e.empty()) {
            // "point 3: ..." -> "road.points[3]: ..."
            std::string where = "road.points";
            if (e.starts_with("point ")) {
                // For "point 3: too close" the colon is at 7, so one character from position 6
                // gives "3", and the text from position 9 gives "too close". The number is used
                // unchanged as the index in the path, so build's wording and its counting are both
                // relied on here.
                const std::size_t colon = e.find(':');
                where += "[" + e.substr(6, colon - 6) + "]";
                e = e.substr(colon + 2);
            }
            r_.fail(where, e);
        }
    }

    // The map holds the terrain and the roads; the job only says which roads it drives.
    void readMap(const json& body) {
        // Refused with a message of their own, because otherwise the level would hold two answers
        // to where the road and the ground are.
        for (const char* own : {"road", "terrain"})
            if (body.contains(own))
                r_.fail(own, "a job on a world map takes its " + std::string(own) + " from the map (drive it with \"route\")");
        level_.mapFile = r_.string(body["map"], "map");
        const std::string& m = level_.mapFile;
        // The prefix has 7 characters and the suffix 5, so a size above 12 leaves at least one for
        // the name and keeps the range given to all_of valid. "worlds/A.json" (13) passes and
        // "worlds/.json" (12) does not. With only letters, digits and underscores allowed in
        // between, the path cannot lead into another folder. The cast is needed because isalnum is
        // undefined for negative char values.
        const bool plain = m.starts_with("worlds/") && m.ends_with(".json") && m.size() > 12 &&
                           std::all_of(m.begin() + 7, m.end() - 5, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
        if (!plain) r_.fail("map", JsonText::quote(m) + " is not a world map's file (\"worlds/Name.json\")");
        if (!files_) r_.fail("map", "world maps are read only when the level loads from the content folder");
        const json doc = files_->read(m);
        // Mistakes inside the map are reported under the map's own name. That is why the check
        // below throws ContentError directly: r_ would blame the level's file.
        const std::string mapName = files_->displayName(m);
        if (!doc.is_object() || doc.size() != 1 || !doc.contains(WorldMap::kKind))
            throw ContentError(mapName, "", "a world map holds only \"world\"");
        // The level shares ownership of the map, which keeps it in memory after this function
        // ends; standOnTheMap and checkResume still ask for it later.
        level_.map = std::make_shared<const WorldMap>(WorldMap::read(doc[WorldMap::kKind], mapName));
        const WorldMap& map = *level_.map;

        const json& route = r_.object(r_.need(body, "", "route"), "route", {"roads", "reverse"});
        const json& roads = r_.array(r_.need(route, "route", "roads"), "route.roads");
        for (std::size_t i = 0; i < roads.size(); ++i) level_.routeRoads.push_back(r_.string(roads[i], Reader::at("route.roads", i)));
        // The test for the key has to come first: operator[] on a const JSON object must not be
        // used with a key that is absent.
        const bool reverse = route.contains("reverse") && r_.boolean(route["reverse"], "route.reverse");
        // Turns the named roads, in the order given, into one line of corners with a single width
        // and lane count. A non-empty error means that the other results are not used.
        RoadNetwork::Route resolved = map.network.resolve(level_.routeRoads, reverse);
        if (!resolved.error.empty()) {
            // "roads[2] "R5": ..." -> "route.roads[2]: "R5" ..."
            const std::size_t bracket = resolved.error.find(']');
            // In `roads[2] "R5": ...` the bracket is at 8 - 1 = 7, so the first 8 characters
            // complete the path "route.roads[2]" and the text from position 9, past the space, is
            // the message. An error of another form is reported for the whole list.
            if (resolved.error.starts_with("roads[") && bracket != std::string::npos)
                r_.fail("route." + resolved.error.substr(0, bracket + 1), resolved.error.substr(bracket + 2));
            r_.fail("route.roads", resolved.error);
        }
        // From here on the job's road is the route. The corners are copied into the level just as
        // if it had listed them itself, and the curve radius is that of the whole network.
        level_.roadPoints = resolved.corners;
        level_.roadWidth = resolved.width;
        level_.lanes = resolved.lanes;
        level_.curveRadius = map.network.radius;
        if (std::string e = level_.road.build(level_.roadPoints, level_.curveRadius); !e.empty()) r_.fail("route", e);
        // Measured on the finished road, curves included, whereas readRoad limits the distance
        // between the points before it builds.
        if (level_.road.length() > LevelDocument::kMaxRoadLength)
            r_.fail("route", "the route is " + num(level_.road.length() / 1000.0f) + " km long: at most " +
                                 num(LevelDocument::kMaxRoadLength / 1000.0f) + " km");
    }

    // Called only for a level without a map, and only after the road is built, since each hill is
    // measured against it.
    void readTerrain(const json& j) {
        r_.object(j, "terrain", {"color", "margin", "hills"});
        if (auto* c = r_.find(j, "color")) level_.groundColor = r_.color(*c, "terrain.color");
        if (auto* m = r_.find(j, "margin")) level_.groundMargin = r_.number(*m, "terrain.margin", 50.0f, 5000.0f, " m");
        if (auto* hills = r_.find(j, "hills")) {
            r_.array(*hills, "terrain.hills");
            if (hills->size() > static_cast<std::size_t>(LevelDocument::kMaxHills))
                r_.fail("terrain.hills", std::to_string(hills->size()) + " hills: a level has at most " +
                                             std::to_string(LevelDocument::kMaxHills));
            for (std::size_t i = 0; i < hills->size(); ++i) {
                const std::string where = Reader::at("terrain.hills", i);
                const json& h = r_.object((*hills)[i], where, {"position", "radius", "height", "color"});
                LevelDocument::Hill hill;
                hill.where = where;
                // Two numbers on the ground plane: the second is the world's z, although the
                // vector calls it y. The distance test below passes it on as z.
                hill.position = r_.vec2(r_.need(h, where, "position"), where + ".position");
                if (auto* v = r_.find(h, "radius")) hill.radius = r_.number(*v, where + ".radius", 5.0f, 2000.0f, " m");
                if (auto* v = r_.find(h, "height")) hill.height = r_.number(*v, where + ".height", 1.0f, 500.0f, " m");
                if (auto* v = r_.find(h, "color")) hill.color = r_.color(*v, where + ".color");
                // Hills are only drawn: keep them where no truck goes.
                const float gap = level_.road.offsetFrom({hill.position.x, 0.0f, hill.position.y}) - hill.radius;
                // The gap runs from the road's centreline to the hill's foot. A hill of radius 100
                // m centred 130 m from the line leaves 30 m and is refused; at 140 m it leaves 40
                // m and is accepted. When the hill covers the line the gap is negative, and the
                // message shows 0.
                if (gap < kHillClearance)
                    r_.fail(where, "its foot comes within " + num(std::max(gap, 0.0f)) + " m of the road (keep " +
                                       num(kHillClearance) + " m clear)");
                level_.hills.push_back(hill);
            }
        }
    }

    // A placement: on the road ({"at": m, "side": m, "turn": deg}) or anywhere ({"position": [x, y, z],
    // "heading": deg}).
    LevelDocument::Feature readFeature(const json& j, const std::string& where, Across across, bool area) {
        // The key list is what limits "length" to areas; the lookup further down is the same for
        // both kinds.
        if (area) r_.object(j, where, {"at", "side", "turn", "position", "heading", "length"});
        else r_.object(j, where, {"at", "side", "turn", "position", "heading"});
        LevelDocument::Feature f;
        f.where = where;
        // `across` matters only for a placement on the road without a "side": it decides between
        // the centreline and the driving lane.
        readPose(j, where, across, f.pose);
        if (auto* l = r_.find(j, "length")) f.length = r_.number(*l, where + ".length", 2.0f, 500.0f, " m");
        return f;
    }

    // Works out position and heading from either form of placement. Only the form along the road
    // sets pose.along; the order checks rely on its being empty for a free placement. The pose
    // should arrive fresh, since values not given are left as they are.
    void readPose(const json& j, const std::string& where, Across across, LevelDocument::Pose& pose) {
        const bool onRoad = j.contains("at");
        const bool free = j.contains("position");
        // The two flags are equal both when both keys are there and when neither is, so one test
        // catches the two mistakes and the message tells them apart.
        if (onRoad == free)
            r_.fail(where, onRoad ? "give \"at\" (along the road) or \"position\", not both"
                                  : "missing \"at\" (metres along the road) or \"position\" ([x, y, z])");
        if (onRoad) {
            if (j.contains("heading")) r_.fail(where + ".heading", "a placement along the road faces the road (use \"turn\")");
            const float along = r_.number(j["at"], where + ".at");
            // Both ends count as on the road, so 0 and exactly the road's length are accepted.
            if (along < 0.0f || along > level_.road.length())
                r_.fail(where + ".at", num(along) + " m is off the road, which runs from 0 to " + num(level_.road.length()) + " m");
            pose.along = along;
            // The default depends on the lanes and the width, which is another reason why the road
            // must be complete before any placement is read.
            pose.side = across == Across::DriveLane ? level_.driveSide() : 0.0f;
            if (auto* s = r_.find(j, "side")) pose.side = r_.number(*s, where + ".side", -500.0f, 500.0f, " m");
            const glm::vec3 dir = level_.road.directionAt(along);
            // The side is counted to the right of the direction of travel, so a negative one lies
            // to the left. The height is that of the road's centre at this distance, on a map too.
            pose.position = level_.road.pointAt(along) + LevelRoad::rightOf(dir) * pose.side;
            pose.heading = level_.road.headingAt(along);
            // Added to the road's own heading, so 0 faces along the road and 180 faces back.
            if (auto* t = r_.find(j, "turn")) pose.heading += r_.number(*t, where + ".turn", -360.0f, 360.0f);
        } else {
            if (j.contains("side") || j.contains("turn"))
                r_.fail(where + (j.contains("side") ? ".side" : ".turn"), "only a placement along the road (\"at\") takes this");
            // Taken as given, with no test against the road: a free placement may stand far from
            // it and at another height.
            pose.position = r_.vec3(j["position"], where + ".position");
            if (auto* h = r_.find(j, "heading")) pose.heading = r_.number(*h, where + ".heading", -360.0f, 360.0f);
        }
        // Brings both forms to one range after "turn" was added: a road heading of 350 with a turn
        // of 20 makes 370, which becomes 10.
        pose.heading = wrapDegrees360(pose.heading);
    }

    // A missing key gives an empty list, so these kinds of feature are optional. The order of the
    // JSON is kept, and checkOrder tests it later.
    std::vector<LevelDocument::Feature> readList(const json& placements, const char* key, Across across, bool area) {
        std::vector<LevelDocument::Feature> out;
        const std::string where = std::string("placements.") + key;
        if (!placements.contains(key)) return out;
        const json& list = r_.array(placements[key], where);
        for (std::size_t i = 0; i < list.size(); ++i) out.push_back(readFeature(list[i], Reader::at(where, i), across, area));
        return out;
    }

    // Reads the features in the order they depend on each other: the spawn before the trailer that
    // stands behind it, and everything before the checks that compare them.
    void readPlacements(const json& j) {
        r_.object(j, "placements", {"spawn", "trailer", "loadingBay", "savePoints", "tolls", "gasStations", "barriers",
                                    "gates", "adAreas", "missions", "destination", "parkingArea", "targetBay"});
        std::size_t count = 0;
        // Counted before any entry is read, so that an oversized level is refused early. A value
        // that is not an array is passed over here; readList reports it.
        for (const char* list : {"savePoints", "tolls", "gasStations", "barriers", "gates", "adAreas", "missions"})
            if (j.contains(list) && j[list].is_array()) count += j[list].size();
        if (count > static_cast<std::size_t>(LevelDocument::kMaxPlacements))
            r_.fail("placements", std::to_string(count) + " save points, tolls, gas stations, barriers, gates, ad areas and "
                                  "missions: a level has at most " + std::to_string(LevelDocument::kMaxPlacements) +
                                  " of them together");
        level_.spawn = readFeature(r_.need(j, "placements", "spawn"), "placements.spawn", Across::DriveLane, false);
        readTrailer(j);
        if (j.contains("loadingBay")) {
            // The bay and "pickup" go together: a delivery job may not have one and a pickup job
            // must. Later code can therefore tell from the bay alone which of the two it is.
            if (!level_.pickup)
                r_.fail("placements.loadingBay", "a delivery job has no loading bay (its trailer starts loaded; set \"pickup\": true)");
            level_.loadingBay = readFeature(j["loadingBay"], "placements.loadingBay", Across::DriveLane, false);
        } else if (level_.pickup) {
            r_.fail("placements.loadingBay", "missing: a pickup job loads its cargo at a loading bay");
        }
        level_.savePoints = readList(j, "savePoints", Across::DriveLane, false);
        level_.tolls = readList(j, "tolls", Across::Centre, false);
        level_.gasStations = readList(j, "gasStations", Across::Centre, false);
        level_.barriers = readList(j, "barriers", Across::Centre, false);
        level_.gates = readList(j, "gates", Across::Centre, false);
        level_.adAreas = readList(j, "adAreas", Across::Centre, true);
        level_.missions = readList(j, "missions", Across::Centre, true);
        if (level_.openWorld) {
            // Free roam is driven for its own sake: there is nowhere to deliver to.
            for (const char* k : {"destination", "parkingArea", "targetBay"})
                if (j.contains(k)) r_.fail(std::string("placements.") + k, "a free-roam level (\"openWorld\": true) has no job to end");
        } else {
            // The three places a job ends at are required outside free roam. In free roam they are
            // never read and keep their defaults, with no distance along the road.
            level_.destination = readFeature(r_.need(j, "placements", "destination"), "placements.destination", Across::Centre, true);
            level_.parkingArea = readFeature(r_.need(j, "placements", "parkingArea"), "placements.parkingArea", Across::Centre, true);
            level_.targetBay = readFeature(r_.need(j, "placements", "targetBay"), "placements.targetBay", Across::DriveLane, false);
        }
        // Runs once the whole set is there, because it compares features of different kinds. The
        // save points are tested after it, each on its own.
        checkOrder();
        for (const auto& s : level_.savePoints) checkResume(s);
    }

    // The trailer stands in line behind the truck unless the level puts it elsewhere.
    void readTrailer(const json& placements) {
        // Fills level_.trailerStand in one of three ways: the default gap behind the truck,
        // another gap, or a full placement of its own.
        LevelDocument::Feature& t = level_.trailerStand;
        t.where = "placements.trailer";
        float gap = kTrailerGap;
        if (placements.contains("trailer")) {
            const json& j = placements["trailer"];
            // An object with "gap" moves the trailer along the truck's line. Any other value is
            // read as an ordinary placement, which sets its own heading and replaces the whole
            // feature.
            if (j.is_object() && j.contains("gap")) {
                r_.object(j, t.where, {"gap"});
                gap = r_.number(j["gap"], t.where + ".gap", 0.5f, 30.0f, " m");
            } else {
                t = readFeature(j, t.where, Across::DriveLane, false);
                return;
            }
        }
        // The kingpin `gap` m behind the truck's coupling point: backing straight couples.
        const LevelDocument::Pose& s = level_.spawn.pose;
        // Heading 0 points along +z and 90 along +x: at 90 degrees the sine is 1 and the cosine 0.
        const float h = glm::radians(s.heading);
        const glm::vec3 forward{std::sin(h), 0.0f, std::cos(h)};
        // The copy carries over the spawn's heading and side, so the trailer is in line with the
        // truck even where the spawn is turned.
        t.pose = s;
        // A wider gap puts the trailer back by the same amount: with 5 m in place of 3 m it stands
        // 2 m further behind.
        t.pose.position = s.position + forward * (LevelDocument::kHitchAhead - gap);
        // Keeps the distance along the road in step with the moved position. Only the height is
        // taken from the road there; x and z stay on the truck's straight line, so that backing
        // straight still works on a bend.
        if (s.along) {
            t.pose.along = *s.along + LevelDocument::kHitchAhead - gap;
            t.pose.position.y = level_.road.pointAt(*t.pose.along).y;
        }
    }

    // Fails when the job would meet its features in the wrong order. Two features are compared
    // only if both are placed along the road, since a free position has no distance to compare.
    void checkOrder() {
        // A feature with the words the message uses for it. It points into level_, so it serves
        // only while the level is not changed.
        struct Stop {
            const LevelDocument::Feature* f;
            const char* what;
        };
        std::vector<Stop> stops{{&level_.spawn, "the spawn point"}};
        if (level_.loadingBay) stops.push_back({&*level_.loadingBay, "the loading bay"});
        if (!level_.openWorld) stops.push_back({&level_.targetBay, "the target bay"});
        // Compares neighbours, and equal distances fail too: two of these stops cannot share a
        // spot. With the spawn at 50 m, a loading bay at 50 m is refused and one at 51 m passes.
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            const auto& a = stops[i].f->pose.along;
            const auto& b = stops[i + 1].f->pose.along;
            if (a && b && *a >= *b)
                r_.fail(stops[i + 1].f->where + ".at", std::string(stops[i + 1].what) + " (" + num(*b) + " m) must come after " +
                                                           stops[i].what + " (" + num(*a) + " m) along the road");
        }
        // Each kind of feature is listed in the order the job passes it.
        for (const auto* list : {&level_.savePoints, &level_.tolls, &level_.gasStations, &level_.barriers, &level_.gates,
                                 &level_.adAreas, &level_.missions})
            for (std::size_t i = 1; i < list->size(); ++i) {
                const auto& a = (*list)[i - 1].pose.along;
                const auto& b = (*list)[i].pose.along;
                // Here equal distances are accepted, so two features of one kind may stand level
                // with each other, for instance on opposite sides.
                if (a && b && *b < *a)
                    r_.fail((*list)[i].where + ".at", num(*b) + " m comes before " + (*list)[i - 1].where + " (" + num(*a) +
                                                         " m): list them in the order the job passes them");
            }
        // The destination may lie level with the target bay but not past it. In free roam both
        // distances are empty and the test falls away.
        if (level_.destination.pose.along && level_.targetBay.pose.along &&
            *level_.destination.pose.along > *level_.targetBay.pose.along)
            r_.fail("placements.destination.at", "the destination (" + num(*level_.destination.pose.along) +
                                                     " m) must come before the target bay (" +
                                                     num(*level_.targetBay.pose.along) + " m) along the road");
    }

    // A job resumed at a save point puts the trailer at fixed world offsets chosen by the heading;
    // only headings near the four world axes put it back on the road behind the truck.
    void checkResume(const LevelDocument::Feature& save) {
        // Asks the spawner itself where the trailer would go, so this check and the resumed job
        // use the same rule.
        const glm::vec3 trailer = PlayerSpawner::trailerPlacement(save.pose.position, save.pose.heading, kResumeLift);
        // Only the road near the trailer counts; the whole road is measured for the message.
        const float reach = level_.roadWidth / 2.0f + 2.0f;
        const float near = level_.road.offsetWithin(trailer, reach);
        // The distance past the road's edge, negative on the road. On an 8 m road, a trailer 5 m
        // from the centreline is 1 m off and fails, while one at 4.3 m is 0.3 m off and passes.
        // `reach` lies 2 m beyond the edge, more than the 0.5 m allowed, so a trailer not found
        // within it fails in any case.
        const float off = (near < reach ? near : level_.road.offsetFrom(trailer)) - level_.roadWidth / 2.0f;
        if (off > 0.5f)
            r_.fail(save.where, "a job resumed here (facing " + num(save.pose.heading) + " degrees) puts the trailer at (" +
                                    num(trailer.x) + ", " + num(trailer.z) + "), " + num(off) +
                                    " m off the road; save points work on a straight that runs along a world axis "
                                    "(heading about 0, 90, 180 or 270)");
        // On a map the road rises and falls: the trailer lands at the save point's height plus
        // its lift, so the road under it must be level with the save point.
        if (level_.map && save.pose.along) {
            // Positive when the road behind is higher than the save point. Up to half a metre
            // either way is accepted; without a map the road is flat and the question does not
            // arise.
            const float under = level_.road.pointAt(*save.pose.along - 25.0f).y - save.pose.position.y;
            if (std::abs(under) > 0.5f)
                r_.fail(save.where, "a job resumed here puts the trailer 25 m back, where the road is " + num(std::abs(under)) +
                                        " m " + (under > 0 ? "higher" : "lower") +
                                        " than the save point; save points need a level straight");
        }
    }

    // Reads the snowy stretches of the road. An empty list is valid and means no snow.
    void readSnow(const json& j) {
        r_.array(j, "snow");
        if (j.size() > static_cast<std::size_t>(LevelDocument::kMaxSnowRegions))
            r_.fail("snow", std::to_string(j.size()) + " regions: a level has at most " +
                                std::to_string(LevelDocument::kMaxSnowRegions));
        const float length = level_.road.length();
        for (std::size_t i = 0; i < j.size(); ++i) {
            LevelDocument::SnowRegion region;
            region.where = Reader::at("snow", i);
            const json& e = r_.object(j[i], region.where, {"from", "to"});
            region.from = r_.number(r_.need(e, region.where, "from"), region.where + ".from", 0.0f, length, " m");
            region.to = r_.number(r_.need(e, region.where, "to"), region.where + ".to", 0.0f, length, " m");
            // The boundaries are volumes across the road: a region needs room between its two.
            if (region.to < region.from + 20.0f)
                r_.fail(region.where, "the snow ends at " + num(region.to) + " m, less than 20 m after it starts (" +
                                          num(region.from) + " m)");
            // Comparing with the last region is enough because the list must be in road order.
            // After a region that ends at 300 m, the next may start at 320 m but not at 310 m, and
            // one that lies before it fails the same test.
            if (!level_.snow.empty() && region.from < level_.snow.back().to + 20.0f)
                r_.fail(region.where, "starts at " + num(region.from) + " m, less than 20 m after " + level_.snow.back().where +
                                          " ends (" + num(level_.snow.back().to) + " m): give regions in road order, apart");
            level_.snow.push_back(region);
        }
    }

    // Fills either of the two scenery lists. placeOne and readRow add to the one chosen here
    // through into_, so it must be set before them.
    void readScenery(const json& j, const std::string& key, std::vector<LevelDocument::Scenery>& into) {
        into_ = &into;
        r_.array(j, key);
        // Limits the entries as written. One entry can be a row of many items, which countScenery
        // limits separately.
        if (j.size() > static_cast<std::size_t>(LevelDocument::kMaxScenery))
            r_.fail(key, std::to_string(j.size()) + " entries: a level has at most " +
                                   std::to_string(LevelDocument::kMaxScenery) + " scenery items");
        // The index holds pointers into the level's feature lists, so it is made only now that
        // these are complete. Building it again for the second list gives the same result.
        indexFeatures();
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = Reader::at(key, i);
            const json& e = r_.object(j[i], where, {"kind", "at", "side", "turn", "position", "heading", "from", "to",
                                                    "every", "size", "color"});
            LevelDocument::Scenery item;
            item.where = where;
            item.kind = r_.string(r_.need(e, where, "kind"), where + ".kind");
            if (!sceneryKind(item.kind))
                r_.fail(where + ".kind", JsonText::quote(item.kind) + " is not one of " + sceneryKindNames());
            if (auto* c = r_.find(e, "color")) item.color = r_.color(*c, where + ".color");
            // A building needs three measures in metres, while the other kinds take one optional
            // number that is used for all three axes. clashOf reads size according to the same
            // split.
            if (item.kind == "building") {
                item.size = r_.vec3(r_.need(e, where, "size"), where + ".size");
                if (glm::any(glm::lessThan(item.size, glm::vec3(1.0f))))
                    r_.fail(where + ".size", "a building is at least 1 m each way");
                if (glm::any(glm::greaterThan(item.size, glm::vec3(LevelDocument::kMaxBuildingSize))))
                    r_.fail(where + ".size", "a building is at most " + num(LevelDocument::kMaxBuildingSize) + " m each way");
            } else if (auto* s = r_.find(e, "size")) {
                item.size = glm::vec3(r_.number(*s, where + ".size", 0.2f, 10.0f));
            }
            if (e.contains("every")) readRow(e, item);
            else placeOne(e, item);
        }
    }

    // Adds a single item and reports a clash as an error, where a row would leave the item out.
    void placeOne(const json& e, LevelDocument::Scenery& item) {
        json pose = json::object();
        for (const char* k : {"at", "side", "turn", "position", "heading"})
            if (e.contains(k)) pose[k] = e[k];
        for (const char* k : {"from", "to"})
            if (e.contains(k)) r_.fail(item.where + "." + k, "only a row (with \"every\") takes this");
        // Without a "side" the item would stand on the centreline, and the clash test below would
        // refuse it, so scenery placed along the road needs one.
        readPose(pose, item.where, Across::Centre, item.pose);
        if (std::string clash = clashOf(item); !clash.empty()) r_.fail(item.where, clash);
        countScenery(1, item.where);
        // Comes after the checks and replaces the height on a map, even one given in "position".
        standOnTheMap(item);
        into_->push_back(item);
    }

    // A row along the road: one item every `every` m from `from` to `to`, at each `side`. Items
    // that would stand on the road or on a feature are left out.
    void readRow(const json& e, const LevelDocument::Scenery& base) {
        // Each item made from the row keeps this path, so a later message about any of them points
        // to the one entry that made it.
        const std::string& where = base.where;
        for (const char* k : {"position", "heading", "at"})
            if (e.contains(k)) r_.fail(where + "." + k, "a row (with \"every\") runs along the road: use from, to, side");
        // The lower limit of 2 m also makes sure that the loop below moves forward and ends.
        const float every = r_.number(e["every"], where + ".every", 2.0f, 10000.0f, " m");
        const float from = e.contains("from") ? r_.number(e["from"], where + ".from", 0.0f, level_.road.length(), " m") : 0.0f;
        // `from` is the lowest value allowed here, so a row cannot run backwards. With both equal
        // it has one item on each side.
        const float to = e.contains("to") ? r_.number(e["to"], where + ".to", from, level_.road.length(), " m")
                                          : level_.road.length();
        std::vector<float> sides;
        const json& s = r_.need(e, where, "side");
        // One number or a list is accepted. Each is a distance to the right of the road, so [-12,
        // 12] plants both sides.
        if (s.is_array()) {
            if (s.size() > static_cast<std::size_t>(LevelDocument::kMaxScenery))
                r_.fail(where + ".side", std::to_string(s.size()) + " sides: more than a level's scenery");
            for (std::size_t i = 0; i < s.size(); ++i)
                sides.push_back(r_.number(s[i], Reader::at(where + ".side", i), -kMostSide, kMostSide, " m"));
        } else {
            sides.push_back(r_.number(s, where + ".side", -kMostSide, kMostSide, " m"));
        }
        if (sides.empty()) r_.fail(where + ".side", "give at least one side");
        const float turn = e.contains("turn") ? r_.number(e["turn"], where + ".turn", -360.0f, 360.0f) : 0.0f;
        // Counted before any is made: a row of a 2 m spacing along a long road is a lot of trees.
        const double perSide = std::floor((static_cast<double>(to) + 1e-3 - static_cast<double>(from)) / every) + 1.0;
        // For a row from 0 to 100 m every 25 m, floor(100.001 / 25) + 1 is 5 per side, so two
        // sides count as 10. The limit is thus tested before the list grows.
        countScenery(perSide * static_cast<double>(sides.size()), where);
        // The small allowance matches the one in the count. Adding `every` again and again in
        // float can end slightly above `to`, and without it the last item would sometimes be
        // missing.
        for (float d = from; d <= to + 1e-3f; d += every) {
            for (float side : sides) {
                // Starts from the entry's kind, size and colour; only the pose differs from item
                // to item.
                LevelDocument::Scenery item = base;
                item.pose.along = d;
                item.pose.side = side;
                item.pose.position = level_.road.pointAt(d) + LevelRoad::rightOf(level_.road.directionAt(d)) * side;
                item.pose.heading = wrapDegrees360(level_.road.headingAt(d) + turn);
                // A clash here is no mistake: a long row simply has gaps at gas stations, tolls
                // and other features.
                if (clashOf(item).empty()) {
                    standOnTheMap(item);
                    into_->push_back(item);
                }
            }
        }
    }

    // On a map the land beside the road rises and falls: a job's scenery stands on it (a house a
    // little into it, so that no corner floats on a slope).
    void standOnTheMap(LevelDocument::Scenery& item) const {
        // Without a map the height is left as the placement gave it.
        if (!level_.map) return;
        const glm::vec3& p = item.pose.position;
        item.pose.position.y = level_.map->heightAt(p.x, p.z) - (item.kind == "building" ? 0.5f : 0.0f);
    }

    // Counts `items` more scenery items (those a row leaves out for a clash too).
    void countScenery(double items, const std::string& where) {
        // A double holds the count of even an absurdly dense row without overflow, and the cap of
        // 1e15 in the message keeps the conversion to an integer defined. The total is kept from
        // one call to the next and is never reset.
        sceneryCount_ += items;
        if (sceneryCount_ > static_cast<double>(LevelDocument::kMaxScenery))
            r_.fail(where, "brings the scenery to " + std::to_string(static_cast<long long>(std::min(sceneryCount_, 1e15))) +
                               " items: a level has at most " + std::to_string(LevelDocument::kMaxScenery));
    }

    // Why `item` cannot stand where it is, or "".
    std::string clashOf(const LevelDocument::Scenery& item) const {
        // A radius around the item that is independent of its heading: half the diagonal of a
        // building's footprint, so 6 by 8 m gives 5 m, and 2.5 times the size for other kinds, so
        // size 2 gives 5 m as well.
        const float reach = item.kind == "building" ? glm::length(glm::vec2(item.size.x, item.size.z)) / 2.0f
                                                    : 2.5f * item.size.x;
        // Past `near` of the centreline it stands clear, so only the road near it is measured.
        const float near = reach + level_.roadWidth / 2.0f + 2.0f;
        // With a reach of 5 m and an 8 m road, an item 9.5 m from the centreline has 9.5 - 5 - 4 =
        // 0.5 m left and is refused; at 10 m it has 1 m and passes. An item farther off than
        // `near` has at least 2 m left.
        const float clear = level_.road.offsetWithin(item.pose.position, near) - reach - level_.roadWidth / 2.0f;
        if (clear < 1.0f)
            return "a " + item.kind + " here reaches within " + num(std::max(clear, 0.0f)) +
                   " m of the road's edge (keep 1 m clear)";
        // The first feature in features() order that is too near, looked for among the near ones.
        const glm::vec2 at(item.pose.position.x, item.pose.position.z);
        const float around = reach + kFeatureClearance;
        // The size of the list stands for "none found", since no valid index can reach it.
        std::size_t first = features_.size();
        // The cells that the search square touches. At x = 100 with a reach of 5 it spans 73 to
        // 127, which is column 1 alone; at x = 120 it spans 93 to 147, columns 1 and 2.
        const auto x0 = cellIndex(at.x - around), x1 = cellIndex(at.x + around);
        const auto z0 = cellIndex(at.y - around), z1 = cellIndex(at.y + around);
        for (std::int64_t ix = x0; ix <= x1; ++ix)
            for (std::int64_t iz = z0; iz <= z1; ++iz) {
                // Packs both cell numbers into one key, the column in the upper half.
                // indexFeatures must build its keys the same way or nothing is found.
                const auto it = featureCells_.find(ix * 0x100000000LL + iz);
                if (it == featureCells_.end()) continue;
                for (std::size_t n : it->second) {
                    const LevelDocument::Feature* f = features_[n];
                    const float d = glm::length(glm::vec2(at.x - f->pose.position.x, at.y - f->pose.position.z));
                    // Sharing a cell only makes a feature a candidate; the distance decides.
                    // Keeping the lowest index makes the message independent of the order in which
                    // cells are visited.
                    if (d - reach < kFeatureClearance) first = std::min(first, n);
                }
            }
        if (first < features_.size())
            return "a " + item.kind + " here stands within " + num(kFeatureClearance) + " m of " + features_[first]->where;
        return {};
    }

    // Rounds down and not towards zero: -10 m belongs to cell -1 and 10 m to cell 0. Plain
    // truncation would put both in cell 0 and make it twice as wide.
    static std::int64_t cellIndex(float v) { return static_cast<std::int64_t>(std::floor(v / kFeatureCell)); }

    // Every feature by the cell it stands in, once the placements are read.
    void indexFeatures() {
        // The map below stores positions in this list, so the two are always renewed together.
        features_ = features();
        featureCells_.clear();
        for (std::size_t n = 0; n < features_.size(); ++n) {
            const glm::vec3& p = features_[n]->pose.position;
            featureCells_[cellIndex(p.x) * 0x100000000LL + cellIndex(p.z)].push_back(n);
        }
    }

    // The features that scenery must keep away from, in the order in which a clash is reported. Ad
    // areas, missions, the destination and the parking area are not among them. The target bay is
    // left out in free roam, where it was never read and would block the ground around its default
    // position.
    std::vector<const LevelDocument::Feature*> features() const {
        std::vector<const LevelDocument::Feature*> out{&level_.spawn, &level_.trailerStand};
        if (!level_.openWorld) out.push_back(&level_.targetBay);
        if (level_.loadingBay) out.push_back(&*level_.loadingBay);
        for (const auto* list : {&level_.savePoints, &level_.tolls, &level_.gasStations, &level_.barriers, &level_.gates})
            for (const auto& f : *list) out.push_back(&f);
        return out;
    }

    // Counted from the road's centreline to the hill's foot.
    static constexpr float kHillClearance = 40.0f;
    // Counted from the edge of the item's reach to the feature's position, not between their
    // centres.
    static constexpr float kFeatureClearance = 22.0f;
    static constexpr float kFeatureCell = 64.0f;  // m, the side of a cell of the feature index
    static constexpr float kMostSide = 500.0f;     // m across the road, as for a placement
    static constexpr float kTrailerGap = 3.0f;
    static constexpr float kResumeLift = 1.75f;  // the spawner's TrailerSpawnY the levels keep

    LevelDocument& level_;
    Reader r_;
    // Null when the level is read without a content folder.
    const DocumentFiles* files_ = nullptr;
    std::vector<LevelDocument::Scenery>* into_ = nullptr;  // the list readScenery fills
    double sceneryCount_ = 0.0;
    std::vector<const LevelDocument::Feature*> features_;
    // Maps a packed cell key to indices in features_; cells without a feature have no entry.
    std::unordered_map<std::int64_t, std::vector<std::size_t>> featureCells_;
};

}  // namespace

// On an 8 m road with lanes of 4 m this gives 4 - 2 = 2 m to the right of the centreline. With one
// lane the truck drives in the middle, at 0.
float LevelDocument::driveSide() const {
    // The right-hand lane: the last one across the carriageway.
    return lanes >= 2 ? roadWidth / 2.0f - laneWidth() / 2.0f : 0.0f;
}

// For a level read on its own: one that names a world map is refused, because there is nothing to
// read the map with.
LevelDocument LevelDocument::read(const json& body, const std::string& file) {
    LevelDocument level;
    level.file = file;
    // A ContentError passes through unchanged, since it already names the file and field at fault,
    // and for a map that file is not the level's. Any other exception is given the level's file
    // name and no field.
    try {
        LevelReader(level, file, nullptr).read(body);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        throw ContentError(file, "", JsonText::plain(e));
    }
    return level;
}

// Also accepts a level on a world map. `files` is used only during this call; the map itself stays
// with the returned level.
LevelDocument LevelDocument::read(const json& body, const std::string& file, const DocumentFiles& files) {
    LevelDocument level;
    level.file = file;
    try {
        LevelReader(level, file, &files).read(body);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        // The JSON library's own exceptions, or no memory: one line like any other mistake.
        throw ContentError(file, "", JsonText::plain(e));
    }
    return level;
}

// Leaves the level unchanged. It expects one that came from read, whose road is built and whose
// placements are checked.
json LevelDocument::toScene() const { return LevelSceneWriter(*this).scene(); }

// Connects the document kind to the reader: each such document is read in full, with maps allowed,
// and only the resulting scene is handed back. A mistake in the level leaves the callback as a
// ContentError.
void registerLevelDocument(ComponentRegistry& registry) {
    registry.addDocumentKind(LevelDocument::kKind, [](const json& body, const std::string& file, const DocumentFiles& files) {
        return LevelDocument::read(body, file, files).toScene();
    });
}

}  // namespace bh
