#include "game/autopilot/LanePath.h"

#include <algorithm>
#include <cmath>

#include "game/level/LevelRoute.h"

namespace bh {

namespace {

// 0 at a, 1 at b, smooth in between.
float smoothstep(float a, float b, float x) {
    if (b <= a) return x >= b ? 1.0f : 0.0f;
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

LanePath::LanePath(const LevelRoute& route) : route_(&route), length_(route.length()) {
    // Keep right: with two or more lanes, the middle of the first lane right of the centreline.
    laneOffset_ = route.lanes >= 2 ? route.laneWidth() * 0.5f : 0.0f;
}

void LanePath::addStop(float at, float offset) {
    stops_.push_back({at, offset});
    std::sort(stops_.begin(), stops_.end(), [](const Stop& a, const Stop& b) { return a.at < b.at; });
}

glm::vec3 LanePath::centre(float distance) const {
    if (!route_) return glm::vec3(0.0f);
    if (distance < 0.0f) return route_->pointAt(0.0f) + route_->directionAt(0.0f) * distance;
    if (distance > length_) return route_->pointAt(length_) + route_->directionAt(length_) * (distance - length_);
    return route_->pointAt(distance);
}

glm::vec3 LanePath::direction(float distance) const {
    if (!route_) return glm::vec3(0.0f, 0.0f, 1.0f);
    return route_->directionAt(std::clamp(distance, 0.0f, length_));
}

glm::vec3 LanePath::right(float distance) const {
    const glm::vec3 f = flat(direction(distance));
    // +y up, +z forward: right is +x for a heading of 0.
    return glm::vec3(f.z, 0.0f, -f.x);
}

float LanePath::offsetAt(float distance) const {
    float offset = laneOffset_;
    for (const Stop& s : stops_) {
        const float in = smoothstep(s.at - kHoldBefore - kBlendIn, s.at - kHoldBefore, distance);
        const float out = 1.0f - smoothstep(s.at + kHoldAfter, s.at + kHoldAfter + kBlendIn, distance);
        const float w = std::min(in, out);
        if (w > 0.0f) offset = offset + (s.offset - offset) * w;
    }
    return offset;
}

glm::vec3 LanePath::point(float distance) const { return centre(distance) + right(distance) * offsetAt(distance); }

float LanePath::curvature(float distance) const {
    // Turn of the heading over a few metres either side: smooths the corners of the polyline.
    constexpr float kSpan = 6.0f;
    const glm::vec3 a = flat(direction(distance - kSpan));
    const glm::vec3 b = flat(direction(distance + kSpan));
    const float turn = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    return turn / (2.0f * kSpan);
}

LanePath::Place LanePath::place(const glm::vec3& world) const { return place(world, -1e9f, 1e9f); }

LanePath::Place LanePath::place(const glm::vec3& world, float from, float to) const {
    Place p;
    if (!route_) return p;
    float d = route_->distanceAlong(world, std::max(from, 0.0f), std::min(to, length_));
    // Before the start or past the end, measure along the straight extension.
    const glm::vec3 rel = world - centre(d);
    const float along = glm::dot(rel, flat(direction(d)));
    if ((d <= 0.0f && along < 0.0f) || (d >= length_ && along > 0.0f)) d += along;
    p.distance = d;
    p.offset = glm::dot(world - centre(d), right(d));
    return p;
}

}  // namespace bh
