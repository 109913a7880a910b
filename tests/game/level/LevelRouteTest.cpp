/*
 * Loads scenes that hold a single road object and checks the distances, points and directions its
 * LevelRoute gives. The road's points travel as JSON through routeScene and the harness's loader,
 * so the tests cover reading the fields as well as the geometry. Most of them share one bent road
 * whose lengths can be worked out by hand; the rest feed in roads with no length and a malformed
 * point.
 */
#include <string>

#include "game/level/LevelRoute.h"
#include "tests/game/level/LevelHarness.h"

namespace bh::test {
namespace {

// An L-shaped road: 100 m north, then 50 m east, climbing 2 m on the second leg.
nlohmann::json routeScene(const nlohmann::json& points) {
    return nlohmann::json{
        {"name", "route"},
        {"objects", nlohmann::json::array({{{"name", "Road"},
                                            {"components",
                                             nlohmann::json::array({{{"type", "LevelRoute"},
                                                                     {"fields",
                                                                      {{"points", points},
                                                                       {"width", 12.0},
                                                                       {"lanes", 3}}}}})}}})}};
}

// The first leg is 100 long and the second is sqrt(50² + 2²), about 50.04, so the whole road
// measures about 150.04.
const nlohmann::json kL = nlohmann::json::array({{0, 0, 0}, {0, 0, 100}, {50, 2, 100}});

// The reference points into the scene owned by the harness, so h must outlive it. A load error is
// thrown with the loader's message, which is why the test for a wrong point calls load itself.
LevelRoute& loadRoute(LevelHarness& h, const nlohmann::json& points = kL) {
    const std::string error = h.load(routeScene(points));
    if (!error.empty()) throw std::runtime_error(error);
    return *h.object("/Road").getComponent<LevelRoute>();
}

TEST(LevelRoute, ALevelFileGivesTheCentrelineWidthAndLanes) {
    LevelHarness h;
    LevelRoute& road = loadRoute(h);
    ASSERT_EQ(road.points.size(), 3u);
    EXPECT_FLOAT_EQ(road.width, 12.0f);
    EXPECT_EQ(road.lanes, 3);
    EXPECT_FLOAT_EQ(road.laneWidth(), 4.0f);
    // The climb counts towards the length: a flat measure would give 150, which is outside the
    // tolerance.
    EXPECT_NEAR(road.length(), 100.0f + std::sqrt(50.0f * 50.0f + 4.0f), 1e-3f);
}

TEST(LevelRoute, MeasuresAlongTheCentrelineAndClampsAtTheEnds) {
    LevelHarness h;
    LevelRoute& road = loadRoute(h);
    const float total = road.length();
    struct Case {
        float distance;
        glm::vec3 point;
        glm::vec3 direction;
    };
    // The direction on the second leg keeps its slope, so it is the normalised 3D leg and not
    // plain +x.
    const glm::vec3 east = glm::normalize(glm::vec3(50, 2, 0));
    // Distances below 0 and beyond the total give the end points with the direction of the nearest
    // leg. At the corner itself two directions meet, so the case uses 100.001, which is surely on
    // the second leg while its point is still within a centimetre of the corner.
    for (const Case& c : {Case{-5.0f, {0, 0, 0}, {0, 0, 1}}, Case{0.0f, {0, 0, 0}, {0, 0, 1}},
                          Case{40.0f, {0, 0, 40}, {0, 0, 1}}, Case{100.001f, {0, 0, 100}, east},
                          Case{total, {50, 2, 100}, east}, Case{total + 30.0f, {50, 2, 100}, east}}) {
        SCOPED_TRACE(c.distance);
        const glm::vec3 p = road.pointAt(c.distance);
        EXPECT_NEAR(glm::length(p - c.point), 0.0f, 1e-2f);
        EXPECT_NEAR(glm::length(road.directionAt(c.distance) - c.direction), 0.0f, 1e-3f);
    }
}

TEST(LevelRoute, FindsTheNearestCentrelinePointOfAPosition) {
    LevelHarness h;
    LevelRoute& road = loadRoute(h);
    struct Case {
        glm::vec3 position;
        float distance;
    };
    const float leg2 = std::sqrt(50.0f * 50.0f + 4.0f);
    // The position beside the second leg expects exactly half of that leg, which fits a nearest
    // point found in x and z: 25 of 50. With height included it would be 1250 / 50.04 = 24.98
    // along the leg, not 25.02, and miss the tolerance.
    for (const Case& c : {Case{{3, 0, 30}, 30.0f}, Case{{-4, 5, 0}, 0.0f},  // beside and above the road
                          Case{{0, 0, -20}, 0.0f},                       // before the start
                          Case{{25, 0, 97}, 100.0f + leg2 * 0.5f},       // beside the second leg
                          Case{{80, 0, 100}, 100.0f + leg2}}) {          // past the end
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(road.distanceAlong(c.position), c.distance, 1e-2f);
    }
    // A window keeps the answer on the leg the caller asks about.
    EXPECT_NEAR(road.distanceAlong({10, 0, 95}, 0.0f, 60.0f), 60.0f, 1e-3f);
    // The answer of about 125.02 lies inside the window, so the window leaves it unchanged.
    EXPECT_NEAR(road.distanceAlong({25, 0, 97}, 110.0f, 1000.0f), 100.0f + leg2 * 0.5f, 1e-2f);
    // Without a window the answer is 30; the closest part of the road from 80 onwards is the
    // window's own start.
    EXPECT_NEAR(road.distanceAlong({3, 0, 30}, 80.0f, 1000.0f), 80.0f, 1e-3f);
    // The window begins beyond the end of the road, so the answer falls back to the road's full
    // length.
    EXPECT_NEAR(road.distanceAlong({3, 0, 30}, 500.0f, 1000.0f), 100.0f + leg2, 1e-2f);
}

// Covers no points, one point, and two equal points, whose single segment has zero length and so
// no direction of its own. Length and distance are 0 and the direction falls back to +z.
TEST(LevelRoute, ARouteWithoutSegmentsAnswersWithoutFailing) {
    for (const nlohmann::json& points :
         {nlohmann::json::array(), nlohmann::json::array({{5, 1, 5}}), nlohmann::json::array({{5, 1, 5}, {5, 1, 5}})}) {
        SCOPED_TRACE(points.dump());
        LevelHarness h;
        LevelRoute& road = loadRoute(h, points);
        EXPECT_FLOAT_EQ(road.length(), 0.0f);
        EXPECT_FLOAT_EQ(road.distanceAlong({9, 9, 9}), 0.0f);
        EXPECT_EQ(road.directionAt(3.0f), glm::vec3(0, 0, 1));
        // With no points at all there is no position to expect; otherwise any distance gives the
        // one place the road has.
        if (!points.empty()) {
            EXPECT_EQ(road.pointAt(3.0f), glm::vec3(5, 1, 5));
        }
    }
}

TEST(LevelRoute, AWrongPointNamesTheFileTheObjectAndTheField) {
    LevelHarness h;
    const std::string error = h.load(routeScene(nlohmann::json::array({{0, 0, 0}, {0, "x", 1}})));
    EXPECT_NE(error.find("level.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Road"), std::string::npos) << error;
    EXPECT_NE(error.find("points"), std::string::npos) << error;
}

}  // namespace
}  // namespace bh::test
