/*
 * Turns the JSON text of a world map into a filled WorldMap, or throws a ContentError that says
 * where the text is wrong. WorldMap::read hands an empty map to a MapReader, whose parts write
 * into that one shared map in a fixed order: look, terrain, roads and railways first, since
 * together they give the corridors that the height grid is pressed to. Once the heights exist, the
 * roads are checked against them, and then places, scenery and junction furniture are set on the
 * ground through heightAt. Places come before scenery because plants and rocks keep away from
 * them. The code counts on fail() not returning: the lines after it use the value it has just
 * refused.
 */
#include "game/level/WorldMap.h"

#include <algorithm>
#include <cmath>

#include "game/level/DrylandScenery.h"
#include "game/level/EntryReader.h"
#include "game/world/BuildingModels.h"
#include "platform/core/Euler.h"
#include "platform/physics/HeightFieldCollider.h"

namespace bh {

using nlohmann::json;

namespace {

std::string num(float v) { return LevelRoad::number(v); }
constexpr float kPi = 3.14159265f;
// Bounds the height grid before anything is computed on it. At a spacing of 8 m an 11 km square
// makes 1376 × 1376 = 1,893,376 points and passes, a 12 km square 1501 × 1501 = 2,253,001 and is
// refused.
constexpr std::size_t kMaxGridPoints = 2000000;
constexpr int kMaxItems = 20000;

// Degrees in the ground plane, from +z towards +x; the height in `d` plays no part. (0, 0, 1)
// gives 0, (1, 0, 0) gives 90, and (-1, 0, 0) gives -90, which the wrap turns into 270. The
// arguments of atan2 stand as x, z for this reason.
float headingOf(const glm::vec3& d) { return wrapDegrees360(std::atan2(d.x, d.z) * 180.0f / kPi); }

// A small deterministic sequence for scattering scenery.
class Scatter {
public:
    // The multiplier is odd, so with 32-bit wrap-around two different seeds never start from the
    // same state, and neighbouring seeds start far apart.
    explicit Scatter(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float next() {  // 0..1
        // An xorshift step: each shift works on the result of the one before, so the three lines
        // can't change places without changing the scenery of existing maps.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits over 2^24: a float holds such a number exactly, and the largest is
        // 16777215 / 16777216, just under 1. The callers that turn a draw into an array index rely
        // on it never reaching 1.
        return static_cast<float>(state_ & 0xFFFFFFu) / 16777216.0f;
    }
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

// Fills one WorldMap and is then thrown away. It keeps only a reference to the map, so the map
// must outlive it, and its methods pass results to each other through that map rather than by
// return values.
class MapReader {
public:
    MapReader(WorldMap& map, const std::string& file) : map_(map), r_(file, "a world map") {}

    void read(const json& body) {
        r_.object(body, "", {"name", "look", "terrain", "roads", "nodes", "network", "places", "scenery", "railways"});
        map_.name = r_.string(r_.need(body, "", "name"), "name");
        if (auto* j = r_.find(body, "look")) readLook(*j);
        readTerrain(r_.need(body, "", "terrain"));
        // Gets the whole body, not one entry, because "roads", "nodes" and "network" are keys at
        // the top level of the map.
        readNetwork(body);
        if (auto* j = r_.find(body, "railways")) readRailways(*j);
        // Needs the terrain's values and the complete network and railways: a corridor added later
        // would leave the ground beneath it unlevelled. All code that calls heightAt must come
        // after this line.
        map_.heights = map_.terrain.heights(map_.corridors());
        checkSurfaces();
        if (auto* j = r_.find(body, "places")) readPlaces(*j);
        if (auto* j = r_.find(body, "scenery")) readScenery(*j);
        // Comes last but counts against the same item limit as the scenery, and it runs whether or
        // not the map has a "scenery" entry.
        junctionFurniture();
    }

private:
    void readLook(const json& j) {
        r_.object(j, "look", {"ground", "steep", "shore", "water", "asphalt", "paint", "skyTop", "skyHorizon", "fogStart",
                              "fogEnd", "pines", "firs", "birches", "snow", "snowLine", "high", "highAbove"});
        WorldMap::Look& l = map_.look;
        // Pairs each key with the colour it sets, so one loop reads them all; a key that is absent
        // leaves the look's default in place.
        for (auto [key, slot] : {std::pair{"ground", &l.ground}, {"steep", &l.steep}, {"shore", &l.shore}, {"water", &l.water},
                                 {"asphalt", &l.asphalt}, {"paint", &l.paint}, {"skyTop", &l.skyTop}, {"skyHorizon", &l.skyHorizon},
                                 {"snow", &l.snow}})
            if (auto* c = r_.find(j, key)) *slot = r_.color(*c, std::string("look.") + key);
        if (auto* v = r_.find(j, "fogStart")) l.fogStart = r_.number(*v, "look.fogStart", 0.0f, 10000.0f, " m");
        // The lower bound uses the fogStart in force after the line above, so the two must be read
        // in this order. With a fogStart of 300 the end must be 301 m or more.
        if (auto* v = r_.find(j, "fogEnd")) l.fogEnd = r_.number(*v, "look.fogEnd", l.fogStart + 1.0f, 20000.0f, " m");
        if (auto* v = r_.find(j, "pines")) l.pines = r_.number(*v, "look.pines", 0.0f, 1.0f);
        // Each share may take only what the ones before it have left, which keeps the sum at 1 or
        // below: with pines 0.5 and firs 0.3, birches can be 0.2 at most. woodsTree adds the
        // shares up and gives the remainder to the plain tree.
        if (auto* v = r_.find(j, "firs")) l.firs = r_.number(*v, "look.firs", 0.0f, 1.0f - l.pines);
        if (auto* v = r_.find(j, "birches")) l.birches = r_.number(*v, "look.birches", 0.0f, 1.0f - l.pines - l.firs);
        if (auto* v = r_.find(j, "snowLine")) l.snowLine = r_.number(*v, "look.snowLine", -1000.0f, 1000.0f, " m");
        // The height goes with the colour: once "high" is given, "highAbove" must be given too,
        // and it is read only then.
        if (auto* c = r_.find(j, "high")) {
            l.high = r_.color(*c, "look.high");
            l.highAbove = r_.number(r_.need(j, "look", "highAbove"), "look.highAbove", -1000.0f, 1000.0f, " m");
        }
    }

    void readTerrain(const json& j) {
        r_.object(j, "terrain", {"area", "spacing", "seed", "relief", "wavelength", "water", "hills", "mesas", "shoulder", "blend"});
        TerrainShape& t = map_.terrain;
        const json& area = r_.need(j, "terrain", "area");
        if (!area.is_array() || area.size() != 4) r_.fail("terrain.area", "expected 4 numbers: x0, z0, x1, z1");
        glm::vec4 a;
        for (int i = 0; i < 4; ++i) a[i] = r_.coordinate(area[static_cast<std::size_t>(i)], "terrain.area");
        // The four numbers sit in a vec4 as x0, z0, x1, z1, so here a.z is x1 and a.w is z1, not a
        // z and a w coordinate. The test also rules out swapped corners, so the column and row
        // counts below come out positive.
        if (a.z <= a.x + 100.0f || a.w <= a.y + 100.0f) r_.fail("terrain.area", "x1 and z1 must lie 100 m or more past x0 and z0");
        if (auto* v = r_.find(j, "spacing")) t.spacing = r_.number(*v, "terrain.spacing", 2.0f, 50.0f, " m");
        t.corner = {a.x, a.y};
        // Counts grid points, one more than cells, and rounds up so that the grid reaches the far
        // edge or passes it. 1000 m at a spacing of 30 m is 33.3, so 34 cells and 35 points that
        // cover 1020 m. The spacing must have been read by now.
        t.columns = static_cast<int>(std::ceil((a.z - a.x) / t.spacing)) + 1;
        t.rows = static_cast<int>(std::ceil((a.w - a.y) / t.spacing)) + 1;
        // Widened before multiplying: the product of two large ints could overflow and slip under
        // the limit.
        if (static_cast<std::size_t>(t.columns) * static_cast<std::size_t>(t.rows) > kMaxGridPoints)
            r_.fail("terrain.spacing", "the area at this spacing makes " + std::to_string(t.columns) + " × " +
                                           std::to_string(t.rows) + " points: at most " + std::to_string(kMaxGridPoints));
        if (auto* v = r_.find(j, "seed")) t.seed = static_cast<std::uint32_t>(r_.integer(*v, "terrain.seed", 0, 1 << 30));
        if (auto* v = r_.find(j, "relief")) t.relief = r_.number(*v, "terrain.relief", 0.0f, 200.0f, " m");
        if (auto* v = r_.find(j, "wavelength")) t.wavelength = r_.number(*v, "terrain.wavelength", 50.0f, 10000.0f, " m");
        if (auto* v = r_.find(j, "shoulder")) t.shoulder = r_.number(*v, "terrain.shoulder", 0.0f, 50.0f, " m");
        if (auto* v = r_.find(j, "blend")) t.blend = r_.number(*v, "terrain.blend", 5.0f, 500.0f, " m");
        // The level is kept with the map, not with the terrain's values, and stays unset when the
        // key is absent. The later tests ask first whether there is a level at all, so 0 is a real
        // water level and not "no water".
        if (auto* v = r_.find(j, "water")) map_.waterLevel = r_.number(*v, "terrain.water", -1000.0f, 1000.0f, " m");
        if (auto* hills = r_.find(j, "hills")) {
            r_.array(*hills, "terrain.hills");
            for (std::size_t i = 0; i < hills->size(); ++i) {
                const std::string where = EntryReader::at("terrain.hills", i);
                const json& h = r_.object((*hills)[i], where, {"position", "radius", "height"});
                TerrainShape::Hill hill;
                hill.position = r_.vec2(r_.need(h, where, "position"), where + ".position");
                hill.radius = r_.number(r_.need(h, where, "radius"), where + ".radius", 10.0f, 5000.0f, " m");
                // A negative height is allowed and makes a hollow; a mesa, below, must rise by 1 m
                // or more.
                hill.height = r_.number(r_.need(h, where, "height"), where + ".height", -500.0f, 500.0f, " m");
                t.hills.push_back(hill);
            }
        }
        if (auto* mesas = r_.find(j, "mesas")) {
            r_.array(*mesas, "terrain.mesas");
            for (std::size_t i = 0; i < mesas->size(); ++i) {
                const std::string where = EntryReader::at("terrain.mesas", i);
                const json& o = r_.object((*mesas)[i], where, {"position", "radius", "height", "top"});
                TerrainShape::Mesa mesa;
                mesa.position = r_.vec2(r_.need(o, where, "position"), where + ".position");
                mesa.radius = r_.number(r_.need(o, where, "radius"), where + ".radius", 10.0f, 5000.0f, " m");
                mesa.height = r_.number(r_.need(o, where, "height"), where + ".height", 1.0f, 500.0f, " m");
                // The flat share stops at 0.95 so that some of the radius is left for the flank: a
                // mesa of radius 200 m can be flat for 190 m and has 10 m to come down in.
                if (auto* v = r_.find(o, "top")) mesa.top = r_.number(*v, where + ".top", 0.0f, 0.95f);
                t.mesas.push_back(mesa);
            }
        }
    }

    // Reads the nodes before the roads, which name them, and gives each road the same width and
    // lane count from "roads". The checks wait until the last road is in, because junctions and
    // crossings concern several roads at once.
    void readNetwork(const json& body) {
        RoadNetwork& n = map_.network;
        float width = 10.0f;
        int lanes = 2;
        if (auto* j = r_.find(body, "roads")) {
            r_.object(*j, "roads", {"width", "lanes", "radius"});
            if (auto* v = r_.find(*j, "width")) width = r_.number(*v, "roads.width", 6.0f, 12.0f, " m");
            if (auto* v = r_.find(*j, "lanes")) lanes = r_.integer(*v, "roads.lanes", 1, 4);
            if (auto* v = r_.find(*j, "radius")) n.radius = r_.number(*v, "roads.radius", 30.0f, 10000.0f, " m");
        }
        const json& nodes = r_.array(r_.need(body, "", "nodes"), "nodes");
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const std::string where = EntryReader::at("nodes", i);
            const json& o = r_.object(nodes[i], where, {"name", "position", "lights"});
            RoadNetwork::Node node;
            node.name = r_.string(r_.need(o, where, "name"), where + ".name");
            // Roads find their nodes by name, so a name must be unique. The node is added only
            // after this test, or it would find itself.
            if (n.findNode(node.name) >= 0) r_.fail(where + ".name", JsonText::quote(node.name) + " names another node too");
            node.position = r_.vec3(r_.need(o, where, "position"), where + ".position");
            if (auto* v = r_.find(o, "lights")) node.lights = r_.boolean(*v, where + ".lights");
            n.nodes.push_back(node);
        }
        const json& roads = r_.array(r_.need(body, "", "network"), "network");
        for (std::size_t i = 0; i < roads.size(); ++i) {
            const std::string where = EntryReader::at("network", i);
            const json& o = r_.object(roads[i], where, {"name", "from", "to", "via"});
            RoadNetwork::Road road;
            road.name = r_.string(r_.need(o, where, "name"), where + ".name");
            if (n.findRoad(road.name) >= 0) r_.fail(where + ".name", JsonText::quote(road.name) + " names another road too");
            road.width = width;
            road.lanes = lanes;
            for (auto [key, slot] : {std::pair{"from", &road.from}, {"to", &road.to}}) {
                const std::string nodeName = r_.string(r_.need(o, where, key), where + "." + key);
                *slot = n.findNode(nodeName);
                if (*slot < 0) r_.fail(where + "." + key, "no node " + JsonText::quote(nodeName) + " on the map: a road runs from node to node");
            }
            // The corners run from node to node with the via points between, so there are two or
            // more, and the ends lie exactly on their nodes. checkJunctions relies on the first
            // and last corner being the nodes.
            road.corners.push_back(n.nodes[static_cast<std::size_t>(road.from)].position);
            if (auto* via = r_.find(o, "via")) {
                r_.array(*via, where + ".via");
                for (std::size_t k = 0; k < via->size(); ++k)
                    road.corners.push_back(r_.vec3((*via)[k], EntryReader::at(where + ".via", k)));
            }
            road.corners.push_back(n.nodes[static_cast<std::size_t>(road.to)].position);
            if (std::string e = road.line.build(road.corners, n.radius); !e.empty()) {
                // "point 2: ..." names a corner: point 0 is the first node, then via[0]...
                std::string at = where;
                // With five corners, "point 2: too tight" has its colon at 7, so the number is the
                // one character from 6, p is 2, and the message is pinned to via[1]. Points 0 and
                // 4 would be "from" and "to". A message of another form stays with the road as a
                // whole.
                if (e.starts_with("point ")) {
                    const std::size_t colon = e.find(':');
                    const int p = std::stoi(e.substr(6, colon - 6));
                    at = p == 0 ? where + ".from" : p + 1 == static_cast<int>(road.corners.size()) ? where + ".to"
                                                                                                 : EntryReader::at(where + ".via", static_cast<std::size_t>(p - 1));
                    // Drops the "point 2: " prefix, colon and space included, since the place now
                    // says it.
                    e = e.substr(colon + 2);
                }
                r_.fail(at, e);
            }
            n.roads.push_back(std::move(road));
        }
        for (std::size_t i = 0; i < n.roads.size(); ++i) checkGrades(i);
        checkJunctions();
        checkCrossings();
    }

    // A railway is a straight level bed along z at one x, from `from` north to `to`. It has to be
    // read before the heights are made, because its bed levels the ground as a road does.
    void readRailways(const json& j) {
        r_.array(j, "railways");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = EntryReader::at("railways", i);
            const json& o = r_.object(j[i], where, {"x", "from", "to", "height"});
            WorldMap::Railway rail;
            rail.where = where;
            rail.x = r_.coordinate(r_.need(o, where, "x"), where + ".x");
            rail.from = r_.coordinate(r_.need(o, where, "from"), where + ".from");
            rail.to = r_.coordinate(r_.need(o, where, "to"), where + ".to");
            if (rail.to < rail.from + 200.0f) r_.fail(where + ".to", "a railway runs 200 m or more north of where it starts");
            if (auto* v = r_.find(o, "height")) rail.height = r_.number(*v, where + ".height", -1000.0f, 1000.0f, " m");
            // Testing the two ends is enough: the track between them is straight and the grid is a
            // rectangle.
            if (!map_.terrain.covers(rail.x, rail.from) || !map_.terrain.covers(rail.x, rail.to))
                r_.fail(where, "it leaves the terrain's area");
            map_.railways.push_back(rail);
        }
    }

