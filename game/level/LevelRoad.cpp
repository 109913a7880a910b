/*
 * Turns corner points into straights and circular arcs laid end to end, then answers questions
 * about that centreline, by distance along it or by how far a ground point lies from it. build()
 * comes first: it checks the corners, fills the pieces and the length, and indexes the pieces by
 * ground cell; the queries read only that state. A failed build leaves no pieces, and the queries
 * then return fixed values such as the origin, +z or 0.
 */
#include "game/level/LevelRoad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

namespace bh {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kCell = 64.0f;  // m, the side of a cell of the piece index

glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// `d` turned by `radians` of heading (positive turns right, as heading grows clockwise from +z).
glm::vec3 turned(const glm::vec3& d, float radians) {
    // Turning +z by a quarter turn gives +x, the same sense as headings: x = 0 * c + 1 * s = 1.
    const float c = std::cos(radians), s = std::sin(radians);
    return {d.x * c + d.z * s, 0.0f, d.z * c - d.x * s};
}


float segmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = flat(b - a), ap = flat(p - a);
    // A segment of no length has no direction to project on, so the distance is taken to `a`.
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * t);
}

}  // namespace

std::string LevelRoad::number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    std::string s = text;
    // 60 prints as "60.0" and becomes "60"; -0.04 prints as "-0.0" and ends as "0".
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

std::string LevelRoad::build(const std::vector<glm::vec3>& corners, float radius) {
    pieces_.clear();
    length_ = 0.0f;
    if (corners.size() < 2) return "a road needs at least 2 points";
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0.0f)) return "the curve radius must be above 0";
    const std::size_t n = corners.size();
    std::vector<glm::vec3> dirs(n - 1);
    std::vector<float> legs(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        legs[i] = glm::length(flat(corners[i + 1] - corners[i]));
        if (legs[i] < 0.5f) return "point " + std::to_string(i + 1) + ": it lies on point " + std::to_string(i);
        dirs[i] = flat(corners[i + 1] - corners[i]) / legs[i];
    }
    // Per inner corner: the signed turn and how much of each leg its curve takes.
    std::vector<float> turns(n, 0.0f), tangents(n, 0.0f);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const glm::vec3& a = dirs[i - 1];
        const glm::vec3& b = dirs[i];
        const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
        const float angle = std::acos(cosine);
        // The tangent length below grows without limit near a half turn, so turns within 0.05 rad
        // of one are refused.
        if (angle > kPi - 0.05f) return "point " + std::to_string(i) + ": the road turns back on itself";
        // Positive when the next leg bends to the right of this one: from +z, right is +x.
        turns[i] = glm::dot(b, rightOf(a)) >= 0.0f ? angle : -angle;
        // Distance from the corner to where the arc starts and ends: radius 80 and a 90 degree
        // turn take 80 * tan(45) = 80 m of both legs.
        tangents[i] = radius * std::tan(angle / 2.0f);
    }
    // Two neighbouring curves share the leg between them, so their tangents together must fit in
    // it. The millimetre of slack lets curves that meet exactly pass despite rounding.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float needed = tangents[i] + tangents[i + 1];
        if (needed > legs[i] + 1e-3f)
            return "point " + std::to_string(tangents[i + 1] > 0.0f ? i + 1 : i) + ": curves of radius " + number(radius) +
                   " m need " + number(needed) + " m between points " + std::to_string(i) + " and " + std::to_string(i + 1) +
                   ", which are only " + number(legs[i]) + " m apart";
    }

    // Pieces of 0.1 mm or less, such as the straight between two touching curves, are dropped, so
    // directionAt() can divide by a curve's length.
    auto add = [&](Piece p) {
        p.start = length_;
        length_ += p.length;
        if (p.length > 1e-4f) pieces_.push_back(p);
    };
    // Heights run straight along each leg from corner to corner, wherever its curves cut in, so
    // two roads that share a leg share its heights too.
    auto legPoint = [&](std::size_t i, float s) {
        return corners[i] + (corners[i + 1] - corners[i]) * (legs[i] > 0.0f ? s / legs[i] : 0.0f);
    };
    glm::vec3 at = corners[0];
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 end = legPoint(i, legs[i] - tangents[i + 1]);
        Piece straight;
        straight.from = at;
        straight.to = end;
        straight.entry = dirs[i];
        straight.length = glm::length(flat(end - at));
        add(straight);
        at = end;
        // The last point has no tangent, so the loop ends here for it and legPoint(i + 1) below
        // stays within the corners.
        if (tangents[i + 1] <= 0.0f) continue;
        const float s = turns[i + 1] > 0.0f ? 1.0f : -1.0f;
        Piece curve;
        curve.curve = true;
        curve.from = at;
        curve.to = legPoint(i + 1, tangents[i + 1]);
        curve.entry = dirs[i];
        curve.radius = radius;
        curve.turn = turns[i + 1];
        // The centre lies a radius to the right for a right turn and to the left for a left one.
        curve.centre = at + rightOf(dirs[i]) * (radius * s);
        curve.length = radius * std::abs(turns[i + 1]);
        add(curve);
        at = curve.to;
    }
    // Must come last: indexing calls pointAt(), which needs the finished pieces and total length.
    indexPieces();
    return {};
}

