// World 3, the northern coast and mountains: the ground drawn white above the map's snow line
// (bare rock where it is too steep to hold snow), woods of pines, firs and birches by the look's
// shares, and its thirteen jobs as a player meets them in the job list, paying more each.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/level/LevelDocument.h"
#include "game/level/WorldGround.h"
#include "game/level/WorldMap.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentReader.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

using nlohmann::json;

// Each drawn terrain triangle's colour, its lowest and highest corner and how steep it is.
struct Triangle {
    Color color;
    // Heights in metres as the mesh stores them, with no transform applied, so they are world
    // heights only while the ground object and its chunks stand at height 0.
    float low, high;
    float slope;  // rise per metre
};

// Walks the ground's children, keeps those whose name starts with "Chunk" and reads each
// renderer's own mesh, not its coarser levels. The ground must already have built its chunks,
// otherwise the result is empty.
std::vector<Triangle> terrainTriangles(const GameObject& ground) {
    std::vector<Triangle> out;
    for (const Transform* child : ground.transform().children()) {
        if (!child->gameObject().name().starts_with("Chunk")) continue;
        const auto& r = *child->gameObject().getComponent<MeshRenderer>();
        const Mesh& m = *r.mesh();
        // A submesh is the run of triangles drawn in one material, so the submesh index is what
        // ties a triangle to its colour.
        for (std::size_t s = 0; s < m.submeshes().size(); ++s) {
            const Submesh& sub = m.submeshes()[s];
            for (std::uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; i += 3) {
                const glm::vec3 a = m.vertices()[m.indices()[i]].position, b = m.vertices()[m.indices()[i + 1]].position,
                                c = m.vertices()[m.indices()[i + 2]].position;
                // The sign of the normal depends on the winding of the corners, which is why the
                // slope below uses only the square and the absolute value of n.y.
                const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
                // Sine over cosine of the tilt: n.y = 0.8 gives 0.6 / 0.8 = 0.75 m of rise per
                // metre. The outer max stops rounding from putting a negative number under the
                // root, and the 0.01 keeps a vertical triangle from dividing by zero.
                const float slope = std::sqrt(std::max(0.0f, 1.0f - n.y * n.y)) / std::max(std::abs(n.y), 0.01f);
                out.push_back({r.materialForSubmesh(s)->color(), std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), slope});
            }
        }
    }
    return out;
}

// The differences of red, green and blue are summed against one tolerance of 0.001; alpha is not
// compared.
bool same(const Color& a, const Color& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 1e-3f; }

TEST(WorldGround, SnowCoversTheGroundAboveTheSnowLineButNotTheSlopesTooSteepToHoldIt) {
    // Snow is recognised by this exact colour, so no other ground colour may come within the
    // tolerance of same().
    const Color snow{0.95f, 0.96f, 0.97f, 1.0f};
    for (const bool snowy : {true, false}) {
        SCOPED_TRACE(snowy ? "a map with a snow line" : "a map without one");
        GameRuntime g;
        Scene& scene = g.runtime.createScene("mountain");
        auto ground = std::make_unique<WorldGround>();
        // 61 points at 10 m make 60 cells, a square of 600 m with the hill's centre at 300, 300 in
        // its middle.
        ground->spacing = 10.0f;
        ground->columns = 61;
        ground->rows = 61;
        // A peak of 120 m: gentle at the foot and the top, too steep for snow on its flanks.
        ground->hills = {{300.0f, 300.0f, 260.0f, 120.0f}};
        ground->snow = snowy;
        ground->snowLine = 40.0f;
        ground->snowColor = snow;
        GameObject& o = scene.createObject("Ground");
        // The ground must be fully set up before this call: it is moved away here, and its chunks
        // are read straight afterwards without a frame being run.
        o.addComponent(std::move(ground));
        int white = 0, bareHigh = 0, steepHigh = 0;
        for (const Triangle& t : terrainTriangles(o)) {
            const bool isSnow = same(t.color, snow);
            // Without a snow line not one triangle may be white, and the height and slope checks
            // below have no meaning, so they are skipped.
            if (!snowy) {
                EXPECT_FALSE(isSnow);
                continue;
            }
            // The highest corner decides here and the lowest one further down, so a triangle is
            // judged only if it lies wholly below 33 m or wholly above 47 m. The 7 m on either
            // side of the line are left open.
            if (t.high < 40.0f - 7.0f) {
                EXPECT_FALSE(isSnow) << "snow below the line at " << t.high << " m";
            }
            // Bare ground starts at a rise of 0.55 per metre, as the grass gives way below.
            if (t.slope > 0.56f) {
                // Slopes between 0.54 and 0.56 are not judged, so a triangle right at the limit of
                // 0.55 cannot fail through rounding.
                EXPECT_FALSE(isSnow) << "snow on a slope of " << t.slope;
                // Counts steep triangles wholly above 47 m. Without them the slope check could
                // pass merely because the peak had no steep ground at that height.
                steepHigh += t.low > 47.0f;
            } else if (t.slope < 0.54f && t.low > 40.0f + 7.0f) {
                bareHigh += !isSnow;
            }
            white += isSnow;
        }
        if (snowy) {
            // A 10 m cell makes two triangles of 50 m² in plan, so 200 of them are one hectare of
            // snow.
            EXPECT_GT(white, 200);
            EXPECT_EQ(bareHigh, 0) << "every gentle triangle well above the line is white";
            EXPECT_GT(steepHigh, 0) << "the peak shows rock above the snow line";
        }
    }
}