    std::string roadWhere(std::size_t i) const {
        return EntryReader::at("network", i) + " \"" + map_.network.roads[i].name + "\"";
    }

    // Measures the mean grade of each 5 m step along the line: a rise of 0.4 m over a step is
    // 0.08, or 8 %. The millimetre in the loop's condition keeps rounding from losing the last
    // step of a road whose length is a multiple of 5, and the 0.0005 lets a road built exactly at
    // the limit pass.
    void checkGrades(std::size_t i) {
        const LevelRoad& line = map_.network.roads[i].line;
        const float step = 5.0f;
        for (float d = 0.0f; d + step <= line.length() + 1e-3f; d += step) {
            const float rise = line.pointAt(d + step).y - line.pointAt(d).y;
            const float grade = std::abs(rise) / step;
            if (grade > WorldMap::kMaxGrade + 0.0005f)
                r_.fail(roadWhere(i), "a grade of " + num(grade * 100.0f) + " % at " + num(d) + " m (roads climb at most " +
                                          num(WorldMap::kMaxGrade * 100.0f) + " %)");
        }
    }

    // Three rules for nodes: one or more roads must end there, a junction of three or more arms
    // must lie level as far as just past its stop lines, and each arm's first leg must have room
    // for the turns at the node and for its own next curve.
    void checkJunctions() {
        const RoadNetwork& n = map_.network;
        for (std::size_t k = 0; k < n.nodes.size(); ++k) {
            const std::vector<RoadNetwork::Arm> arms = n.armsAt(static_cast<int>(k));
            if (arms.empty())
                r_.fail(EntryReader::at("nodes", k) + " \"" + n.nodes[k].name + "\"", "no road starts or ends here");
            for (const RoadNetwork::Arm& a : arms) {
                const RoadNetwork::Road& road = n.roads[static_cast<std::size_t>(a.road)];
                // The leg from the node to the road's next corner holds the turn and that corner's curve.
                std::vector<glm::vec3> c = road.corners;
                // Puts the node first, whichever way the road was written, so that c[0] is the
                // node, c[1] the next corner and c[2] the one after for both kinds of arm.
                if (!a.outbound) std::reverse(c.begin(), c.end());
                const float leg = glm::length(glm::vec2(c[1].x - c[0].x, c[1].z - c[0].z));
                float corner = 0.0f;
                if (c.size() > 2) {
                    const glm::vec3 d0 = glm::normalize(glm::vec3(c[1].x - c[0].x, 0, c[1].z - c[0].z));
                    const glm::vec3 d1 = glm::normalize(glm::vec3(c[2].x - c[1].x, 0, c[2].z - c[1].z));
                    // How much of the leg the curve at the next corner uses up: radius times the
                    // tangent of half the angle turned. At a radius of 100 m a bend of 60° takes
                    // 57.7 m, one of 90° takes 100 m. The clamp matters because rounding can take
                    // the dot product of two unit vectors past 1, where acos gives no number.
                    corner = n.radius * std::tan(std::acos(std::clamp(glm::dot(d0, d1), -1.0f, 1.0f)) / 2.0f);
                }
                // The turns across a junction are drawn and driven at the node's height.
                if (arms.size() >= 3) {
                    const float reach = a.stopDistance + 2.0f;
                    // The height is read off the straight leg, no further than its next corner. If
                    // a leg of 100 m climbs 1 m and the reach is 20 m, the rise there is 0.2 m,
                    // well over the 5 cm allowed.
                    const glm::vec3 far = c[0] + (c[1] - c[0]) * std::min(1.0f, reach / leg);
                    const float rise = far.y - c[0].y;
                    if (std::abs(rise) > 0.05f)
                        r_.fail(roadWhere(static_cast<std::size_t>(a.road)),
                                "it " + std::string(rise > 0 ? "climbs " : "falls ") + num(std::abs(rise)) + " m within " +
                                    num(reach) + " m of junction \"" + n.nodes[k].name +
                                    "\" (a junction stands on level ground)");
                }
                for (const RoadNetwork::Arm& b : arms) {
                    // Compares addresses, not road numbers: both loops walk the same vector, so
                    // this skips only the arm itself, and two arms of one road that begins and
                    // ends here are still checked against each other.
                    if (&a == &b) continue;
                    // The turn starts at the node's end of the leg and the curve at the other, so
                    // their lengths add up and may not overlap: 40 m of turn and 57.7 m of curve
                    // do not fit on a leg of 80 m.
                    const float need = n.turnReach(a, b) + corner;
                    if (need > leg + 1e-3f)
                        r_.fail(roadWhere(static_cast<std::size_t>(a.road)),
                                "its leg at node \"" + n.nodes[k].name + "\" is " + num(leg) + " m, the turn to \"" +
                                    n.roads[static_cast<std::size_t>(b.road)].name + "\" there needs " + num(need) + " m");
                }
            }
        }
    }

