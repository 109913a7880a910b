/*
 * Turns road centrelines into directed lane polylines, joins them at junctions with curved
 * connector lanes, and answers where a point lies relative to a lane. The constructor builds in a
 * fixed order: road lanes first, then the connectors, which read the finished road lanes, and last
 * the bounds and grid cells over both kinds. The queries work on the result: positions and
 * directions are looked up in the cumulative lengths, while projections test segments one by one,
 * either the whole lane or those the grid lists around the point.
 */
#include "platform/traffic/LaneGraph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace bh {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// Horizontal unit vector to the right of a direction (+y up, +z forward: right is +x).
glm::vec3 rightOf(const glm::vec3& dir) {
    const glm::vec3 r = glm::cross(kUp, flat(dir));
    const float len = glm::length(r);
    // A vertical or zero direction has no right side, so +x stands in for it instead of a division
    // by zero.
    return len > 1e-6f ? r / len : glm::vec3(1.0f, 0.0f, 0.0f);
}

// The polyline moved `offset` metres to the right, each point along the mean of its segments'
// right vectors.
std::vector<glm::vec3> offsetLine(const std::vector<glm::vec3>& pts, float offset) {
    std::vector<glm::vec3> out;
    out.reserve(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        glm::vec3 r{0.0f};
        if (i > 0) r += rightOf(pts[i] - pts[i - 1]);
        if (i + 1 < pts.size()) r += rightOf(pts[i + 1] - pts[i]);
        const float len = glm::length(r);
        r = len > 1e-6f ? r / len : glm::vec3(1.0f, 0.0f, 0.0f);
        // Keep the lane's width through a bend: the mitre grows as 1 / cos(half the turn).
        float scale = 1.0f;
        // At a 90 degree bend r lies 45 degrees from each segment's right vector, so the dot is
        // 0.707 and the point moves 1.414 times the offset. The floor of 0.5 caps the stretch at
        // double; without it a hairpin would throw its corner far out.
        if (i > 0 && i + 1 < pts.size()) scale = 1.0f / std::max(0.5f, glm::dot(r, rightOf(pts[i + 1] - pts[i])));
        out.push_back(pts[i] + r * offset * scale);
    }
    return out;
}

// Lengths are measured in 3D, so a slope counts at its full length. The first entry is 0 and the
// last is the length of the whole line.
std::vector<float> cumulativeOf(const std::vector<glm::vec3>& pts) {
    std::vector<float> c(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) c[i] = c[i - 1] + glm::length(pts[i] - pts[i - 1]);
    return c;
}

glm::vec3 along(const std::vector<glm::vec3>& pts, const std::vector<float>& cum, float s) {
    if (pts.empty()) return glm::vec3(0.0f);
    if (s <= 0.0f || pts.size() == 1) return pts.front();
    if (s >= cum.back()) return pts.back();
    // The first entry above s ends the segment that holds s, and the one before it starts it. The
    // returns above leave only 0 < s < cum.back(), so both i and i + 1 exist. With cum 0, 10, 25
    // and s = 12, it points at 25, i is 1 and t is 2/15.
    const auto it = std::upper_bound(cum.begin(), cum.end(), s);
    const std::size_t i = static_cast<std::size_t>(it - cum.begin()) - 1;
    const float seg = cum[i + 1] - cum[i];
    const float t = seg > 1e-6f ? (s - cum[i]) / seg : 0.0f;
    return glm::mix(pts[i], pts[i + 1], t);
}

// A smooth curve from the end of one lane to the start of another.
std::vector<glm::vec3> connector(const glm::vec3& p0, const glm::vec3& d0, const glm::vec3& p3, const glm::vec3& d3) {
    // The inner control points of this cubic Bézier lie along the two lanes' directions, so the
    // curve leaves and arrives without a kink. The reach is half the distance between the ends,
    // but at least 0.5 m, so the control points stay apart from the ends even when the ends
    // coincide.
    const float reach = std::max(1.0f, glm::length(p3 - p0)) * 0.5f;
    const glm::vec3 p1 = p0 + d0 * reach, p2 = p3 - d3 * reach;
    std::vector<glm::vec3> out;
    constexpr int kPieces = 10;
    for (int i = 0; i <= kPieces; ++i) {
        const float t = static_cast<float>(i) / kPieces, u = 1.0f - t;
        out.push_back(u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3);
    }
    return out;
}

}  // namespace