// Needs at least one piece. A distance equal to the road's length lies before no piece's end, so
// it falls to the last piece.
const LevelRoad::Piece& LevelRoad::pieceAt(float distance) const {
    // The first piece that ends past `distance`: the ends only grow along the road.
    auto it = std::partition_point(pieces_.begin(), pieces_.end(),
                                   [distance](const Piece& p) { return !(distance < p.start + p.length); });
    return it == pieces_.end() ? pieces_.back() : *it;
}

std::int64_t LevelRoad::cellOf(float x, float z) {
    const auto ix = static_cast<std::int64_t>(std::floor(x / kCell));
    const auto iz = static_cast<std::int64_t>(std::floor(z / kCell));
    // The x index goes in the upper 32 bits and z in the lower. offsetWithin() builds its keys
    // with the same formula, so the two must change together.
    return ix * 0x100000000LL + iz;
}

void LevelRoad::indexPieces() {
    cells_.clear();
    // Points of each piece half a cell apart, each with the cells around it: every point of the
    // piece then lies in a cell that lists it.
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        // A 100 m piece gives ceil(100 / 32) + 1 = 5 steps of 20 m.
        const int samples = static_cast<int>(std::ceil(p.length / (kCell / 2.0f))) + 1;
        for (int k = 0; k <= samples; ++k) {
            const glm::vec3 q = pointAt(p.start + p.length * static_cast<float>(k) / static_cast<float>(samples));
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto& list = cells_[cellOf(q.x + static_cast<float>(dx) * kCell, q.z + static_cast<float>(dz) * kCell)];
                    // Pieces are visited in index order, so comparing with the last entry is
                    // enough to avoid duplicates.
                    if (list.empty() || list.back() != i) list.push_back(static_cast<std::uint32_t>(i));
                }
        }
    }
}

glm::vec3 LevelRoad::pointAt(float distance) const {
    if (pieces_.empty()) return glm::vec3(0.0f);
    distance = std::clamp(distance, 0.0f, length_);
    const Piece& p = pieceAt(distance);
    const float u = std::clamp(distance - p.start, 0.0f, p.length);
    const float k = p.length > 0.0f ? u / p.length : 0.0f;
    if (!p.curve) return p.from + (p.to - p.from) * k;
    const float s = p.turn > 0.0f ? 1.0f : -1.0f;
    // On an arc the radius is square to the direction of travel, so the point follows from the
    // direction; the height is interpolated separately.
    const glm::vec3 d = directionAt(distance);
    glm::vec3 q = p.centre - rightOf(d) * (p.radius * s);
    q.y = p.from.y + (p.to.y - p.from.y) * k;
    return q;
}