    // Two roads may only touch at a node they share.
    void checkCrossings() {
        // Takes each pair of roads once, walks the first in steps of 4 m and asks how far each
        // sample is from the second's centreline. A road is not compared with itself.
        const RoadNetwork& n = map_.network;
        for (std::size_t i = 0; i < n.roads.size(); ++i) {
            const RoadNetwork::Road& a = n.roads[i];
            for (std::size_t j = i + 1; j < n.roads.size(); ++j) {
                const RoadNetwork::Road& b = n.roads[j];
                // Half of each road plus a metre between them: two roads 10 m wide must keep their
                // centrelines 11 m apart. offsetWithin is given the same number as its limit, so a
                // result below it means too close.
                const float reach = (a.width + b.width) / 2.0f + 1.0f;
                for (const glm::vec3& p : a.line.sample(4.0f)) {
                    if (b.line.offsetWithin(p, reach) >= reach) continue;
                    // Near a node both roads use, they meet as they should.
                    bool atShared = false;
                    // Tries both ends, as two roads may share both of their nodes. Being close is
                    // excused only near the shared node, not along the whole road.
                    for (const int node : {a.from, a.to})
                        if (node == b.from || node == b.to) {
                            const glm::vec3 q = n.nodes[static_cast<std::size_t>(node)].position;
                            // The widest turn between any two arms of the node, so that one circle
                            // covers the whole junction. With a turn of 15 m and a reach of 11 m,
                            // samples up to 28 m from the node are let through.
                            float turn = 0.0f;
                            for (const auto& x : n.armsAt(node))
                                for (const auto& y : n.armsAt(node)) turn = std::max(turn, n.turnReach(x, y));
                            atShared = atShared || glm::length(glm::vec2(p.x - q.x, p.z - q.z)) < turn + reach + 2.0f;
                        }
                    if (atShared) continue;
                    r_.fail(roadWhere(i), "meets " + roadWhere(j) + " at (" + num(p.x) + ", " + num(p.z) +
                                              ") without a junction (end both at a node there)");
                }
            }
        }
    }