LaneGraph::LaneGraph(const TrafficRoads& roads) {
    // Which junction, and which of its ends, each road end meets.
    std::map<std::pair<int, bool>, std::pair<int, int>> endAt;
    for (std::size_t j = 0; j < roads.junctions.size(); ++j) {
        const TrafficJunction& jn = roads.junctions[j];
        // Pushed in the order of roads.junctions, so one index serves both lists.
        junctions_.push_back({jn.lights, jn.stopSigns, static_cast<int>(jn.ends.size())});
        for (std::size_t e = 0; e < jn.ends.size(); ++e)
            endAt[{jn.ends[e].road, jn.ends[e].last}] = {static_cast<int>(j), static_cast<int>(e)};
    }
    const auto junctionOf = [&](int road, bool last) -> std::pair<int, int> {
        const auto it = endAt.find({road, last});
        return it == endAt.end() ? std::pair{-1, -1} : it->second;
    };
    const auto setback = [&](int junction) {
        return junction < 0 ? 0.0f : roads.junctions[static_cast<std::size_t>(junction)].stopLineSetback;
    };

    // Road lanes: per road and direction (0 along the points, 1 against), outermost lane first.
    std::vector<std::vector<int>> byRoad[2];
    byRoad[0].resize(roads.roads.size());
    byRoad[1].resize(roads.roads.size());
    for (std::size_t r = 0; r < roads.roads.size(); ++r) {
        const TrafficRoad& road = roads.roads[r];
        const int n = road.lanesPerDirection;
        // A skipped road keeps its empty lists in byRoad: the indexes still match the roads, and
        // turns to or from it make no connectors.
        if (n <= 0 || road.points.size() < 2) continue;
        const float laneWidth = road.width / static_cast<float>(road.oneWay ? n : 2 * n);
        for (int dir = 0; dir < (road.oneWay ? 1 : 2); ++dir) {
            std::vector<glm::vec3> centre = road.points;
            if (dir == 1) std::reverse(centre.begin(), centre.end());
            const bool endsLast = dir == 0;  // the lane ends at the road's last point
            const auto [jEnd, eEnd] = junctionOf(static_cast<int>(r), endsLast);
            for (int k = 0; k < n; ++k) {
                // Offsets are metres to the right of travel. A two-way road 12 m wide with n = 2
                // has 3 m lanes at 4.5 and 1.5; a one-way road of that width has 6 m lanes at +3
                // and -3. Direction 1 needs no change of sign, because its centreline was reversed
                // and right now means the other side.
                const float offset = road.oneWay ? road.width * 0.5f - (static_cast<float>(k) + 0.5f) * laneWidth
                                                 : (static_cast<float>(n - k) - 0.5f) * laneWidth;
                Lane lane;
                lane.points = offsetLine(centre, offset);
                lane.cumulative = cumulativeOf(lane.points);
                lane.length = lane.cumulative.back();
                lane.speedLimit = road.speedLimit;
                lane.width = laneWidth;
                lane.road = static_cast<int>(r);
                lane.junction = jEnd;
                lane.approach = eEnd;
                if (jEnd >= 0) {
                    const auto& jn = junctions_[static_cast<std::size_t>(jEnd)];
                    // The stop line stays at -1 where the junction has neither lights nor stop
                    // signs. A setback longer than the lane puts it at the lane's start.
                    if (jn.lights || jn.stopSigns) lane.stopLine = std::max(0.0f, lane.length - setback(jEnd));
                }
                byRoad[dir][r].push_back(static_cast<int>(lanes_.size()));
                lanes_.push_back(std::move(lane));
            }
            auto& group = byRoad[dir][r];
            for (std::size_t k = 0; k < group.size(); ++k) {
                Lane& l = lanes_[static_cast<std::size_t>(group[k])];
                // Lane 0 is the outermost, so a higher k lies further left. The lanes at the edges
                // keep -1 on their open side.
                if (k + 1 < group.size()) l.left = group[k + 1];
                if (k > 0) l.right = group[k - 1];
            }
        }
    }
    // The lanes that come in at a road end, and the ones that leave from it.
    const auto incoming = [&](int road, bool last) -> const std::vector<int>& {
        // Direction 0 arrives at the road's last point and direction 1 at its first; outgoing is
        // the mirror image.
        return byRoad[last ? 0 : 1][static_cast<std::size_t>(road)];
    };
    const auto outgoing = [&](int road, bool last) -> const std::vector<int>& {
        return byRoad[last ? 1 : 0][static_cast<std::size_t>(road)];
    };
    const auto join = [&](int from, int to, int junction) {
        // These references point into lanes_, and the push_back below may reallocate it.
        // Everything needed from them goes into c first, and the source lane is then looked up
        // again by index.
        const Lane& a = lanes_[static_cast<std::size_t>(from)];
        const Lane& b = lanes_[static_cast<std::size_t>(to)];
        Lane c;
        c.points = connector(a.points.back(), directionAt(from, a.length), b.points.front(), directionAt(to, 0.0f));
        c.cumulative = cumulativeOf(c.points);
        c.length = c.cumulative.back();
        c.speedLimit = std::min(a.speedLimit, b.speedLimit);
        c.width = b.width;
        c.junction = junction;
        c.approach = a.approach;  // the end it came in by
        c.next = {to};
        const int id = static_cast<int>(lanes_.size());
        lanes_.push_back(std::move(c));
        lanes_[static_cast<std::size_t>(from)].next.push_back(id);
    };

    // Junctions: every allowed turn joins lane k of the incoming end to lane k of the outgoing
    // one (or its outermost lane when it has fewer).
    for (std::size_t j = 0; j < roads.junctions.size(); ++j) {
        const TrafficJunction& jn = roads.junctions[j];
        std::vector<TrafficJunction::Turn> turns = jn.turns;
        if (turns.empty())
            for (int a = 0; a < static_cast<int>(jn.ends.size()); ++a)
                for (int b = 0; b < static_cast<int>(jn.ends.size()); ++b)
                    if (a != b) turns.push_back({a, b});
        for (const auto& t : turns) {
            if (t.from < 0 || t.to < 0 || t.from >= static_cast<int>(jn.ends.size()) ||
                t.to >= static_cast<int>(jn.ends.size()))
                continue;
            const auto& from = jn.ends[static_cast<std::size_t>(t.from)];
            const auto& to = jn.ends[static_cast<std::size_t>(t.to)];
            // Checked here because incoming and outgoing index byRoad without a check of their
            // own.
            if (from.road < 0 || to.road < 0 || from.road >= static_cast<int>(roads.roads.size()) ||
                to.road >= static_cast<int>(roads.roads.size()))
                continue;
            const auto& in = incoming(from.road, from.last);
            const auto& out = outgoing(to.road, to.last);
            // With three lanes in and two out, lanes 0, 1 and 2 lead to 0, 1 and 1. The test for
            // an empty out keeps out.size() - 1 from wrapping round where no lane leaves, as at
            // the far end of a one-way road.
            for (std::size_t k = 0; k < in.size() && !out.empty(); ++k)
                join(in[k], out[std::min(k, out.size() - 1)], static_cast<int>(j));
        }
    }
    // Dead ends are left alone: a car that reaches one leaves play there. Turning back would
    // sweep it across both lanes, where a rig starting or parking by the road's end stands.

    for (Lane& l : lanes_) {
        // Seeded from the lane's first point, since starting at zero would stretch the box to the
        // world's origin. Road lanes have at least two points and connectors eleven, so there is
        // one to read.
        l.boundsMin = l.boundsMax = l.points.front();
        for (const glm::vec3& p : l.points) {
            l.boundsMin = glm::min(l.boundsMin, p);
            l.boundsMax = glm::max(l.boundsMax, p);
        }
        for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
            // A segment is listed in each cell its bounding box touches, so a diagonal one also
            // lands in cells it doesn't cross; that costs extra tests but loses no segment. From x
            // = 20 to x = 60 it covers columns 0 to 2. The floor matters below zero: a plain cast
            // would put x = -3 in column 0 instead of -1.
            const glm::vec3 lo = glm::min(l.points[k], l.points[k + 1]), hi = glm::max(l.points[k], l.points[k + 1]);
            for (int x = static_cast<int>(std::floor(lo.x / kCell)); x <= static_cast<int>(std::floor(hi.x / kCell)); ++x)
                for (int z = static_cast<int>(std::floor(lo.z / kCell)); z <= static_cast<int>(std::floor(hi.z / kCell)); ++z)
                    l.cells[cellKey(x, z)].push_back(static_cast<int>(k));
        }
    }
}

