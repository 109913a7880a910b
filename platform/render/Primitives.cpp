/*
 * Builds meshes from numbers alone: boxes, planes, round shapes, a wheel, road ribbons and
 * terrain. Each maker fills a vertex list and an index list, often through the small helpers at
 * the top, and hands them to a Mesh as a submesh. The helpers append, offsetting their indices by
 * the vertices already there, so several can share one pair of lists. Triangles are wound so that
 * cross(second - first, third - first) points to the visible side, and a change to vertex order
 * has to keep that. makeBuiltinMesh maps names to the makers with their default sizes.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace bh {

namespace {

constexpr float kTau = glm::two_pi<float>();

// A face seen from outside: a bottom-left, b top-left, c top-right, d bottom-right, so that
// cross(b - a, c - a) points out of it and u runs to the viewer's right, v up.
void quad(std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx, const glm::vec3& a, const glm::vec3& b,
          const glm::vec3& c, const glm::vec3& d, const glm::vec3& n) {
    // Taken before the pushes, so the indices stay right when the list already holds other faces.
    const auto base = static_cast<std::uint32_t>(v.size());
    v.push_back({a, n, {0.0f, 0.0f}});
    v.push_back({b, n, {0.0f, 1.0f}});
    v.push_back({c, n, {1.0f, 1.0f}});
    v.push_back({d, n, {1.0f, 0.0f}});
    for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) idx.push_back(base + k);
}

// One face of a box with outward normal `n` and screen-up `up` for a viewer facing it.
void boxFace(std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx, const glm::vec3& half, const glm::vec3& n,
             const glm::vec3& up) {
    // Left-handed world: a viewer looking along -n has cross(up, -n) on the right.
    const glm::vec3 right = glm::cross(up, -n);
    // With a unit axis, the dot product picks that axis's half extent. For half (1, 2, 3) and n =
    // (0, 0, -1), c is (0, 0, -3), r is (1, 0, 0) and u is (0, 2, 0), so the first corner is (-1,
    // -2, -3).
    const glm::vec3 c = n * glm::dot(glm::abs(n), half);
    const glm::vec3 r = right * glm::dot(glm::abs(right), half);
    const glm::vec3 u = up * glm::dot(glm::abs(up), half);
    quad(v, idx, c - r - u, c - r + u, c + r + u, c + r - u, n);
}

// A flat disc in the plane x = `x`, facing `facing` (+1 or -1 along x), of `segments` wedges.
void disc(std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx, float x, float radius, float facing,
          int segments) {
    const auto centre = static_cast<std::uint32_t>(v.size());
    const glm::vec3 n(facing, 0.0f, 0.0f);
    v.push_back({{x, 0.0f, 0.0f}, n, {0.5f, 0.5f}});
    // The rim gets segments + 1 points, the last on top of the first, so the index loop below
    // needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float y = std::cos(a), z = std::sin(a);
        v.push_back({{x, y * radius, z * radius}, n, {0.5f + 0.5f * y, 0.5f + 0.5f * z}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(i);
        // The rim angle runs from y towards z, which is anticlockwise about +x; a disc facing -x
        // swaps the last two indices to turn its triangles over.
        if (facing > 0.0f) {
            idx.insert(idx.end(), {centre, a, a + 1});
        } else {
            idx.insert(idx.end(), {centre, a + 1, a});
        }
    }
}

// A ring band about x between radii, facing outward (+1) or inward (-1), from x0 to x1.
void band(std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx, float radius, float x0, float x1,
          float facing, int segments) {
    const auto base = static_cast<std::uint32_t>(v.size());
    // Each step adds a pair, even at x0 and odd at x1. The closing pair repeats the first position
    // but has u = 1 instead of 0, without which the last strip would squeeze the whole texture
    // backwards.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = kTau * t;
        const glm::vec3 dir(0.0f, std::cos(a), std::sin(a));
        v.push_back({glm::vec3(x0, 0.0f, 0.0f) + dir * radius, dir * facing, {t, 0.0f}});
        v.push_back({glm::vec3(x1, 0.0f, 0.0f) + dir * radius, dir * facing, {t, 1.0f}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = base + static_cast<std::uint32_t>(2 * i);
        // Normals and winding must flip together: `facing` has already turned the normals, and
        // this turns the triangles to match.
        if (facing > 0.0f) {
            idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        } else {
            idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
}

// A flat ring (annulus) in the plane x = `x` between two radii.
void annulus(std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx, float x, float inner, float outer,
             float facing, int segments) {
    const auto base = static_cast<std::uint32_t>(v.size());
    const glm::vec3 n(facing, 0.0f, 0.0f);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = kTau * t;
        const glm::vec3 dir(0.0f, std::cos(a), std::sin(a));
        v.push_back({glm::vec3(x, 0.0f, 0.0f) + dir * inner, n, {t, 0.0f}});
        v.push_back({glm::vec3(x, 0.0f, 0.0f) + dir * outer, n, {t, 1.0f}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = base + static_cast<std::uint32_t>(2 * i);
        // The branches are the reverse of those in band(): here the odd vertex of a pair lies
        // further out in radius, not further along x.
        if (facing > 0.0f) {
            idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        } else {
            idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> makeBox(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    // The four sides share +y as their up direction. Faces don't share vertices, which keeps the
    // edges hard: 6 * 4 = 24 vertices and 36 indices.
    for (const glm::vec3& n : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
        boxFace(v, idx, h, n, {0, 1, 0});
    // Top and bottom need another up direction, since the cross product in boxFace would be zero
    // with up parallel to the normal. The chosen ones put +x on the right for both.
    boxFace(v, idx, h, {0, 1, 0}, {0, 0, 1});
    boxFace(v, idx, h, {0, -1, 0}, {0, 0, -1});
    auto mesh = std::make_shared<Mesh>("box");
    mesh->addSubmesh(v, idx);
    return mesh;
}

std::shared_ptr<Mesh> makePlane(const glm::vec2& size, int segments) {
    segments = std::max(1, segments);
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    const auto n = static_cast<std::uint32_t>(segments);
    for (std::uint32_t j = 0; j <= n; ++j) {
        for (std::uint32_t i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float w = static_cast<float>(j) / static_cast<float>(n);
            v.push_back({{(u - 0.5f) * size.x, 0.0f, (w - 0.5f) * size.y}, {0, 1, 0}, {u, w}});
        }
    }
    for (std::uint32_t j = 0; j < n; ++j) {
        for (std::uint32_t i = 0; i < n; ++i) {
            // Rows are n + 1 vertices long. With 2 segments the last cell has a = 1 * 3 + 1 = 4, b
            // = 5, c = 7 and d = 8, the last of the 9 vertices.
            const std::uint32_t a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            // c lies towards +z and b towards +x, and cross(z, x) is +y, so the plane is seen from
            // above.
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_shared<Mesh>("plane");
    mesh->addSubmesh(v, idx);
    return mesh;
}

std::shared_ptr<Mesh> makeSphere(float radius, int rings, int segments) {
    // Fewer than 2 rings or 3 segments would enclose no volume.
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = glm::pi<float>() * t;
        // Every ring, the poles included, has segments + 1 vertices: the extra one carries u = 1
        // at the seam, and each column keeps its own u at the pole.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float az = kTau * u;
            // x = -sin so that u runs to the right seen from outside.
            const glm::vec3 n(-std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az));
            v.push_back({n * radius, n, {u, 1.0f - t}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // At the poles one of the pair would have no area.
            if (r > 0) idx.insert(idx.end(), {a, b, c});
            if (r + 1 < static_cast<std::uint32_t>(rings)) idx.insert(idx.end(), {b, d, c});
        }
    }
    auto mesh = std::make_shared<Mesh>("sphere");
    mesh->addSubmesh(v, idx);
    return mesh;
}

std::shared_ptr<Mesh> makeCylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    // Built about x with the wheel helpers, then turned so its axis is y.
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    const float h = height * 0.5f;
    // The side and caps keep separate vertices at the rim, so the side shades round while the caps
    // stay flat.
    band(v, idx, radius, -h, h, 1.0f, segments);
    disc(v, idx, h, radius, 1.0f, segments);
    disc(v, idx, -h, radius, -1.0f, segments);
    Mesh aboutX;
    aboutX.addSubmesh(v, idx);
    auto mesh = std::make_shared<Mesh>("cylinder");
    // A quarter turn about z takes +x to +y, so the cap at x = h ends up on top. Being a rotation
    // and not a mirroring, it leaves the winding valid.
    mesh->append(aboutX, glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    return mesh;
}

std::shared_ptr<Mesh> makeCone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    const float h = height * 0.5f;
    const glm::vec3 apex(0.0f, h, 0.0f), centre(0.0f, -h, 0.0f);
    auto rimPoint = [&](int i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(radius * std::cos(a), -h, radius * std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a = rimPoint(i), b = rimPoint(i + 1);
        // Each facet its own normal: the flat-shaded look, one triangle a side.
        const glm::vec3 n = glm::normalize(glm::cross(apex - a, b - a));
        // Each segment adds six vertices of its own, three for the side and three for the base,
        // because the facet normals differ and can't be shared.
        const auto at = static_cast<std::uint32_t>(v.size());
        v.push_back({a, n, {0.0f, 0.0f}});
        v.push_back({apex, n, {0.5f, 1.0f}});
        v.push_back({b, n, {1.0f, 0.0f}});
        idx.insert(idx.end(), {at, at + 1, at + 2});
        const auto base = static_cast<std::uint32_t>(v.size());
        v.push_back({a, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f}});
        v.push_back({b, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f}});
        v.push_back({centre, {0.0f, -1.0f, 0.0f}, {0.5f, 0.5f}});
        // The rim angle runs from x towards z, so going a, b, centre makes the base face down,
        // matching the normals given above.
        idx.insert(idx.end(), {base, base + 1, base + 2});
    }
    auto mesh = std::make_shared<Mesh>("cone");
    mesh->addSubmesh(v, idx);
    return mesh;
}

std::shared_ptr<Mesh> makeFacetedSphere(float radius, int rings, int segments) {
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    auto point = [&](int r, int s) {
        const float lat = glm::pi<float>() * (0.5f - static_cast<float>(r) / static_cast<float>(rings));
        // Ring 0 is the top pole at +90 degrees and the last ring the bottom pole. Taking s modulo
        // segments makes the closing column land exactly on column 0.
        const float lon = glm::two_pi<float>() * static_cast<float>(s % segments) / static_cast<float>(segments);
        // A fixed bump per grid point (the seam shares it): lumpy, but the same every time.
        const bool pole = r == 0 || r == rings;
        // The bump moves a point by at most 7 percent of the radius. Poles get none: it depends on
        // s, so each column would otherwise put its pole at a different height and tear the
        // surface open.
        const float bump = pole ? 1.0f : 1.0f + 0.07f * std::sin(static_cast<float>(r * 7 + (s % segments) * 13));
        return radius * bump * glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    };
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    auto triangle = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const auto at = static_cast<std::uint32_t>(v.size());
        // Corners are copied per triangle so that each facet keeps its flat normal. The texture is
        // projected along z, and a bump can carry it slightly past the 0 to 1 range.
        for (const glm::vec3& p : {a, b, c}) v.push_back({p, n, {0.5f + 0.5f * p.x / radius, 0.5f + 0.5f * p.y / radius}});
        idx.insert(idx.end(), {at, at + 1, at + 2});
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s), d = point(r + 1, s + 1);
            // Wound outwards; at the poles one of the pair would have no area.
            if (r > 0) triangle(a, b, c);
            if (r + 1 < rings) triangle(b, d, c);
        }
    auto mesh = std::make_shared<Mesh>("facetedSphere");
    mesh->addSubmesh(v, idx);
    return mesh;
}

std::shared_ptr<Mesh> makeWheel(const WheelShape& shape) {
    // The hub uses half as many segments, so a minimum of 6 still leaves it 3.
    const int seg = std::max(6, shape.segments);
    const float hw = shape.width * 0.5f;
    // Capping the rim at 95 percent of the radius keeps some sidewall: radius 0.4 with a rim of
    // 0.5 gives a rim of 0.38.
    const float rim = std::min(shape.rimRadius, shape.radius * 0.95f);
    std::vector<MeshVertex> tv;
    std::vector<std::uint32_t> ti;
    band(tv, ti, shape.radius, -hw, hw, 1.0f, seg);
    annulus(tv, ti, hw, rim, shape.radius, 1.0f, seg);
    annulus(tv, ti, -hw, rim, shape.radius, -1.0f, seg);
    // The rim sits a little inside the sidewalls, with a hub standing out of it.
    std::vector<MeshVertex> rv;
    std::vector<std::uint32_t> ri;
    // For a width of 0.2, hw is 0.1 and the rim's discs sit at 0.08 either side of the middle.
    const float inset = hw * 0.8f;
    band(rv, ri, rim, -inset, inset, -1.0f, seg);
    disc(rv, ri, inset, rim, 1.0f, seg);
    disc(rv, ri, -inset, rim, -1.0f, seg);
    const float hub = rim * 0.3f;
    // The hub is built on the +x side only, from the rim's disc out to the sidewall plane, so the
    // wheel's two sides differ.
    band(rv, ri, hub, inset, hw, 1.0f, seg / 2);
    disc(rv, ri, hw, hub, 1.0f, seg / 2);
    auto mesh = std::make_shared<Mesh>("wheel");
    // The order decides the material slots: tread and sidewalls are submesh 0, rim and hub submesh
    // 1.
    mesh->addSubmesh(tv, ti);
    mesh->addSubmesh(rv, ri);
    return mesh;
}

std::shared_ptr<Mesh> makeRoadRibbon(const RoadShape& road) {
    auto mesh = std::make_shared<Mesh>("road");
    const std::size_t n = road.points.size();
    // One point has no direction to follow; the caller gets a mesh without submeshes, not null.
    if (n < 2) return mesh;
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    float travelled = 0.0f;
    // Replaces a zero or negative length, which would divide by zero or run the texture backwards.
    const float uvLength = road.uvLength > 0.0f ? road.uvLength : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p = road.points[i];
        if (i > 0) travelled += glm::length(p - road.points[i - 1]);
        // The tangent at a joint averages both segments, so the ribbon keeps its width in bends.
        glm::vec3 dir = road.points[std::min(i + 1, n - 1)] - road.points[i == 0 ? 0 : i - 1];
        // Leaving out the height difference keeps `right` level before banking, on a climb too;
        // the vertices still take their height from p.
        dir.y = 0.0f;
        // Coinciding points or a vertical step leave no horizontal direction, and normalizing a
        // zero vector would give NaN; +z stands in.
        if (glm::length(dir) < 1e-6f) dir = glm::vec3(0, 0, 1);
        dir = glm::normalize(dir);
        glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
        float bank = 0.0f;
        // A single value banks the whole road. Otherwise values go point by point, and points
        // beyond the end of the list stay level.
        if (road.bankingDegrees.size() == 1) bank = road.bankingDegrees[0];
        else if (i < road.bankingDegrees.size()) bank = road.bankingDegrees[i];
        // A positive angle lifts the right edge: heading +z, right is +x and turns towards +y.
        right = glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(bank), dir) * glm::vec4(right, 0.0f));
        const glm::vec3 up = glm::normalize(glm::cross(dir, right));
        // Distance along the road, not the point number, drives the texture, so uneven spacing
        // doesn't stretch it. With uvLength 5, a point 10 along gets v = 2.
        const float vCoord = travelled / uvLength;
        v.push_back({p - right * (road.width * 0.5f), up, {0.0f, vCoord}});
        v.push_back({p + right * (road.width * 0.5f), up, {1.0f, vCoord}});
    }
    for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(n); ++i) {
        const std::uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        // Left, next left, right: the first edge runs forward and the second to the right, so the
        // triangles face up.
        idx.insert(idx.end(), {l0, l1, r0, r0, l1, r1});
    }
    mesh->addSubmesh(v, idx);
    return mesh;
}

std::shared_ptr<Mesh> makeTerrainGrid(const glm::vec2& size, const glm::ivec2& cells,
                                      const std::function<float(float x, float z)>& height) {
    const int cx = std::max(1, cells.x), cz = std::max(1, cells.y);
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    for (int j = 0; j <= cz; ++j) {
        for (int i = 0; i <= cx; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cx);
            const float w = static_cast<float>(j) / static_cast<float>(cz);
            const float x = (u - 0.5f) * size.x, z = (w - 0.5f) * size.y;
            // An empty height function gives flat ground. The grid is centred on the origin, so a
            // size of 100 samples from -50 to 50, and the upward normal only holds the place until
            // the heights are all known.
            v.push_back({{x, height ? height(x, z) : 0.0f, z}, {0, 1, 0}, {u, w}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(cx + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cz); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cx); ++i) {
            const std::uint32_t a = j * stride + i, b = a + 1, c = a + stride, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_shared<Mesh>("terrain");
    mesh->addSubmesh(v, idx);
    // Has to come after addSubmesh, since the slopes follow from the finished triangles.
    mesh->recalculateNormals();
    return mesh;
}

std::vector<std::shared_ptr<Mesh>> makeTerrainChunks(const glm::vec2& size, const glm::ivec2& cells,
                                                     const glm::ivec2& chunks,
                                                     const std::function<float(float x, float z)>& height) {
    // The whole terrain is built first so that its normals take in the cells on both sides of a
    // chunk border. Computed chunk by chunk, they would differ along the shared edges and show as
    // seams.
    const auto whole = makeTerrainGrid(size, cells, height);
    // Must match the clamping in makeTerrainGrid, as the row length cx + 1 used below is that
    // grid's.
    const int cx = std::max(1, cells.x), cz = std::max(1, cells.y);
    // No more chunks than cells, so each chunk holds at least one cell.
    const int nx = std::clamp(chunks.x, 1, cx), nz = std::clamp(chunks.y, 1, cz);
    const auto& all = whole->vertices();
    std::vector<std::shared_ptr<Mesh>> out;
    for (int b = 0; b < nz; ++b) {
        for (int a = 0; a < nx; ++a) {
            // Cell ranges split as evenly as the counts allow; neighbours share their edge vertices.
            const int i0 = a * cx / nx, i1 = (a + 1) * cx / nx, j0 = b * cz / nz, j1 = (b + 1) * cz / nz;
            std::vector<MeshVertex> v;
            std::vector<std::uint32_t> idx;
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) v.push_back(all[static_cast<std::size_t>(j * (cx + 1) + i)]);
            // Indices count within the chunk, so the row length is the chunk's own: 4 vertices for
            // cells 0 to 3.
            const auto stride = static_cast<std::uint32_t>(i1 - i0 + 1);
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(j1 - j0); ++j) {
                for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(i1 - i0); ++i) {
                    const std::uint32_t p = j * stride + i, q = p + 1, r = p + stride, t = r + 1;
                    idx.insert(idx.end(), {p, r, q, q, r, t});
                }
            }
            auto mesh = std::make_shared<Mesh>("terrain chunk");
            mesh->addSubmesh(v, idx);
            out.push_back(std::move(mesh));
        }
    }
    return out;
}

// Each call makes a new mesh; sharing is left to MeshLibrary::mesh, which asks here first, so
// these names win over a family's. Null tells it to go on looking.
std::shared_ptr<Mesh> makeBuiltinMesh(std::string_view name) {
    if (name == "box") return makeBox();
    if (name == "plane") return makePlane();
    if (name == "sphere") return makeSphere();
    if (name == "cylinder") return makeCylinder();
    if (name == "cone") return makeCone();
    if (name == "facetedSphere") return makeFacetedSphere();
    if (name == "wheel") return makeWheel();
    if (name == "quad") {
        auto made = std::make_shared<Mesh>("quad");
        std::vector<MeshVertex> v;
        std::vector<std::uint32_t> idx;
        // A unit square in the xy plane, facing -z and visible from that side, with +x on the
        // viewer's right.
        quad(v, idx, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0, 0, -1});
        made->addSubmesh(v, idx);
        return made;
    }
    return nullptr;
}

}  // namespace bh