    // The terrain under every road's surface is the road: a few centimetres at most.
    void checkSurfaces() {
        // Compares the finished heights with each road at three points across it, every 4 m. The
        // corridors already pressed the ground to the roads, so a difference here mostly comes
        // from another corridor close by or from a grid too coarse to follow the road.
        const RoadNetwork& n = map_.network;
        for (std::size_t i = 0; i < n.roads.size(); ++i) {
            const RoadNetwork::Road& road = n.roads[i];
            // Half a metre in from the edge, so 4.5 m to either side on a road 10 m wide: the
            // ground at the very edge may already be leaving the road.
            const float across = road.width / 2.0f - 0.5f;
            for (float d = 0.0f; d <= road.line.length(); d += 4.0f) {
                const glm::vec3 c = road.line.pointAt(d);
                const glm::vec3 right = LevelRoad::rightOf(road.line.directionAt(d));
                // Has to come before heightAt, so that a road that leaves the grid is reported as
                // such and not as a wrong height.
                if (!map_.terrain.covers(c.x, c.z))
                    r_.fail(roadWhere(i), "at " + num(d) + " m it leaves the terrain's area");
                if (map_.waterLevel && c.y < *map_.waterLevel + 0.5f)
                    r_.fail(roadWhere(i), "at " + num(d) + " m it runs under the water level (" + num(*map_.waterLevel) + " m)");
                for (const float s : {-across, 0.0f, across}) {
                    const glm::vec3 p = c + right * s;
                    // Both sides are compared with the centreline's height, as the road is level
                    // across. A positive value means that the ground stands above the road.
                    const float off = map_.heightAt(p.x, p.z) - c.y;
                    if (std::abs(off) > WorldMap::kSurfaceTolerance)
                        r_.fail(roadWhere(i), "its surface at " + num(d) + " m is " + num(std::abs(off) * 100.0f) + " cm " +
                                                  (off > 0 ? "below" : "above") +
                                                  " the terrain (another road presses the ground to its own height there)");
                }
            }
        }
    }