// Expects p already flattened to y = 0, as the segment ends are here; a height left in it would
// count as distance.
void LaneGraph::nearestOnSegment(const Lane& l, std::size_t k, const glm::vec3& p, Projection& best) {
    const glm::vec3 a = flat(l.points[k]), b = flat(l.points[k + 1]);
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The nearest place is found in the ground plane, but the fraction t is then applied to the 3D
    // cumulative lengths, so s remains in lane metres on a slope.
    const float t = len2 > 1e-9f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = a + ab * t;
    const float d = glm::length(p - q);
    if (d < best.distance) {
        best.distance = d;
        best.s = l.cumulative[k] + (l.cumulative[k + 1] - l.cumulative[k]) * t;
        // Where t was clamped to an end, p - q also has a part along the lane. Lateral keeps only
        // the sideways part, while distance holds the whole.
        best.lateral = glm::dot(p - q, rightOf(ab));
        // Only the lane's outer ends count: before the start of the first segment or past the end
        // of the last. Overshooting an inner segment at a bend doesn't set it.
        best.beyond = (k == 0 && glm::dot(p - a, ab) < 0.0f) || (k + 2 == l.points.size() && glm::dot(p - b, ab) > 0.0f);
    }
}

LaneGraph::Projection LaneGraph::projectNear(int i, const glm::vec3& world, float radius) const {
    const Lane& l = lane(i);
    Projection best;
    // This value comes back unchanged when the cells hold no segment, with s still 0, so check
    // distance before using s.
    best.distance = 1e30f;
    const glm::vec3 p = flat(world);
    const int x0 = static_cast<int>(std::floor((p.x - radius) / kCell)), x1 = static_cast<int>(std::floor((p.x + radius) / kCell));
    const int z0 = static_cast<int>(std::floor((p.z - radius) / kCell)), z1 = static_cast<int>(std::floor((p.z + radius) / kCell));
    // A segment listed in several cells is tested several times; the strict comparison in
    // nearestOnSegment makes the repeats change nothing.
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (const auto it = l.cells.find(cellKey(x, z)); it != l.cells.end())
                for (int k : it->second) nearestOnSegment(l, static_cast<std::size_t>(k), p, best);
    return best;
}

