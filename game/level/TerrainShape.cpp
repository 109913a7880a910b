/*
 * Builds a grid of terrain heights in two passes. heights() first walks each corridor segment and
 * records, for the grid points within its reach, the road height that governs there and how far
 * off that road is. It then visits every grid point, asks natural() for the land there and mixes
 * the two by that distance. natural() sums seeded noise, the hills and the highest mesa.
 * `wavelength` and `spacing` are divisors, so neither may be zero.
 */
#include "game/level/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bh {

namespace {

// Eases 0..1 onto 0..1 with zero slope at both ends, so blended surfaces join without a crease:
// 0.25 gives 0.15625, 0.5 gives 0.5. Nothing clamps `t`; callers keep it in range.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Works in unsigned arithmetic, where overflow wraps by definition, so negative lattice
// coordinates and large seeds are fine.
std::uint32_t hash(std::uint32_t seed, std::int32_t x, std::int32_t z) {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(z) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// -1..1 at whole lattice points.
float lattice(std::uint32_t seed, std::int32_t x, std::int32_t z) {
    // The low 16 bits, 0..65535, become 0..2 and then -1..1.
    return static_cast<float>(hash(seed, x, z) & 0xFFFFu) / 32767.5f - 1.0f;
}

}  // namespace

float TerrainShape::noise(float x, float z) const {
    // Two octaves of smoothed value noise.
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f, scale = 1.0f / wavelength;
    for (int octave = 0; octave < 2; ++octave) {
        const float gx = x * scale, gz = z * scale;
        // floor, not truncation, keeps cells even across zero: -0.5 falls in cell -1 with fraction
        // 0.5.
        const float fx = std::floor(gx), fz = std::floor(gz);
        const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
        const float u = smooth(gx - fx), v = smooth(gz - fz);
        const std::uint32_t s = seed + static_cast<std::uint32_t>(octave) * 7919u;
        const float a = lattice(s, ix, iz), b = lattice(s, ix + 1, iz);
        const float c = lattice(s, ix, iz + 1), d = lattice(s, ix + 1, iz + 1);
        // Bilinear mix of the four corners. At u = v = 1 the terms cancel down to d, so
        // neighbouring cells agree along their shared edges.
        sum += amplitude * (a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v);
        total += amplitude;
        amplitude *= 0.35f;
        scale *= 2.7f;
    }
    // Dividing by the summed amplitudes, 1 + 0.35, keeps the result within -1..1, so `relief`
    // bounds the rise and fall.
    return sum / total;
}

float TerrainShape::natural(float x, float z) const {
    float h = relief > 0.0f ? relief * noise(x, z) : 0.0f;
    for (const Hill& hill : hills) {
        // Most hills stand far off: skip them before the square root (a margin keeps the edge's test as it was).
        const glm::vec2 off = glm::vec2(x, z) - hill.position;
        if (glm::dot(off, off) > hill.radius * hill.radius * 1.001f) continue;
        const float d = glm::length(off) / hill.radius;
        if (d < 1.0f) h += hill.height * smooth(1.0f - d);
    }
    float plateau = 0.0f;
    for (const Mesa& m : mesas) {
        const float d = glm::length(glm::vec2(x, z) - m.position) / m.radius;
        // With radius 300 and top 0.5, a point 225 m out has d = 0.75, and 0.25 / 0.5 eases to
        // half the height; within 150 m the min holds it at full height.
        if (d < 1.0f) plateau = std::max(plateau, m.height * smooth(std::min(1.0f, (1.0f - d) / (1.0f - m.top))));
    }
    return h + plateau;
}

bool TerrainShape::covers(float x, float z) const {
    const glm::vec2 far = extent();
    return x >= corner.x && x <= far.x && z >= corner.y && z <= far.y;
}

std::vector<float> TerrainShape::heights(const std::vector<Corridor>& corridors) const {
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::vector<float> h(count);
    // Per grid point: the horizontal distance to the nearest corridor and the road's height there.
    std::vector<float> nearest(count, std::numeric_limits<float>::max());
    std::vector<float> roadHeight(count, 0.0f);
    std::vector<float> flatOut(count, 0.0f);
    for (const Corridor& c : corridors) {
        // Flat until no triangle that touches the carriageway can reach a sloping grid point.
        const float flatZone = c.halfWidth + shoulder + spacing * 1.5f;
        // Past this distance the corridor leaves the land alone. With the default sizes the flat
        // zone is 5 + 3 + 12 = 20 m and the reach 60 m.
        const float reach = flatZone + blend;
        for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
            const glm::vec3 a = c.points[i], b = c.points[i + 1];
            const glm::vec2 a2(a.x, a.z), ab(b.x - a.x, b.z - a.z);
            const float len2 = glm::dot(ab, ab);
            const glm::vec2 lo = glm::min(a2, a2 + ab) - glm::vec2(reach), hi = glm::max(a2, a2 + ab) + glm::vec2(reach);
            // Only the grid points in the segment's widened box are visited. For a segment far off
            // the grid the clamped range comes out empty and the loops do not run.
            const int c0 = std::max(0, static_cast<int>(std::floor((lo.x - corner.x) / spacing)));
            const int c1 = std::min(columns - 1, static_cast<int>(std::ceil((hi.x - corner.x) / spacing)));
            const int r0 = std::max(0, static_cast<int>(std::floor((lo.y - corner.y) / spacing)));
            const int r1 = std::min(rows - 1, static_cast<int>(std::ceil((hi.y - corner.y) / spacing)));
            for (int r = r0; r <= r1; ++r)
                for (int col = c0; col <= c1; ++col) {
                    const glm::vec2 p = corner + glm::vec2(static_cast<float>(col), static_cast<float>(r)) * spacing;
                    // The closest place along the segment, held to its ends; two equal points
                    // would divide by zero, so they count as t = 0.
                    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a2, ab) / len2, 0.0f, 1.0f) : 0.0f;
                    const float d = glm::length(p - (a2 + ab * t));
                    const std::size_t k = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(col);
                    // Corridors compete by distance beyond their own flat zone, not from the
                    // centreline. A point 18 m from a road with a 20 m zone (-2) stays with it
                    // although another road with a 16 m zone is only 15 m away (-1). On a tie the
                    // earlier segment stays.
                    if (d - flatZone < nearest[k] - flatOut[k]) {
                        nearest[k] = d;
                        flatOut[k] = flatZone;
                        roadHeight[k] = a.y + (b.y - a.y) * t;
                    }
                }
        }
    }
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) {
            const std::size_t k = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(col);
            const glm::vec2 p = corner + glm::vec2(static_cast<float>(col), static_cast<float>(r)) * spacing;
            const float land = natural(p.x, p.y);
            // A point no corridor reached still holds the largest float and so falls through to
            // plain land. With blend 40, road 100 and land 120, a point 10 m beyond gets 103.125.
            const float beyond = nearest[k] - flatOut[k];
            if (beyond <= 0.0f) h[k] = roadHeight[k];
            else if (beyond < blend) h[k] = roadHeight[k] + (land - roadHeight[k]) * smooth(beyond / blend);
            else h[k] = land;
        }
    return h;
}

}  // namespace bh