// A map of one road and a wood, its look given as `look`.
json woodedMap(const json& look) {
    // The wood spans x from 50 to 550, which keeps it clear of the road along x = 0, and lies
    // wholly inside the terrain's area.
    return {{"name", "Wooded"},
            {"look", look},
            {"terrain", {{"area", {-300, -300, 900, 900}}, {"spacing", 10}}},
            {"nodes", json::array({{{"name", "A"}, {"position", {0, 0, 0}}}, {{"name", "B"}, {"position", {0, 0, 600}}}})},
            {"network", json::array({{{"name", "Road"}, {"from", "A"}, {"to", "B"}}})},
            {"scenery", json::array({{{"kind", "woods"}, {"center", {300, 300}}, {"radius", 250}, {"every", 12}}})}};
}

// Broadleaves have no key of their own and take what the other shares leave: 1 - 0.1 - 0.5 - 0.3 =
// 0.1 in the northern wood.
TEST(WorldMap, AWoodGrowsPinesFirsBirchesAndBroadleavesByTheLooksShares) {
    struct Case {
        const char* what;
        json look;
        // Expected share by item kind. A kind left out here must not grow at all, as with "tree"
        // where birches take the whole wood.
        std::map<std::string, float> shares;
    };
    const Case cases[] = {
        {"world 1's look: pines among broadleaves", {{"pines", 0.45}}, {{"pine", 0.45f}, {"tree", 0.55f}}},
        {"a northern wood", {{"pines", 0.1}, {"firs", 0.5}, {"birches", 0.3}},
         {{"pine", 0.1f}, {"fir", 0.5f}, {"birch", 0.3f}, {"tree", 0.1f}}},
        {"birches alone", {{"pines", 0}, {"birches", 1}}, {{"birch", 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldMap map = WorldMap::read(woodedMap(c.look), "content/worlds/Wooded.json");
        std::map<std::string, int> count;
        int trees = 0;
        for (const WorldMap::Item& item : map.items)
            if (item.kind != "sign" && item.kind != "rock") {
                // Whatever is neither a sign nor a rock counts as a tree, so an unexpected kind
                // shows up in the check after the loop.
                ++count[item.kind];
                ++trees;
            }
        // Many trees are needed for the tolerance of 0.05: if kinds are drawn one by one, a share
        // of 0.5 among 800 trees strays by about 0.018.
        ASSERT_GT(trees, 800);
        for (const auto& [kind, n] : count) EXPECT_TRUE(c.shares.contains(kind)) << n << " of " << kind;
        // Looking up a kind that did not grow adds it with a count of 0, so a missing kind fails
        // on its share.
        for (const auto& [kind, share] : c.shares)
            EXPECT_NEAR(static_cast<float>(count[kind]) / static_cast<float>(trees), share, 0.05f) << kind;
    }
    // Shares past the whole wood are refused where they are written.
    const std::string e = [] {
        try {
            // Pines at 0.5 leave 0.5 for firs, which is the upper bound the message has to give.
            WorldMap::read(woodedMap({{"pines", 0.5}, {"firs", 0.7}}), "content/worlds/Wooded.json");
        } catch (const ContentError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    }();
    EXPECT_NE(e.find("content/worlds/Wooded.json: look.firs: 0.7 is outside 0..0.5"), std::string::npos) << e;
}

// The jobs of world 3 as the level loader reads them.
struct World3 : ::testing::Test {
    GameRuntime g;
    std::vector<LevelDocument> jobs;
    void SetUp() override {
        // Job n lands at index n - 1. The fixture is built anew for each test, so the jobs are
        // read again each time.
        for (int n = 1; n <= 13; ++n) jobs.push_back(read("levels/W3Job" + std::to_string(n) + ".json"));
    }
    LevelDocument read(const std::string& file) {
        // The job sits under the file's "level" key. The document files are passed along so that
        // the reader can fetch the world map the job names.
        return LevelDocument::read(ContentReader::parse(file, g.content.readText(file))["level"], file, g.content.documentFiles());
    }
};

TEST_F(World3, ThirteenDistinctJobsOverItsMapPayMoreEachThanTheOneBeforeAndMoreThanWorldTwo) {
    constexpr int kWorld2Top = 100000;  // what world 2's last job pays
    // The road names are compared in driving order, so the same roads in another order count as
    // another route.
    std::set<std::vector<std::string>> routes;
    std::set<std::string> titles;
    std::set<int> trailers;
    int rain = 0, storms = 0, snowy = 0, oversized = 0, pickups = 0, reward = kWorld2Top;
    for (const LevelDocument& job : jobs) {
        SCOPED_TRACE(job.name);
        EXPECT_EQ(job.world, 3);
        EXPECT_EQ(job.name, "W3Job" + std::to_string(job.levelnum));
        EXPECT_EQ(job.mapFile, "worlds/World3.json");
        EXPECT_GT(job.reward, reward) << "pays more than the job before";
        // Must follow the comparison above, which needs the previous job's pay; the first job is
        // measured against world 2's top.
        reward = job.reward;
        EXPECT_GE(job.reward, 105000);
        EXPECT_LE(job.reward, 200000);
        // The casts matter, since dividing the two integers would give 0. A reward of 105000
        // allows a bonus from 18900 to 23100.
        EXPECT_NEAR(static_cast<float>(job.bonus) / static_cast<float>(job.reward), 0.2f, 0.02f) << "a bonus of about a fifth";
        EXPECT_GE(job.road.length(), 2000.0f);
        EXPECT_LE(job.road.length(), 10000.0f);
        EXPECT_FALSE(job.title.empty());
        EXPECT_TRUE(titles.insert(job.title).second) << "a title of its own";
        EXPECT_TRUE(routes.insert(job.routeRoads).second) << "a route of its own";
        EXPECT_FALSE(job.treesHigh.empty()) << "high vegetation for the setting";
        EXPECT_FALSE(job.tolls.empty() || job.gasStations.empty() || job.barriers.empty() || job.savePoints.empty() ||
                     job.missions.empty());
        if (job.storm) {
            EXPECT_TRUE(job.rain) << "a storm rains";
        }
        // It snows where the road runs high, over the passes and at the mine.
        for (const LevelDocument::SnowRegion& r : job.snow) {
            float top = -1e9f;
            // Samples the road every 20 m from the region's start. A region that ends before it
            // starts yields no sample and fails, because top keeps its very low value.
            for (float d = r.from; d <= r.to; d += 20.0f) top = std::max(top, job.road.pointAt(d).y);
            EXPECT_GT(top, 35.0f) << "snow from " << r.from << " m";
        }
        trailers.insert(job.trailer);
        rain += job.rain;
        storms += job.storm;
        snowy += !job.snow.empty();
        oversized += job.oversized;
        pickups += job.pickup;
    }
    EXPECT_EQ(jobs.size(), 13u);
    EXPECT_EQ(trailers.size(), 6u) << "every trailer model";
    EXPECT_GE(rain, 2);
    EXPECT_GE(storms, 1);
    EXPECT_GE(snowy, 4);
    EXPECT_GE(oversized, 1);
    EXPECT_GT(pickups, 0);
    // Together with the line above: some jobs are pickups and some are not.
    EXPECT_LT(pickups, 13);

    const LevelDocument roam = read("levels/W3FreeRoam.json");
    EXPECT_TRUE(roam.openWorld);
    EXPECT_EQ(roam.world, 3);
    EXPECT_EQ(roam.mapFile, "worlds/World3.json");
}

// Where every object made from `templ` stands in a level's scene document.
std::vector<glm::vec3> standing(const json& objects, const std::string& templ) {
    std::vector<glm::vec3> out;
    for (const json& o : objects) {
        if (o.value("template", "") == templ) {
            const json& p = o["transform"]["position"];
            out.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
        if (o.contains("children")) {
            const std::vector<glm::vec3> below = standing(o["children"], templ);
            out.insert(out.end(), below.begin(), below.end());
        }
    }
    return out;
}

// The harbours are by the sea: each port's lighthouse on dry ground at the water's edge.
TEST_F(World3, ItsTwoPortsStandTheirCranesAndLighthousesOnTheShoreOfTheSea) {
    // One job is enough, since the jobs share one map file and the harbours belong to the map.
    const LevelDocument& job = jobs[0];
    const WorldMap& map = *job.map;
    ASSERT_TRUE(map.waterLevel);
    const float water = *map.waterLevel;
    const json scene = job.toScene();
    EXPECT_EQ(standing(scene["objects"], "world/HarbourCrane").size(), 2u);
    const std::vector<glm::vec3> lamps = standing(scene["objects"], "world/Lighthouse");
    ASSERT_EQ(lamps.size(), 2u);
    for (const glm::vec3& lamp : lamps) {
        SCOPED_TRACE("the lighthouse at " + std::to_string(lamp.x) + ", " + std::to_string(lamp.z));
        EXPECT_GT(map.heightAt(lamp.x, lamp.z), water) << "on dry ground";
        float nearestSea = 1e9f;
        // Tries 61 by 61 points, 5 m apart, around the lighthouse. Only ground more than 1 m under
        // the water counts as sea, and finding none leaves the distance at 1e9, which fails.
        for (float dx = -150.0f; dx <= 150.0f; dx += 5.0f)
            for (float dz = -150.0f; dz <= 150.0f; dz += 5.0f)
                if (map.heightAt(lamp.x + dx, lamp.z + dz) < water - 1.0f) nearestSea = std::min(nearestSea, std::hypot(dx, dz));
        EXPECT_LT(nearestSea, 80.0f) << "by the sea";
    }
}

}  // namespace
}  // namespace bh::test