glm::vec3 LevelRoad::directionAt(float distance) const {
    if (pieces_.empty()) return {0.0f, 0.0f, 1.0f};
    distance = std::clamp(distance, 0.0f, length_);
    const Piece& p = pieceAt(distance);
    if (!p.curve) return p.entry;
    const float u = std::clamp(distance - p.start, 0.0f, p.length);
    return turned(p.entry, p.turn * (u / p.length));
}

float LevelRoad::headingAt(float distance) const {
    const glm::vec3 d = directionAt(distance);
    float h = std::atan2(d.x, d.z) * 180.0f / kPi;
    if (h < 0.0f) h += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which is wrapped to 0.
    return h >= 360.0f ? h - 360.0f : h;
}

std::vector<glm::vec3> LevelRoad::sample(float step) const {
    std::vector<glm::vec3> out;
    if (pieces_.empty()) return out;
    out.push_back(pieces_.front().from);
    for (const Piece& p : pieces_) {
        float each = step;
        // With radius 80 the limit is about 4.2 m, whatever larger `step` is asked for, which must
        // be above 0.
        if (p.curve) each = std::min(step, p.radius * 3.0f * kPi / 180.0f);
        const int count = std::max(1, static_cast<int>(std::ceil(p.length / each)));
        // Starts at 1 because the previous piece's end is this one's beginning.
        for (int i = 1; i <= count; ++i) out.push_back(pointAt(p.start + p.length * static_cast<float>(i) / static_cast<float>(count)));
    }
    return out;
}

float LevelRoad::offsetFrom(const Piece& piece, const glm::vec3& p) {
    if (!piece.curve) return segmentDistance(p, piece.from, piece.to);
    // On the arc when the point's bearing from the centre lies within the arc's sweep.
    const glm::vec3 v = flat(p - piece.centre);
    const glm::vec3 start = flat(piece.from - piece.centre);
    float d = std::atan2(v.x, v.z) - std::atan2(start.x, start.z);
    const float full = 2.0f * kPi;
    // Brings the difference of bearings into the direction of the turn: 0 up to a full circle for
    // a right turn, the negative range for a left one. A raw difference could jump at +-180
    // degrees.
    if (piece.turn > 0.0f) d = std::fmod(std::fmod(d, full) + full, full);
    else d = -std::fmod(std::fmod(-d, full) + full, full);
    const bool within = piece.turn > 0.0f ? d <= piece.turn : d >= piece.turn;
    if (within) return std::abs(glm::length(v) - piece.radius);
    // Outside the sweep the nearest point of the arc is one of its ends.
    return std::min(glm::length(flat(p - piece.from)), glm::length(flat(p - piece.to)));
}

float LevelRoad::offsetFrom(const glm::vec3& p) const {
    if (pieces_.empty()) return 0.0f;
    float best = std::numeric_limits<float>::max();
    for (const Piece& piece : pieces_) best = std::min(best, offsetFrom(piece, p));
    return best;
}

float LevelRoad::offsetWithin(const glm::vec3& p, float reach) const {
    if (pieces_.empty()) return 0.0f;
    // Starting from `reach` caps the result there. The cells scanned cover the square of
    // half-width `reach` around the point, so a piece passing closer is listed in one of them.
    float best = reach;
    const auto x0 = static_cast<std::int64_t>(std::floor((p.x - reach) / kCell));
    const auto x1 = static_cast<std::int64_t>(std::floor((p.x + reach) / kCell));
    const auto z0 = static_cast<std::int64_t>(std::floor((p.z - reach) / kCell));
    const auto z1 = static_cast<std::int64_t>(std::floor((p.z + reach) / kCell));
    for (std::int64_t ix = x0; ix <= x1; ++ix)
        for (std::int64_t iz = z0; iz <= z1; ++iz) {
            const auto it = cells_.find(ix * 0x100000000LL + iz);
            if (it == cells_.end()) continue;
            for (std::uint32_t i : it->second) best = std::min(best, offsetFrom(pieces_[i], p));
        }
    return best;
}

float LevelRoad::tightestRadius() const {
    float r = 0.0f;
    for (const Piece& p : pieces_)
        if (p.curve && (r == 0.0f || p.radius < r)) r = p.radius;
    return r;
}

}  // namespace bh