    // A place is given by a road, a distance along it and a distance to its side; a positive side
    // is to the right of the road's own direction. Position, height and heading follow from these,
    // so moving a road moves its places too.
    void readPlaces(const json& j) {
        r_.array(j, "places");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = EntryReader::at("places", i);
            const json& o = r_.object(j[i], where, {"name", "kind", "road", "at", "side"});
            WorldMap::Place p;
            p.where = where;
            p.name = r_.string(r_.need(o, where, "name"), where + ".name");
            p.kind = r_.string(r_.need(o, where, "kind"), where + ".kind");
            static const char* const kinds[] = {"depot", "warehouse", "port", "factory", "gas", "toll", "windfarm", "mine", "quarry"};
            if (std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return p.kind == k; }))
                r_.fail(where + ".kind", JsonText::quote(p.kind) +
                                             " is not one of depot, warehouse, port, factory, gas, toll, windfarm, mine, quarry");
            const std::string roadName = r_.string(r_.need(o, where, "road"), where + ".road");
            p.road = map_.network.findRoad(roadName);
            if (p.road < 0) r_.fail(where + ".road", "no road " + JsonText::quote(roadName) + " on the map");
            const LevelRoad& line = map_.network.roads[static_cast<std::size_t>(p.road)].line;
            // The upper bound is that road's own length, so the road must be looked up first.
            p.at = r_.number(r_.need(o, where, "at"), where + ".at", 0.0f, line.length(), " m");
            p.side = 30.0f;
            if (auto* v = r_.find(o, "side")) p.side = r_.number(*v, where + ".side", -200.0f, 200.0f, " m");
            const glm::vec3 right = LevelRoad::rightOf(line.directionAt(p.at));
            p.position = line.pointAt(p.at) + right * p.side;
            p.position.y = map_.heightAt(p.position.x, p.position.z);
            // Turns the place to face its road: from the right side it looks left, from the left
            // side right.
            p.heading = headingOf(p.side > 0 ? -right : right);
            // Stored before the windfarm test below, so a wind farm keeps trees and bushes away
            // like the other kinds, though it gets no sign.
            map_.places.push_back(p);
            if (p.kind == "windfarm") continue;  // nothing to drive to: no sign
            // Its sign by the road on its side, its face to the traffic driving the road's way.
            const glm::vec3 sign = line.pointAt(p.at) + right * (p.side > 0 ? 1.0f : -1.0f) *
                                                            (map_.network.roads[static_cast<std::size_t>(p.road)].width / 2.0f + 2.0f);
            WorldMap::Item item{"sign", {sign.x, map_.heightAt(sign.x, sign.z), sign.z}, line.headingAt(p.at), glm::vec3(1.0f), {}, {}, {}, {}};
            item.lines = {p.name};
            // The sign faces traffic going the road's way, for which a positive side lies to the
            // right: 90 points right, -90 left.
            item.arrows = {p.side > 0 ? 90.0f : -90.0f};
            addItem(std::move(item));
        }
    }

    // Each entry's kind decides which other keys are read. Round areas are scattered here; towns,
    // fences and verges, which follow roads, have methods of their own.
    void readScenery(const json& j) {
        r_.array(j, "scenery");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = EntryReader::at("scenery", i);
            const json& o = r_.object(j[i], where, {"kind", "center", "radius", "every", "area", "color", "road", "from", "to",
                                                    "side", "seed", "colors"});
            const std::string kind = r_.string(r_.need(o, where, "kind"), where + ".kind");
            // Without a seed the entry's place in the list supplies one, 13 for the first, 990 for
            // the second, so equal entries still look different. Moving such an entry within the
            // list changes its pattern.
            Scatter rnd(o.contains("seed") ? static_cast<std::uint32_t>(r_.integer(o["seed"], where + ".seed", 0, 1 << 30))
                                           : static_cast<std::uint32_t>(i * 977 + 13));
            if (kind == "woods" || kind == "rocks") {
                const glm::vec2 c = r_.vec2(r_.need(o, where, "center"), where + ".center");
                const float radius = r_.number(r_.need(o, where, "radius"), where + ".radius", 5.0f, 3000.0f, " m");
                const float every = r_.number(r_.need(o, where, "every"), where + ".every", kind == "woods" ? 6.0f : 10.0f, 1000.0f, " m");
                // One candidate per square of `every` metres, shifted by up to 0.4 of that to hide
                // the grid. At 10 m the shift is at most 4 m, so neighbours in a row keep 2 m or
                // more between them. Dropping those outside the circle leaves about 314 of the 441
                // candidates for a radius of 100 m.
                for (float x = c.x - radius; x <= c.x + radius; x += every)
                    for (float z = c.y - radius; z <= c.y + radius; z += every) {
                        const glm::vec2 p(x + rnd.between(-0.4f, 0.4f) * every, z + rnd.between(-0.4f, 0.4f) * every);
                        const float size = rnd.between(0.8f, 1.3f);
                        if (glm::length(p - c) > radius) continue;
                        const std::string what = kind == "rocks" ? "rock" : woodsTree(rnd.next());
                        placeNatural(what, p, rnd.between(0.0f, 360.0f), size, where);
                    }
            } else if (kind == "scrub" || kind == "pillars") {
                // The dry lands' plants, or their rock pillars, scattered over a round area.
                const glm::vec2 c = r_.vec2(r_.need(o, where, "center"), where + ".center");
                const float radius = r_.number(r_.need(o, where, "radius"), where + ".radius", 5.0f, 3000.0f, " m");
                const float every = r_.number(r_.need(o, where, "every"), where + ".every", kind == "scrub" ? 6.0f : 15.0f, 1000.0f, " m");
                for (float x = c.x - radius; x <= c.x + radius; x += every)
                    for (float z = c.y - radius; z <= c.y + radius; z += every) {
                        // A wider shift than for woods, up to 0.45 of the distance either way, so
                        // neighbours in a row may come as close as a tenth of `every`.
                        const glm::vec2 p(x + rnd.between(-0.45f, 0.45f) * every, z + rnd.between(-0.45f, 0.45f) * every);
                        const float size = rnd.between(0.75f, 1.35f);
                        if (glm::length(p - c) > radius) continue;
                        const std::string what = kind == "pillars" ? "pillar" : drylandScrubPick(rnd.next());
                        placeNatural(what, p, rnd.between(0.0f, 360.0f), size, where);
                    }
                if (kind == "woods") undergrowth(c, radius, every, static_cast<std::uint32_t>(i), where);
            } else if (kind == "field") {
                const json& a = r_.need(o, where, "area");
                if (!a.is_array() || a.size() != 4) r_.fail(where + ".area", "expected 4 numbers: x0, z0, x1, z1");
                WorldMap::Field f;
                for (int k = 0; k < 4; ++k) f.area[k] = r_.coordinate(a[static_cast<std::size_t>(k)], where + ".area");
                if (auto* col = r_.find(o, "color")) f.color = r_.color(*col, where + ".color");
                // A field joins the map's list of fields and not its items, so it doesn't count
                // against the item limit.
                map_.fields.push_back(f);
            } else if (kind == "verge") {
                // Names no road, because a verge entry plants along all the roads of the map.
                verge(r_.number(r_.need(o, where, "every"), where + ".every", 10.0f, 1000.0f, " m"), rnd, where);
            } else if (kind == "town" || kind == "fence") {
                const std::string roadName = r_.string(r_.need(o, where, "road"), where + ".road");
                const int ri = map_.network.findRoad(roadName);
                if (ri < 0) r_.fail(where + ".road", "no road " + JsonText::quote(roadName) + " on the map");
                const RoadNetwork::Road& road = map_.network.roads[static_cast<std::size_t>(ri)];
                const float from = o.contains("from") ? r_.number(o["from"], where + ".from", 0.0f, road.line.length(), " m") : 0.0f;
                // `to` can't lie before `from`, so the stretch is never reversed. Left out, the
                // two cover the whole road.
                const float to = o.contains("to") ? r_.number(o["to"], where + ".to", from, road.line.length(), " m") : road.line.length();
                std::vector<json> colors;
                if (auto* list = r_.find(o, "colors")) {
                    r_.array(*list, where + ".colors");
                    for (std::size_t k = 0; k < list->size(); ++k) colors.push_back(r_.color((*list)[k], EntryReader::at(where + ".colors", k)));
                }
                if (kind == "town") town(road, from, to, o.contains("every") ? r_.number(o["every"], where + ".every", 8.0f, 500.0f, " m") : 24.0f, rnd, where, colors);
                else fence(road, from, to, r_.number(r_.need(o, where, "side"), where + ".side", -200.0f, 200.0f, " m"), where);
            } else {
                r_.fail(where + ".kind", JsonText::quote(kind) + " is not one of woods, rocks, scrub, pillars, field, town, fence, verge");
            }
        }
    }

    // Which tree a wood grows at a draw of 0..1, by the look's shares.
    std::string woodsTree(float draw) const {
        // Compares the draw with running sums: with pines 0.5, firs 0.3 and birches 0.1, a draw of
        // 0.6 is a fir, 0.85 a birch and 0.95 the plain tree.
        const WorldMap::Look& l = map_.look;
        if (draw < l.pines) return "pine";
        if (draw < l.pines + l.firs) return "fir";
        if (draw < l.pines + l.firs + l.birches) return "birch";
        return "tree";
    }

    // A tree or a rock where the land allows it: off the roads, above the water, not on a cliff.
    void placeNatural(const std::string& what, const glm::vec2& p, float heading, float size, const std::string& where) {
        // A spot that fails a test is dropped quietly, with no error, so a wood may be laid
        // straight across a road or a shore. This test comes first because the height is only
        // meaningful on the grid.
        if (!map_.terrain.covers(p.x, p.y)) return;
        const float y = map_.heightAt(p.x, p.y);
        if (map_.waterLevel && y < *map_.waterLevel + 0.3f) return;
        // roadClearance never returns more than the reach it is given, so 12 comes back when no
        // road is near. Raising only the second 12 would refuse every spot.
        if (map_.roadClearance({p.x, y, p.y}, 12.0f) < 12.0f) return;
        for (const WorldMap::Place& place : map_.places)
            if (glm::length(glm::vec2(place.position.x - p.x, place.position.z - p.y)) < 40.0f) return;
        addItem({what, {p.x, y, p.y}, heading, glm::vec3(size), {}, {}, {}, {}}, where);
    }

    // Houses of a few kinds along both sides of a street, facing it, set back past the verge,
    // a shop halfway along, picket fences between the lots and street lamps on the verges.
    // `colors`, when given, are the town's own walls.
    void town(const RoadNetwork::Road& road, float from, float to, float every, Scatter& rnd, const std::string& where,
              const std::vector<json>& colors) {
        static const char* const walls[] = {"#c9b79c", "#9c4a3a", "#d8d2c4", "#b79c7c", "#a8a49a", "#c4a484"};
        // From 0 to 240 m with lots of 24 m the lots number 0 to 10 and the shop takes lot 5, at
        // 120 m, on the right side only.
        const int shopLot = static_cast<int>((to - from) / every / 2.0f);
        int lot = 0;
        for (float d = from; d <= to; d += every, ++lot) {
            const glm::vec3 dir = road.line.directionAt(d);
            for (const float side : {-1.0f, 1.0f}) {
                // 3.99 keeps the index within 0 to 3, so kTownHouses must hold four entries or
                // more. On the shop's lot no draw is made here.
                const TownBuilding& kind = side > 0 && lot == shopLot
                                               ? kTownShop
                                               : kTownHouses[static_cast<std::size_t>(rnd.next() * 3.99f)];
                const glm::vec3 size = kind.size;
                // From the centreline to the middle of the house; size.x is its depth away from
                // the street. On a road 10 m wide a house 8 m deep stands at 5 + 6 + 4 = 15 m.
                const float back = road.width / 2.0f + 6.0f + size.x / 2.0f;
                glm::vec3 p = road.line.pointAt(d) + LevelRoad::rightOf(dir) * (side * back);
                const float pick = rnd.next();
                const char* wall = walls[static_cast<int>(pick * 5.99f)];
                if (!map_.terrain.covers(p.x, p.z)) continue;
                // The low corner of its footprint: a house stands on its own plinth, never floating.
                p.y = map_.heightAt(p.x, p.z) - 0.5f;
                // The house's own street is itself `back` metres away, so the limit lies half a
                // metre below that: at 15 m a house is left out when some road comes nearer than
                // 14.5 m, be it another road or a bend of this one. The lot then gets no fence and
                // no lamp either.
                if (map_.roadClearance(p, back + 1.0f) < back - 0.5f) continue;
                // The one draw `pick` serves both lists. With three colours of the town's own, 0.9
                // × 2.99 = 2.69 takes the last, and the 0.01 taken off keeps the index inside the
                // list.
                const json wallColor =
                    colors.empty() ? json(wall) : colors[static_cast<std::size_t>(pick * (static_cast<float>(colors.size()) - 0.01f))];
                WorldMap::Item house{"building", p, headingOf(side > 0 ? -dir : dir), size, wallColor, {}, {}, kind.kind};
                addItem(std::move(house), where);
                townLot(road, d, every, side, back + size.x / 2.0f, lot, where);
            }
        }
    }

    // What stands by one lot of a town: a picket fence down its boundary with the next lot,
    // from the front garden to the back, and a street lamp at every other lot's verge.
    void townLot(const RoadNetwork::Road& road, float d, float every, float side, float depth, int lot, const std::string& where) {
        // Halfway to the next lot. Past the end of the road there is no boundary to fence, but the
        // lamp below is still considered.
        const float boundary = d + every / 2.0f;
        if (boundary <= road.line.length()) {
            const glm::vec3 dir = road.line.directionAt(boundary);
            // Sections of 4 m, each placed by its middle. On a road 10 m wide with a depth of 19
            // m, `off` takes 9, 13 and 17, which puts the middles at 11, 15 and 19 m; the last is
            // level with the back of the house.
            for (float off = road.width / 2.0f + 4.0f; off + 2.0f <= depth; off += 4.0f) {
                glm::vec3 p = road.line.pointAt(boundary) + LevelRoad::rightOf(dir) * (side * (off + 2.0f));
                if (!map_.terrain.covers(p.x, p.z)) continue;
                p.y = map_.heightAt(p.x, p.z);
                // The reach passed in must be larger than the limit it is compared with, or every
                // section would be refused. It is, because readNetwork accepts no road narrower
                // than 6 m: there the reach is 6 and the limit 5.5.
                if (map_.roadClearance(p, road.width) < road.width / 2.0f + 2.5f) continue;
                // Its rails lie along the template's x: across the street.
                addItem({"picket", p, headingOf(dir), glm::vec3(1.0f), {}, {}, {}, {}}, where);
            }
        }
        // Lamps stand at even lots on the left and at odd lots on the right, so the two sides
        // alternate down the street.
        if ((lot + (side > 0 ? 1 : 0)) % 2 != 0) return;
        const glm::vec3 dir = road.line.directionAt(d);
        glm::vec3 p = road.line.pointAt(d) + LevelRoad::rightOf(dir) * (side * (road.width / 2.0f + 2.2f));
        if (!map_.terrain.covers(p.x, p.z)) return;
        p.y = map_.heightAt(p.x, p.z);
        // The lamp stands 2.2 m past the edge and the limit is 2 m, so its own street lets it pass
        // with 0.2 m to spare. A change to one of the two numbers needs a look at the other.
        if (map_.roadClearance(p, road.width) < road.width / 2.0f + 2.0f) return;
        // The lamp's arm reaches to its -x: over the street.
        addItem({"lamp", p, headingOf(side > 0 ? dir : -dir), glm::vec3(1.0f), {}, {}, {}, {}}, where);
    }

    // Bushes and shrubs along every road of the map, one every `every` m or so on either side,
    // out on the verge where the mower stops; none on the water, another road or a place.
    void verge(float every, Scatter& rnd, const std::string& where) {
        for (const RoadNetwork::Road& road : map_.network.roads) {
            // Steps of 0.6 to 1.4 times `every`, with a side drawn for each plant. `every` is 10 m
            // or more, so a step is at least 6 m and the loop ends. All roads share one sequence,
            // so a changed road also shifts the plants on the roads after it.
            for (float d = rnd.between(0.0f, every); d < road.line.length(); d += every * rnd.between(0.6f, 1.4f)) {
                const float side = rnd.next() < 0.5f ? -1.0f : 1.0f;
                const float off = road.width / 2.0f + rnd.between(3.5f, 9.0f);
                const glm::vec3 p = road.line.pointAt(d) + LevelRoad::rightOf(road.line.directionAt(d)) * (side * off);
                // The clearance asked for is 3 m past the edge while the plant stands 3.5 m or
                // more past it, so a straight road doesn't refuse its own verge; the inside of a
                // tight bend or another road can.
                placeLow(rnd.next() < 0.6f ? "leafbush" : "shrub", {p.x, p.z}, rnd.between(0.0f, 360.0f), rnd.between(0.7f, 1.3f),
                         road.width / 2.0f + 3.0f, where);
            }
        }
    }

    // Bushes between the trees of a wood, half as many as there are trees.
    void undergrowth(const glm::vec2& c, float radius, float every, std::uint32_t seed, const std::string& where) {
        Scatter rnd(seed * 2654435761u + 97u);
        const float step = every * 1.41f;
        for (float x = c.x - radius + 0.5f * step; x <= c.x + radius; x += step)
            for (float z = c.y - radius + 0.5f * step; z <= c.y + radius; z += step) {
                const glm::vec2 p(x + rnd.between(-0.4f, 0.4f) * step, z + rnd.between(-0.4f, 0.4f) * step);
                const float size = rnd.between(0.7f, 1.4f), heading = rnd.between(0.0f, 360.0f);
                const bool bush = rnd.next() < 0.7f;
                if (glm::length(p - c) > radius) continue;
                placeLow(bush ? "leafbush" : "shrub", p, heading, size, 8.0f, where);
            }
    }

    // A plant low enough to need no collider, where the land allows it: `clear` m off every
    // road's centreline, above the water, away from the places.
    void placeLow(const char* what, const glm::vec2& p, float heading, float size, float clear, const std::string& where) {
        // The same tests as in placeNatural, but the caller sets the clearance, because a bush may
        // stand closer to a road than a tree.
        if (!map_.terrain.covers(p.x, p.y)) return;
        const float y = map_.heightAt(p.x, p.y);
        if (map_.waterLevel && y < *map_.waterLevel + 0.3f) return;
        if (map_.roadClearance({p.x, y, p.y}, clear) < clear) return;
        for (const WorldMap::Place& place : map_.places)
            if (glm::length(glm::vec2(place.position.x - p.x, place.position.z - p.y)) < 40.0f) return;
        addItem({what, {p.x, y, p.y}, heading, glm::vec3(size), {}, {}, {}, {}}, where);
    }

    void fence(const RoadNetwork::Road& road, float from, float to, float side, const std::string& where) {
        // Whole sections of 4 m only, each placed by its middle: from 0 to 10 m they stand at 2
        // and 6 m, and the last 2 m stay open. Where a section would come within a metre of a
        // road's edge there is a gap, which leaves side roads free.
        for (float d = from; d + 4.0f <= to; d += 4.0f) {
            glm::vec3 p = road.line.pointAt(d + 2.0f) + LevelRoad::rightOf(road.line.directionAt(d + 2.0f)) * side;
            p.y = map_.heightAt(p.x, p.z);
            if (map_.roadClearance(p, road.width) < road.width / 2.0f + 1.0f) continue;
            addItem({"fence", p, road.line.headingAt(d + 2.0f), glm::vec3(1.0f), {}, {}, {}, {}}, where);
        }
    }

    // Stop lines are drawn with the roads; here stand the lights and the direction signs.
    void junctionFurniture() {
        const RoadNetwork& n = map_.network;
        for (std::size_t k = 0; k < n.nodes.size(); ++k) {
            const std::vector<RoadNetwork::Arm> arms = n.armsAt(static_cast<int>(k));
            // Two arms are only a bend or a joint between roads and one is a dead end, so lights
            // and signs begin at three.
            if (arms.size() < 3) continue;
            for (const RoadNetwork::Arm& a : arms) {
                const RoadNetwork::Road& road = n.roads[static_cast<std::size_t>(a.road)];
                // On the right of traffic coming in: the left of the way out.
                const glm::vec3 left{-a.direction.z, 0.0f, a.direction.x};
                const float inHeading = headingOf(-a.direction);
                // Measured from the middle of the stop line: on a road 10 m wide the post stands
                // 2.5 + 1.5 = 4 m to the side of it.
                glm::vec3 post = a.stopLine + left * (road.width / 4.0f + 1.5f);
                post.y = map_.heightAt(post.x, post.z);
                if (n.nodes[k].lights) addItem({"light", post, inHeading, glm::vec3(1.0f), {}, {}, {}, {}});
                // 8 m further out than the light, so that traffic coming in reads the sign before
                // it gets to the stop line. The ground may differ there, so the height is taken
                // anew.
                glm::vec3 sign = post + a.direction * 8.0f;
                sign.y = map_.heightAt(sign.x, sign.z);
                WorldMap::Item item{"sign", sign, inHeading, glm::vec3(1.0f), {}, {}, {}, {}};
                signTheWays(static_cast<int>(k), a, item);
                addItem(std::move(item));
            }
        }
    }

    // Where each other arm of the junction leads, for traffic coming in on `in`: left, ahead, right.
    void signTheWays(int node, const RoadNetwork::Arm& in, WorldMap::Item& item) const {
        const RoadNetwork& n = map_.network;
        const glm::vec3 ahead = -in.direction;
        const glm::vec3 right = LevelRoad::rightOf(ahead);
        std::vector<std::pair<float, std::string>> ways;
        for (const RoadNetwork::Arm& b : n.armsAt(node)) {
            // Leaves out the arm the driver comes in on. The road number alone would not do: a
            // road that starts and ends at this node has two arms here, and the other one is a
            // real way on.
            if (b.road == in.road && b.outbound == in.outbound) continue;
            const RoadNetwork::Road& road = n.roads[static_cast<std::size_t>(b.road)];
            const int far = b.outbound ? road.to : road.from;
            // The angle between going straight on and the arm's way out, positive to the right: 0
            // is ahead, 90 a right turn. An arm at 20° is signed as ahead, one at 45° as right.
            const float turn = std::atan2(glm::dot(b.direction, right), glm::dot(b.direction, ahead)) * 180.0f / kPi;
            // Signs point the three ways a driver reads: left, ahead, right.
            const float arrow = turn < -30.0f ? -90.0f : turn > 30.0f ? 90.0f : 0.0f;
            ways.push_back({arrow, n.nodes[static_cast<std::size_t>(far)].name});
        }
        // Sorting by arrow gives left, ahead, right; being stable, it keeps ways with the same
        // arrow in the order armsAt lists them.
        std::stable_sort(ways.begin(), ways.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [arrow, name] : ways) {
            // Lines and arrows are matched by index, so both must grow together.
            item.lines.push_back(name);
            item.arrows.push_back(arrow);
        }
    }

    // The one way into the map's items, so the limit and the wrapped heading hold for all of them.
    // The test comes before the push: item 20000 is accepted and the next one fails. `where` names
    // the entry to blame; places and junctions leave it at the default.
    void addItem(WorldMap::Item item, const std::string& where = "scenery") {
        if (map_.items.size() >= static_cast<std::size_t>(kMaxItems))
            r_.fail(where, "brings the map's scenery past " + std::to_string(kMaxItems) + " items");
        item.heading = wrapDegrees360(item.heading);
        map_.items.push_back(std::move(item));
    }

    WorldMap& map_;
    EntryReader r_;
};

}  // namespace