glm::vec3 LaneGraph::pointAt(int i, float s) const {
    const Lane& l = lane(i);
    return along(l.points, l.cumulative, s);
}

glm::vec3 LaneGraph::directionAt(int i, float s) const {
    const Lane& l = lane(i);
    if (l.points.size() < 2) return {0.0f, 0.0f, 1.0f};
    const auto it = std::upper_bound(l.cumulative.begin(), l.cumulative.end(), std::clamp(s, 0.0f, l.length));
    // At s = length upper_bound returns the end, and the limit on the next line brings k back to
    // the last segment. The constructor relies on this to get the direction in which a lane
    // arrives at a junction.
    std::size_t k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - l.cumulative.begin())) - 1;
    k = std::min(k, l.points.size() - 2);
    const glm::vec3 d = l.points[k + 1] - l.points[k];
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

LaneGraph::Projection LaneGraph::project(int i, const glm::vec3& world) const {
    const Lane& l = lane(i);
    Projection best;
    best.distance = 1e30f;
    const glm::vec3 p = flat(world);
    // Goes through the whole lane, so it finds an answer at any distance, at a cost that grows
    // with the number of points.
    for (std::size_t k = 0; k + 1 < l.points.size(); ++k) nearestOnSegment(l, k, p, best);
    return best;
}

bool LaneGraph::near(int i, const glm::vec3& world, float margin) const {
    const Lane& l = lane(i);
    // A cheap first test: a curved lane's box also holds ground far from the lane, so true only
    // means a projection may be worth making.
    return world.x >= l.boundsMin.x - margin && world.x <= l.boundsMax.x + margin && world.z >= l.boundsMin.z - margin &&
           world.z <= l.boundsMax.z + margin;
}

}  // namespace bh
