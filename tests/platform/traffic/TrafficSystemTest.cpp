/*
 * Builds small road networks in memory and checks the lanes that LaneGraph derives from them and
 * the way TrafficSystem moves cars along those lanes. A test fills TrafficRoads, hands the graph,
 * settings and car sizes to the system, then either places cars by hand or sets a centre and lets
 * the system add them. Simulated time passes only through step(0.02f), so 50 steps make one second
 * and the step counts below decide which light phase a test looks at. Limits that must hold
 * throughout are checked inside the stepping loops, final states after them. The helpers measure
 * gaps and overlaps from the public car list, so they see the same state as other callers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/traffic/TrafficSystem.h"

namespace bh::test {
namespace {

// A straight road along +z, `length` metres long, starting at the origin.
TrafficRoad straightRoad(float length, int lanesPerDirection = 1, bool oneWay = false, float x = 0.0f) {
    TrafficRoad r;
    // The extra centimetre keeps the last point in spite of rounding. Points come every 50 m, so
    // `length` has to be a multiple of 50: 200 gives five points ending at z = 200, while 120
    // would end the road at 100.
    for (float z = 0.0f; z <= length + 0.01f; z += 50.0f) r.points.push_back({x, 0.0f, z});
    // Each lane gets 4 m, and a two-way road needs room for both directions: two lanes per
    // direction make 16 m two-way and 8 m one-way.
    r.width = 4.0f * static_cast<float>(lanesPerDirection) * (oneWay ? 1.0f : 2.0f);
    r.lanesPerDirection = lanesPerDirection;
    r.oneWay = oneWay;
    return r;
}

// The first lane of a road in the direction of its points.
int laneAlong(const LaneGraph& g, int road) {
    // The direction is read 1 m into the lane, and the 0.5 threshold accepts only lanes that head
    // mainly along +z. Roads laid out along x therefore never match, and the tests that need such
    // a lane search for it themselves.
    for (std::size_t i = 0; i < g.lanes().size(); ++i)
        if (g.lanes()[i].road == road && g.directionAt(static_cast<int>(i), 1.0f).z > 0.5f) return static_cast<int>(i);
    // Callers pass the result on as a lane index, so a road without a matching lane has to be
    // caught by an assertion first.
    return -1;
}

// Length comes first, then width. The 2.25 m in the yellow light test is half of this 4.5 m
// length, so the two have to change together.
std::vector<glm::vec2> sizes(int n) { return std::vector<glm::vec2>(static_cast<std::size_t>(n), glm::vec2(4.5f, 1.8f)); }

// Bumper-to-bumper gaps of the cars on one lane, in order of travel.
std::vector<float> gapsOn(const TrafficSystem& t, int lane) {
    // The pointers refer to the system's own car list and are used up before the function returns,
    // so no step can come between collecting and reading them.
    std::vector<const TrafficSystem::Car*> on;
    for (const auto& c : t.cars())
        if (c.active && !c.loose && c.lane == lane) on.push_back(&c);
    // Slot order says nothing about order on the road once cars are added or overtake, so
    // neighbours are found by sorting on distance along the lane.
    std::sort(on.begin(), on.end(), [](auto* a, auto* b) { return a->s < b->s; });
    std::vector<float> gaps;
    // `s` is the middle of a car, so half of both lengths comes off: cars 4.5 m long at 275 and
    // 300 are 20.5 m apart. With fewer than two cars the result is empty, and a loop over it
    // checks nothing.
    for (std::size_t i = 1; i < on.size(); ++i) gaps.push_back(on[i]->s - on[i - 1]->s - 0.5f * (on[i]->length + on[i - 1]->length));
    return gaps;
}

// Whether any two cars in play overlap, as boxes of their length and width in the ground plane.
bool anyTwoCarsTouch(const TrafficSystem& t) {
    const auto& cars = t.cars();
    // Gives a car's forward and sideways unit vectors in the ground plane. A forward vector with
    // almost no horizontal part cannot be normalised, so +z stands in for it.
    const auto axes = [](const TrafficSystem::Car& c) {
        glm::vec2 f{c.forward.x, c.forward.z};
        f = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec2(0.0f, 1.0f);
        return std::pair{f, glm::vec2(f.y, -f.x)};
    };
    // Separating axis test on each pair: two rectangles are apart exactly when their projections
    // onto one of their four side directions do not meet. Height is ignored, and loose cars count
    // as well.
    for (std::size_t i = 0; i < cars.size(); ++i)
        for (std::size_t j = i + 1; j < cars.size(); ++j) {
            const auto &a = cars[i], &b = cars[j];
            if (!a.active || !b.active) continue;
            const auto [af, ar] = axes(a);
            const auto [bf, br] = axes(b);
            const glm::vec2 d{b.position.x - a.position.x, b.position.z - a.position.z};
            bool separated = false;
            for (const glm::vec2& axis : {af, ar, bf, br}) {
                // Half the extent of the box when projected onto the axis. For two parallel cars
                // 1.8 m wide, the sideways axis gives 0.9 + 0.9 = 1.8, so lanes 4 m apart separate
                // them.
                const float ra = 0.5f * a.length * std::abs(glm::dot(af, axis)) + 0.5f * a.width * std::abs(glm::dot(ar, axis));
                const float rb = 0.5f * b.length * std::abs(glm::dot(bf, axis)) + 0.5f * b.width * std::abs(glm::dot(br, axis));
                // The comparison is strict, so boxes that exactly meet count as touching.
                if (std::abs(glm::dot(d, axis)) > ra + rb) separated = true;
            }
            if (!separated) return true;
        }
    return false;
}

TrafficSettings noSpawning() {
    TrafficSettings s;
    s.count = 0;  // only the cars a test places
    // Keeps placed cars in play however far they are from the centre, which the tests using these
    // settings never set.
    s.distanceToRemove = 1e6f;
    return s;
}

TEST(LaneGraph, ATwoWayRoadHasBothDirectionsOnTheRightAndEndsAtItsDeadEnds) {
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(200.0f, 2));
    const LaneGraph g(roads);
    int along = 0, against = 0;
    for (const auto& l : g.lanes()) {
        // Lanes with a negative road index are the connections inside junctions and belong to no
        // direction of a road.
        if (l.road < 0) continue;
        const glm::vec3 dir = l.points.back() - l.points.front();
        // Keep right: travelling +z the lanes lie at +x, travelling −z at −x.
        if (dir.z > 0) {
            ++along;
            EXPECT_GT(l.points.front().x, 0.0f);
        } else {
            ++against;
            EXPECT_LT(l.points.front().x, 0.0f);
        }
        EXPECT_NEAR(l.length, 200.0f, 0.01f);
        EXPECT_TRUE(l.next.empty()) << "a dead end ends the lane: no turning back across the road";
        // With two lanes per direction, each lane must have a neighbour on at least one side;
        // changing lanes depends on that link.
        EXPECT_TRUE(l.left >= 0 || l.right >= 0);
    }
    EXPECT_EQ(along, 2);
    EXPECT_EQ(against, 2);
}

TEST(LaneGraph, AJunctionJoinsOnlyTheTurnsItAllows) {
    // Two roads meet end to start; only straight on from road 0 into road 1 is allowed.
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(100.0f));
    TrafficRoad second = straightRoad(100.0f);
    // Road 0 ends at z = 100 and road 1 now starts at 120, which leaves the 20 m that the
    // connecting lane is expected to span.
    for (auto& p : second.points) p.z += 120.0f;
    roads.roads.push_back(second);
    TrafficJunction j;
    // An end is a road index and a flag that is true for the road's last point and false for its
    // first: here the end of road 0 and the start of road 1.
    j.ends = {{0, true}, {1, false}};
    j.turns = {{0, 1}};
    j.lights = true;
    j.stopLineSetback = 3.0f;
    roads.junctions.push_back(j);
    const LaneGraph g(roads);
    const int in = laneAlong(g, 0), out = laneAlong(g, 1);
    ASSERT_GE(in, 0);
    ASSERT_EQ(g.lane(in).next.size(), 1u);
    const auto& conn = g.lane(g.lane(in).next.front());
    EXPECT_EQ(conn.road, -1);
    EXPECT_EQ(conn.next, std::vector<int>{out});
    EXPECT_NEAR(conn.length, 20.0f, 0.5f);
    // The stop line is measured along the lane: 100 m of road less the 3 m setback.
    EXPECT_NEAR(g.lane(in).stopLine, 97.0f, 0.01f);
    // Coming back along road 1 no turn into road 0 is allowed: its lane ends without a next.
    for (std::size_t i = 0; i < g.lanes().size(); ++i)
        if (g.lanes()[i].road == 1 && g.lanes()[i].points.front().z > g.lanes()[i].points.back().z) {
            EXPECT_TRUE(g.lanes()[i].next.empty());
        }
}

TEST(TrafficSystem, AQueueBehindAStoppedTruckKeepsTheMinimumGapAndNoTwoCarsTouch) {
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(1000.0f, 1, true));
    TrafficSystem t(LaneGraph(roads), noSpawning(), sizes(8));
    const int lane = laneAlong(t.graph(), 0);
    // The cars start 25 m apart, from 300 back to 125, and all at 13 m/s, so the whole column has
    // to brake one after the other.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(t.place(i, lane, 300.0f - 25.0f * static_cast<float>(i), 13.0f));
    // The rig stands across the lane at z = 500: 16 m long, 2.5 m wide.
    TrafficSystem::Obstacle truck;
    truck.position = t.graph().pointAt(lane, 500.0f);
    truck.halfLength = 8.0f;
    truck.halfWidth = 1.25f;
    t.setObstacles({truck});
    const float s0 = t.idm().minimumGap;
    float leastGap = 1e9f, leastToTruck = 1e9f;
    for (int step = 0; step < 3000; ++step) {
        t.step(0.02f);
        for (float g : gapsOn(t, lane)) leastGap = std::min(leastGap, g);
        // The rig's near end is at 500 - 8 = 492, and half the car's length turns its middle into
        // its front bumper.
        for (const auto& c : t.cars()) leastToTruck = std::min(leastToTruck, 492.0f - (c.s + 0.5f * c.length));
    }
    EXPECT_EQ(t.activeCount(), 8);
    EXPECT_GE(leastGap, s0 - 0.01f);
    EXPECT_GE(leastToTruck, s0 - 0.01f);
    EXPECT_GT(leastToTruck, s0 + 4.0f) << "cars leave the rig room to back up";
    for (const auto& c : t.cars()) EXPECT_LT(c.v, 0.05f) << "the queue stands";
    // A queue of standing cars is packed close to the minimum gap.
    for (float g : gapsOn(t, lane)) EXPECT_LT(g, s0 + 0.5f);
}

TEST(TrafficSystem, ACarBehindALeaderAtConstantSpeedSettlesAtTheEquilibriumGap) {
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(3000.0f, 1, true));
    TrafficSystem t(LaneGraph(roads), noSpawning(), sizes(2));
    const int lane = laneAlong(t.graph(), 0);
    const float limit = t.graph().lane(lane).speedLimit;
    // The leader drives at exactly its desired speed, so it keeps it.
    const float leaderSpeed = 9.0f;
    ASSERT_TRUE(t.place(0, lane, 180.0f, leaderSpeed));
    // The desired speed is the lane's limit times this factor, so dividing by the limit gives
    // exactly 9 m/s.
    t.setDesiredFactor(0, leaderSpeed / limit);
    ASSERT_TRUE(t.place(1, lane, 100.0f, 5.0f));
    t.setDesiredFactor(1, 1.0f);
    // This is 120 s, long enough for the gap to settle. The leader covers about 1080 m from 180,
    // well short of the end at 3000, so the road's end plays no part.
    for (int step = 0; step < 6000; ++step) t.step(0.02f);
    const auto& leader = t.cars()[0];
    const auto& car = t.cars()[1];
    EXPECT_NEAR(leader.v, leaderSpeed, 1e-3f);
    const float gap = (leader.s - 0.5f * leader.length) - (car.s + 0.5f * car.length);
    const float expected = t.idm().equilibriumGap(leaderSpeed, limit);
    EXPECT_NEAR(gap, expected, 0.1f * expected);
    EXPECT_NEAR(car.v, leaderSpeed, 0.2f);
}

TEST(TrafficSystem, TheCentreKeepsItsCountWithinTheAddAndRemoveDistancesWhileTheRigDrivesTwoKilometres) {
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(3000.0f, 2));
    TrafficSettings s;
    s.count = 8;
    TrafficSystem t(LaneGraph(roads), s, sizes(8));
    glm::vec3 centre{2.0f, 0.0f, 200.0f};
    std::vector<float> addedAt;
    // The hook reads the new car's position, so the system must have set it before calling.
    // `centre` is captured by reference and changes only between steps, so the distance is taken
    // from the centre the step used.
    t.setHooks([&](int slot) { addedAt.push_back(glm::length(t.cars()[static_cast<std::size_t>(slot)].position - centre)); },
               nullptr);
    int full = 0, measured = 0;
    const float speed = 20.0f;  // m/s: 2 km in 100 s
    for (int step = 0; step < 5000 + 1000; ++step) {
        // The first 1000 steps, 20 s, let the traffic fill up around a resting centre. The other
        // 5000 move it 0.4 m each, 2000 m in all, from z = 200 to 2200.
        if (step >= 1000) centre.z += speed * 0.02f;
        t.setCentre(centre);
        t.step(0.02f);
        for (const auto& c : t.cars())
            if (c.active) {
                ASSERT_LE(glm::length(c.position - centre), s.distanceToRemove + 0.5f);
            }
        ASSERT_FALSE(anyTwoCarsTouch(t));
        if (step >= 1000) {
            ++measured;
            full += t.activeCount() == s.count;
        }
    }
    EXPECT_GE(centre.z, 2200.0f);
    for (float d : addedAt) EXPECT_GE(d, s.minDistanceToAdd);
    // The count may dip while cars left behind are replaced, so the full number is required in
    // only nine steps out of ten.
    EXPECT_GE(static_cast<float>(full) / static_cast<float>(measured), 0.9f);
}

TEST(TrafficSystem, AfterClearAreaNoCarIsWithinTheRadiusAndTheHooksRanForEachCar) {
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(1000.0f, 2));
    TrafficSettings s;
    s.count = 12;
    TrafficSystem t(LaneGraph(roads), s, sizes(12));
    int activated = 0, deactivated = 0;
    t.setHooks([&](int) { ++activated; }, [&](int) { ++deactivated; });
    const glm::vec3 centre{0.0f, 0.0f, 500.0f};
    t.setCentre(centre);
    for (int step = 0; step < 1500; ++step) t.step(0.02f);
    ASSERT_GT(t.activeCount(), 4);
    const glm::vec3 around = centre + glm::vec3(0.0f, 0.0f, 100.0f);
    int within = 0;
    // Uses the same edge as the check further down: a car at exactly 100 m counts as within and
    // has to go, and those that stay must be farther out.
    for (const auto& c : t.cars()) within += c.active && glm::length(c.position - around) <= 100.0f;
    ASSERT_GT(within, 0);
    // Cars may already have left play during the 30 s run, so only the calls made by clearArea
    // itself are compared.
    const int before = deactivated;
    t.clearArea(around, 100.0f);
    EXPECT_EQ(deactivated - before, within);
    for (const auto& c : t.cars())
        if (c.active) {
            EXPECT_GT(glm::length(c.position - around), 100.0f);
        }
    // The hooks were set before the first step, so calls in and out of play must balance to the
    // number still active.
    EXPECT_EQ(activated - deactivated, t.activeCount());
}

TEST(TrafficSystem, NewCarsAppearOutOfViewAndOnlyFarOffWhenNoPlaceOutOfViewTurnsUp) {
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(1000.0f, 1));
    TrafficSettings s;
    s.count = 6;
    TrafficSystem t(LaneGraph(roads), s, sizes(6));
    t.setCentre({0.0f, 0.0f, 500.0f});
    t.setViewTest([](const glm::vec3& p) { return p.z > 500.0f; });  // looking up the road
    std::vector<glm::vec3> added;
    t.setHooks([&](int slot) { added.push_back(t.cars()[static_cast<std::size_t>(slot)].position); }, nullptr);
    // Far off: within the last 15 m of the ring, give or take the jitter of a place.
    const float farOff = s.distanceToRemove - 10.0f - 15.0f - 4.0f;
    for (int step = 0; step < 1000; ++step) t.step(0.02f);
    ASSERT_FALSE(added.empty());
    int unseen = 0;
    for (const auto& p : added) {
        unseen += p.z <= 500.0f;
        EXPECT_TRUE(p.z <= 500.0f || glm::length(p - glm::vec3(0, 0, 500)) >= farOff) << p.z;
    }
    EXPECT_GT(unseen, 0);
    // Everything in view: after a wait, cars still come, but only far off.
    t.setViewTest([](const glm::vec3&) { return true; });
    // The radius reaches both ends of the road from its middle, so none of the earlier cars is
    // left. The record is emptied afterwards, and the next checks see only cars added with
    // everything in view.
    t.clearArea({0.0f, 0.0f, 500.0f}, 1000.0f);
    added.clear();
    for (int step = 0; step < 100; ++step) t.step(0.02f);
    EXPECT_TRUE(added.empty()) << "none within the first seconds";
    for (int step = 0; step < 1000; ++step) t.step(0.02f);
    ASSERT_FALSE(added.empty());
    for (const auto& p : added) EXPECT_GE(glm::length(p - glm::vec3(0, 0, 500)), farOff);
}

// A crossing of two roads, each split at the junction, with lights.
struct Crossing {
    TrafficRoads roads;
    Crossing() {
        TrafficRoad south = straightRoad(300.0f), north = straightRoad(300.0f);
        // South ends at z = 300 and north starts at 320; west and east stop 10 m either side of x
        // = 0 at z = 310. That leaves a 20 m square for the junction.
        for (auto& p : north.points) p.z += 320.0f;
        TrafficRoad west, east;
        for (float x = -310.0f; x <= -10.0f + 0.01f; x += 50.0f) west.points.push_back({x, 0.0f, 310.0f});
        for (float x = 10.0f; x <= 310.0f + 0.01f; x += 50.0f) east.points.push_back({x, 0.0f, 310.0f});
        roads.roads = {south, north, west, east};
        TrafficJunction j;
        // The position in this list is the approach number the tests rely on: the road from the
        // west is approach 0 and has the first green, the one from the south is approach 1.
        j.ends = {{2, true}, {0, true}, {3, false}, {1, false}};
        j.lights = true;
        j.stopLineSetback = 1.0f;
        roads.junctions.push_back(j);
    }
};

TEST(TrafficSystem, ARedLightHoldsAQueueAndGreenReleasesIt) {
    Crossing crossing;
    TrafficSettings s = noSpawning();
    s.greenLightTime = 20.0f;
    s.yellowLightTime = 3.0f;
    TrafficSystem t(LaneGraph(crossing.roads), s, sizes(4));
    const int lane = laneAlong(t.graph(), 0);  // approach 1: red while approach 0 has its turn
    ASSERT_EQ(t.graph().lane(lane).approach, 1);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(t.place(i, lane, 230.0f - 20.0f * static_cast<float>(i), 10.0f));
    const float line = t.graph().lane(lane).stopLine;
    float leastGap = 1e9f;
    double time = 0.0;
    // Approach 1 turns green after approach 0's green, yellow and all-red: 25 s.
    for (; time < 24.9; time += 0.02) {
        t.step(0.02f);
        for (float g : gapsOn(t, lane)) leastGap = std::min(leastGap, g);
        for (const auto& c : t.cars()) ASSERT_LE(c.s + 0.5f * c.length, line) << "ran the red at t=" << time;
    }
    ASSERT_EQ(t.light(0).colour(1), TrafficLight::Colour::Red);
    for (const auto& c : t.cars()) EXPECT_LT(c.v, 0.5f) << "the queue has come to a stand";
    EXPECT_LT(t.cars()[0].v, 0.05f);
    EXPECT_GT(t.cars()[0].s + 0.5f * t.cars()[0].length, line - 1.0f) << "the first car waits at the line";
    EXPECT_GE(leastGap, t.idm().minimumGap - 0.01f);
    for (int i = 0; i < 500; ++i) t.step(0.02f);  // 10 s of green
    int through = 0;
    // A car that has driven on into the junction or beyond is no longer on the approach lane, so a
    // changed lane index counts it as through.
    for (const auto& c : t.cars()) through += c.lane != lane;
    EXPECT_GE(through, 2) << "green lets the queue go";
    EXPECT_FALSE(anyTwoCarsTouch(t));
}

// A rig still crossing when the light has changed: cars with green wait at their line until it
// is through rather than drive into the junction and stand in front of it.
TEST(TrafficSystem, ARigStillInAJunctionKeepsCarsWithGreenOutOfItUntilItIsThrough) {
    Crossing crossing;
    TrafficSettings s = noSpawning();
    s.greenLightTime = 20.0f;
    TrafficSystem t(LaneGraph(crossing.roads), s, sizes(1));
    int west = -1;  // approach 0, green first
    for (std::size_t i = 0; i < t.graph().lanes().size(); ++i)
        if (t.graph().lanes()[i].road == 2 && t.graph().directionAt(static_cast<int>(i), 1.0f).x > 0.5f) west = static_cast<int>(i);
    ASSERT_GE(west, 0);
    ASSERT_TRUE(t.place(0, west, 240.0f, 10.0f));
    // The tail of a rig leaving north: clear of the eastbound way, so only the rule holds a car.
    TrafficSystem::Obstacle rig;
    rig.position = {2.0f, 0.0f, 316.0f};
    rig.halfLength = 2.5f;
    rig.halfWidth = 1.3f;
    t.setObstacles({rig});
    // The run ends inside the 20 s green, so the light cannot be what holds the car. The 6 s that
    // follow reach t = 21 s, which leaves it 5 s of green to set off.
    for (int i = 0; i < 750; ++i) t.step(0.02f);  // 15 s of green
    ASSERT_EQ(t.light(0).colour(0), TrafficLight::Colour::Green);
    EXPECT_EQ(t.cars()[0].lane, west) << "held at its line";
    EXPECT_LT(t.cars()[0].v, 0.5f);
    t.setObstacles({});
    for (int i = 0; i < 300; ++i) t.step(0.02f);
    EXPECT_NE(t.cars()[0].lane, west) << "goes once the junction is clear";
}

TEST(TrafficSystem, ARigOnALaneIsToldOfTheRedLightAheadAndNotOfAGreenOneOrOneBehindIt) {
    Crossing crossing;
    TrafficSettings s = noSpawning();
    s.greenLightTime = 10.0f;
    s.yellowLightTime = 3.0f;
    TrafficSystem t(LaneGraph(crossing.roads), s, sizes(1));
    const int south = laneAlong(t.graph(), 0);  // approach 1: red for the first 15 s
    const glm::vec3 rig = t.graph().pointAt(south, 200.0f);
    const glm::vec3 north{0.0f, 0.0f, 1.0f};
    // No step has run yet, so the light is in its first phase, with approach 0 green and approach
    // 1 red. The lane starts at z = 0 and its line is at 299, so the distance is 99 m: inside a
    // reach of 150, outside one of 50.
    const auto red = t.stopAhead(rig, north, 10.0f, 150.0f);
    ASSERT_TRUE(red.has_value());
    EXPECT_NEAR(red->distance, t.graph().lane(south).stopLine - 200.0f, 0.01f);
    EXPECT_NEAR(red->at.z, 299.0f, 0.01f);
    EXPECT_FALSE(red->stopSign);
    EXPECT_FALSE(t.stopAhead(rig, north, 10.0f, 50.0f)) << "beyond the reach";
    EXPECT_FALSE(t.stopAhead(rig, -north, 10.0f, 150.0f)) << "facing the other way";
    EXPECT_FALSE(t.stopAhead(t.graph().pointAt(south, 299.5f), north, 1.0f, 150.0f)) << "past the line";
    // Approach 1 has its green from 10 + 3 + 2 = 15 s to 25 s, and 16 s falls inside it.
    for (int i = 0; i < 800; ++i) t.step(0.02f);  // 16 s: approach 1 is green
    ASSERT_EQ(t.light(0).colour(1), TrafficLight::Colour::Green);
    EXPECT_FALSE(t.stopAhead(rig, north, 10.0f, 150.0f));
}

TEST(TrafficSystem, OnYellowACarStopsWhenItCanBrakeComfortablyAndGoesOnWhenItCannot) {
    Crossing crossing;
    TrafficSettings s = noSpawning();
    s.greenLightTime = 10.0f;
    s.yellowLightTime = 3.0f;
    TrafficSystem t(LaneGraph(crossing.roads), s, sizes(2));
    const LaneGraph& g = t.graph();
    int lane = -1;  // approach 0, from the west: green first
    for (std::size_t i = 0; i < g.lanes().size(); ++i)
        if (g.lanes()[i].road == 2 && g.lanes()[i].approach == 0) lane = static_cast<int>(i);
    ASSERT_GE(lane, 0);
    const float line = g.lane(lane).stopLine;
    // At the yellow (t = 10 s), car 0 is 12 m from the line at 12 m/s (needs 6 m/s²); car 1 is
    // 150 m back. Both drive steadily at 12 m/s until then.
    const float v = 12.0f;
    // Counts back from the yellow: 299 - 12 - 2.25 - 120 = 164.75. After 10 s at 12 m/s the front
    // bumper is at 287, and stopping in the remaining 12 m would take 12² / 24 = 6 m/s².
    ASSERT_TRUE(t.place(0, lane, line - 12.0f - 2.25f - v * 10.0f, v));
    // Starts at 66.75, 98 m behind car 0, which leaves it ample room to brake gently when the
    // light changes.
    ASSERT_TRUE(t.place(1, lane, line - 150.0f - 2.25f - v * 10.0f + 40.0f, v));
    t.idm().maxAcceleration = 1.2f;
    // Makes 12 m/s the desired speed of both cars; otherwise they would speed up or slow down and
    // miss the positions worked out above.
    for (int i : {0, 1}) t.setDesiredFactor(i, v / g.lane(lane).speedLimit);
    // Four approaches of 10 + 3 + 2 s make a cycle of 60 s, so at 30 s approach 0 has not had a
    // second green and car 1 must still be waiting.
    for (int i = 0; i < 1500; ++i) t.step(0.02f);  // 30 s: yellow at 10, red from 13 to 60
    EXPECT_NE(t.cars()[0].lane, lane) << "the near car went on through";
    EXPECT_EQ(t.cars()[1].lane, lane);
    EXPECT_LE(t.cars()[1].s + 0.5f * t.cars()[1].length, line);
    EXPECT_LT(t.cars()[1].v, 0.05f);
}

TEST(TrafficSystem, CarsStopAtAClosedBarriersStopperAndGoWhenItOpens) {
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(1000.0f, 1));
    TrafficSystem t(LaneGraph(roads), noSpawning(), sizes(3));
    const int lane = laneAlong(t.graph(), 0);
    // A stopper holds traffic from the moment it is added; the test only ever switches it off.
    const int stopper = t.addStopper({0.0f, 0.0f, 400.0f}, 4.0f);  // across both sides of the road
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.place(i, lane, 300.0f - 20.0f * static_cast<float>(i), 13.0f));
    for (int i = 0; i < 1500; ++i) {
        t.step(0.02f);
        for (const auto& c : t.cars()) ASSERT_LT(c.s + 0.5f * c.length, 399.5f);
    }
    for (const auto& c : t.cars()) EXPECT_LT(c.v, 0.05f);
    t.setStopperActive(stopper, false);
    for (int i = 0; i < 1000; ++i) t.step(0.02f);
    for (const auto& c : t.cars()) EXPECT_GT(c.s, 400.0f);
}

TEST(TrafficSystem, OnTwoLanesAFastCarOvertakesASlowOneWithoutEverTouchingIt) {
    TrafficRoads roads;
    roads.roads.push_back(straightRoad(3000.0f, 2, true));
    TrafficSystem t(LaneGraph(roads), noSpawning(), sizes(2));
    const LaneGraph& g = t.graph();
    int right = -1;
    for (std::size_t i = 0; i < g.lanes().size(); ++i)
        if (g.lanes()[i].road == 0 && g.lanes()[i].left >= 0) right = static_cast<int>(i);
    ASSERT_GE(right, 0);
    ASSERT_TRUE(t.place(0, right, 200.0f, 6.0f));   // slow: the speed limit times its share
    ASSERT_TRUE(t.place(1, right, 120.0f, 13.0f));
    t.setDesiredFactor(0, 0.4f);
    for (int i = 0; i < 4000; ++i) {
        t.step(0.02f);
        ASSERT_FALSE(anyTwoCarsTouch(t)) << "at step " << i;
    }
    // Both lanes run along the same straight road, so `s` can be compared even if the cars are in
    // different lanes. Car 1 started 80 m behind.
    EXPECT_GT(t.cars()[1].s, t.cars()[0].s + 20.0f) << "the fast car is ahead";
}

}  // namespace
}  // namespace bh::test