// Takes world coordinates and moves them to the grid's first corner, whose y is a z in the world.
// It uses the collider's own function, so that what is placed with it agrees with the ground the
// physics has. The heights must have been filled in.
float WorldMap::heightAt(float x, float z) const {
    return HeightFieldCollider::heightIn(heights, terrain.columns, terrain.rows, terrain.spacing, x - terrain.corner.x,
                                         z - terrain.corner.y);
}

// The strips of ground to be levelled: the roads, the turns at the nodes and the railway beds,
// each a line with a half width. It doesn't use the heights, which are made from its result.
std::vector<TerrainShape::Corridor> WorldMap::corridors() const {
    std::vector<TerrainShape::Corridor> out;
    for (const RoadNetwork::Road& r : network.roads) out.push_back({r.line.sample(4.0f), r.width / 2.0f});
    for (std::size_t k = 0; k < network.nodes.size(); ++k) {
        const auto arms = network.armsAt(static_cast<int>(k));
        if (arms.empty()) continue;
        // The turns take the width of the node's first arm, which stands for all arms here because
        // readNetwork gives the roads one common width.
        const float half = network.roads[static_cast<std::size_t>(arms[0].road)].width / 2.0f;
        for (const std::vector<glm::vec3>& turn : network.turnsAt(static_cast<int>(k))) {
            LevelRoad line;
            // build returns an empty text on success; a turn it can't build adds no corridor.
            // Turns are sampled every 2 m, twice as densely as roads, as they curve more.
            if (line.build(turn, network.radius).empty()) out.push_back({line.sample(2.0f), half});
        }
    }
    for (const Railway& r : railways)
        out.push_back({{{r.x, r.height, r.from}, {r.x, r.height, r.to}}, kRailBedHalfWidth});
    return out;
}

// The distance to the nearest road's centreline, not its edge, and never more than `reach`, so a
// result equal to `reach` means that nothing is nearer. Turns at junctions and railways are not
// looked at.
float WorldMap::roadClearance(const glm::vec3& p, float reach) const {
    float best = reach;
    for (const RoadNetwork::Road& r : network.roads) best = std::min(best, r.line.offsetWithin(p, reach));
    return best;
}

// The map is returned only when everything has been read and checked; after a failure the caller
// gets an exception and no half-filled map.
WorldMap WorldMap::read(const json& body, const std::string& file) {
    WorldMap map;
    map.file = file;
    try {
        MapReader(map, file).read(body);
    } catch (const ContentError&) {
        // Passed on as it is, so that the entry it names is kept. Any other standard exception,
        // for instance from the JSON library, is turned into a ContentError below with only the
        // file to go by.
        throw;
    } catch (const std::exception& e) {
        throw ContentError(file, "", JsonText::plain(e));
    }
    return map;
}

}  // namespace bh
