/*
 * Measures along a polyline: it turns distances into points and directions, and positions back
 * into distances. The lookups share a cache of the cumulative distance at each point, which
 * ensureCache() fills on demand and rebuild() renews. Lengths include height differences, while
 * the nearest-point search compares ground positions only. The same points, cut short at both
 * ends, also become the road handed to traffic.
 */
#include "game/level/LevelRoute.h"

#include <algorithm>
#include <limits>

#include "platform/content/ComponentRegistry.h"

namespace bh {

void LevelRoute::describe(ComponentType<LevelRoute>& t) {
    // LevelSceneWriter::road() writes these three names, so both sides must change together.
    t.field("points", &LevelRoute::points).field("width", &LevelRoute::width).field("lanes", &LevelRoute::lanes);
}

void LevelRoute::rebuild() {
    // Emptying the cache makes the count check in ensureCache() fail, which forces a recount even
    // when the number of points is unchanged.
    cumulative_.clear();
    ensureCache();
}

void LevelRoute::ensureCache() const {
    if (cumulative_.size() == points.size()) return;
    cumulative_.assign(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + glm::length(points[i] - points[i - 1]);
}

float LevelRoute::length() const {
    ensureCache();
    return cumulative_.empty() ? 0.0f : cumulative_.back();
}

std::size_t LevelRoute::segmentAt(float distance) const {
    ensureCache();
    if (points.size() < 2) return 0;
    // First point whose cumulative distance lies beyond `distance`; its segment starts one before.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    // With cumulative distances 0, 50 and 120, a distance of 60 finds the third point and so
    // segment 1.
    std::size_t i = it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    // The full length lies beyond no point, so it would name the last point; the last segment
    // begins one before it.
    return std::min(i, points.size() - 2);
}

glm::vec3 LevelRoute::pointAt(float distance) const {
    if (points.empty()) return glm::vec3(0.0f);
    if (points.size() == 1) return points.front();
    const float d = std::clamp(distance, 0.0f, length());
    const std::size_t i = segmentAt(d);
    const float seg = cumulative_[i + 1] - cumulative_[i];
    const float t = seg > 0.0f ? (d - cumulative_[i]) / seg : 0.0f;
    return glm::mix(points[i], points[i + 1], t);
}

glm::vec3 LevelRoute::directionAt(float distance) const {
    if (points.size() < 2) return glm::vec3(0.0f, 0.0f, 1.0f);
    const float d = std::clamp(distance, 0.0f, length());
    std::size_t i = segmentAt(d);
    // Zero-length segments (a point repeated by hand) say nothing: look for the next real one.
    for (std::size_t k = i; k + 1 < points.size(); ++k) {
        const glm::vec3 v = points[k + 1] - points[k];
        if (glm::length(v) > 1e-6f) return glm::normalize(v);
    }
    // No real segment ahead, as when the road ends in repeated points: take the nearest one
    // behind.
    for (std::size_t k = i; k-- > 0;) {
        const glm::vec3 v = points[k + 1] - points[k];
        if (glm::length(v) > 1e-6f) return glm::normalize(v);
    }
    return glm::vec3(0.0f, 0.0f, 1.0f);
}

float LevelRoute::distanceAlong(const glm::vec3& position) const {
    return distanceAlong(position, 0.0f, std::numeric_limits<float>::max());
}

float LevelRoute::distanceAlong(const glm::vec3& position, float from, float to) const {
    ensureCache();
    if (points.size() < 2) return 0.0f;
    const glm::vec2 p(position.x, position.z);
    float best = std::numeric_limits<float>::max();
    float bestDistance = std::clamp(from, 0.0f, length());
    // Distances only grow along the points: start at the first segment that reaches `from`, so a
    // long road costs no more than a short one.
    const auto first = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), from);
    // The search above begins at the second point, so subtracting one cannot go below segment 0.
    for (auto i = static_cast<std::size_t>(first - cumulative_.begin()) - 1; i + 1 < points.size(); ++i) {
        if (cumulative_[i] > to) break;
        const glm::vec2 a(points[i].x, points[i].z);
        const glm::vec2 b(points[i + 1].x, points[i + 1].z);
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        float t = len2 > 0.0f ? glm::dot(p - a, ab) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const glm::vec2 q = a + ab * t;
        const float d2 = glm::dot(p - q, p - q);
        // Strictly nearer, so where two legs are equally close the earlier one wins.
        if (d2 < best) {
            best = d2;
            // The fraction found on the ground is applied to the segment's full length, slope
            // included, to match the other distances.
            bestDistance = cumulative_[i] + t * (cumulative_[i + 1] - cumulative_[i]);
        }
    }
    // A segment crossing the edge of the window can give a distance outside it, so the window is
    // applied again.
    return std::clamp(bestDistance, std::max(from, 0.0f), std::min(to, length()));
}

TrafficRoads LevelRoute::trafficRoads() const {
    TrafficRoads roads;
    // Traffic turns back short of the road's ends, where the job's rig couples and parks.
    const float total = length();
    // Below 2 * 70 + 100 = 240 m there is no traffic road.
    if (total < 2.0f * kTrafficEndClearance + 100.0f) return roads;
    TrafficRoad road;
    road.points.push_back(pointAt(kTrafficEndClearance));
    ensureCache();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float at = cumulative_[i];
        // The extra metre keeps a corner from landing almost on one of the two cut ends.
        if (at > kTrafficEndClearance + 1.0f && at < total - kTrafficEndClearance - 1.0f) road.points.push_back(points[i]);
    }
    road.points.push_back(pointAt(total - kTrafficEndClearance));
    road.width = width;
    // Four lanes give two each way; two, three or one give one.
    road.lanesPerDirection = std::max(1, lanes / 2);
    roads.roads.push_back(std::move(road));
    return roads;
}

}  // namespace bh
