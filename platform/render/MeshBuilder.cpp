/*
 * Builds flat-shaded convex solids out of single polygons. Boxes, tubes and wedges are reduced to
 * an outline that prism() extrudes, and the solids and loose polygons all end in face(), which
 * places the points, finds the normal, turns the face outwards and adds it to the current slot.
 * The slot and transform are state that stays until set again; shapes that need a transform of
 * their own put the caller's back afterwards. build() copies the slots into a Mesh, so the builder
 * can go on being used.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace bh {

namespace {

// The mean of the corners, which for a convex outline lies inside it; prism() needs such a point
// to tell outwards from inwards.
glm::vec2 centroid(const std::vector<glm::vec2>& points) {
    glm::vec2 c(0.0f);
    for (const glm::vec2& p : points) c += p;
    return points.empty() ? c : c / static_cast<float>(points.size());
}

// The shoelace sum, positive for counter-clockwise points. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0 and gives 1; the other way round it gives -1.
float signedArea(const std::vector<glm::vec2>& points) {
    float a = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& p = points[i];
        const glm::vec2& q = points[(i + 1) % points.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * a;
}

// Each corner replaced by two points `cut` along its edges (at most 40% of an edge), so the
// corner becomes a small facet.
std::vector<glm::vec2> cutCorners(const std::vector<glm::vec2>& points, float cut) {
    std::vector<glm::vec2> out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& p = points[i];
        // Adding n first keeps the unsigned index from wrapping below zero at i = 0.
        const glm::vec2& prev = points[(i + n - 1) % n];
        const glm::vec2& next = points[(i + 1) % n];
        const float toPrev = glm::length(prev - p), toNext = glm::length(next - p);
        // A corner lying on its neighbour has no edge direction, and the division below would be
        // by zero.
        if (toPrev <= 0.0f || toNext <= 0.0f) continue;
        // Both ends of an edge are cut, so the 40% limit leaves at least a fifth of it. On an edge
        // of 1, a cut of 0.08 gives points at 0.08 and 0.92, and a cut of 0.5 gives 0.4 and 0.6.
        out.push_back(p + (prev - p) * (std::min(cut, 0.4f * toPrev) / toPrev));
        out.push_back(p + (next - p) * (std::min(cut, 0.4f * toNext) / toNext));
    }
    return out;
}

// The outline moved inwards by `by` (counter-clockwise points): each edge's line offset, and
// neighbouring lines met.
std::vector<glm::vec2> inset(const std::vector<glm::vec2>& points, float by) {
    const std::size_t n = points.size();
    std::vector<glm::vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& a = points[(i + n - 1) % n];
        const glm::vec2& b = points[i];
        const glm::vec2& c = points[(i + 1) % n];
        // Neighbouring points must differ, as an edge of no length has no direction.
        const glm::vec2 d1 = glm::normalize(b - a), d2 = glm::normalize(c - b);
        const glm::vec2 n1(-d1.y, d1.x), n2(-d2.y, d2.x);  // inward for a counter-clockwise outline
        const glm::vec2 p1 = a + n1 * by, p2 = b + n2 * by;
        const float cross = d1.x * d2.y - d1.y * d2.x;
        // The edges run on in a straight line, so their offset lines don't cross at one point;
        // moving straight inwards gives the same outline.
        if (std::abs(cross) < 1e-6f) {
            out[i] = b + n1 * by;
            continue;
        }
        const glm::vec2 w = p2 - p1;
        // How far along the first offset line the second one crosses it. For a unit square's
        // corner (0,0), reached from (0,1) and left towards (1,0), with `by` 0.1: p1 is (0.1, 1),
        // t is 0.9 and the new corner is (0.1, 0.1).
        const float t = (w.x * d2.y - w.y * d2.x) / cross;
        out[i] = p1 + d1 * t;
    }
    return out;
}

// Measured along the axes, so a slanted outline counts by its bounding box. The limits start
// inside out so that the first point sets both.
float shortestSpan(const std::vector<glm::vec2>& points) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return std::min(hi.x - lo.x, hi.y - lo.y);
}

}  // namespace

std::vector<glm::vec2> regularPolygon(int segments, float radius, float phaseDegrees) {
    std::vector<glm::vec2> out;
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a = glm::radians(phaseDegrees) + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        out.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return out;
}

// At least one part, so slot 0 exists and the clamp in slot() has a valid range.
MeshBuilder::MeshBuilder(int submeshes) : parts_(static_cast<std::size_t>(std::max(submeshes, 1))) {}

MeshBuilder& MeshBuilder::slot(int slot) {
    slot_ = std::clamp(slot, 0, static_cast<int>(parts_.size()) - 1);
    return *this;
}

// Replaces the former transform. To nest a placement, multiply it with currentTransform() first.
MeshBuilder& MeshBuilder::transform(const glm::mat4& transform) {
    transform_ = transform;
    return *this;
}

void MeshBuilder::face(std::vector<glm::vec3> points, const glm::vec3& inside) {
    if (points.size() < 3) return;
    for (glm::vec3& p : points) p = glm::vec3(transform_ * glm::vec4(p, 1.0f));
    // The inside point moves with the face, so the test below still finds outwards under a
    // mirroring transform.
    const glm::vec3 in = glm::vec3(transform_ * glm::vec4(inside, 1.0f));
    // Newell's normal: sound for any planar polygon, whatever its first corner.
    glm::vec3 n(0.0f), middle(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const glm::vec3& q = points[(i + 1) % points.size()];
        n += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
        middle += p;
    }
    middle /= static_cast<float>(points.size());
    const float length = glm::length(n);
    // The length is twice the face's area, so a face squeezed to a line or a point is left out.
    if (length < 1e-9f) return;
    n /= length;
    // The points may come in either winding. Reversing them and negating the normal go together,
    // or the lit side and the visible side would disagree.
    if (glm::dot(n, middle - in) < 0.0f) {
        std::reverse(points.begin(), points.end());
        n = -n;
    }
    Part& part = parts_[static_cast<std::size_t>(slot_)];
    // Indices count from the start of this slot's own vertices; addSubmesh() shifts them again
    // when the mesh is built.
    const auto base = static_cast<std::uint32_t>(part.vertices.size());
    // Texture coordinates projected along the face's main axis, one unit a metre.
    const glm::vec3 a = glm::abs(n);
    for (const glm::vec3& p : points) {
        // Taken from the placed points, so the texture runs on across neighbouring faces in the
        // same plane instead of restarting on each.
        const glm::vec2 uv = a.x >= a.y && a.x >= a.z ? glm::vec2(p.z, p.y) : a.y >= a.z ? glm::vec2(p.x, p.z) : glm::vec2(p.x, p.y);
        part.vertices.push_back({p, n, uv});
    }
    // A fan from the first corner, which is why faces must be convex: four points give 0, 1, 2 and
    // 0, 2, 3.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
        for (std::uint32_t k : {0u, i, i + 1}) part.indices.push_back(base + k);
}

void MeshBuilder::polygon(const std::vector<glm::vec3>& points) {
    if (points.size() < 3) return;
    // Facing the side the points wind counter-clockwise towards: put "inside" behind it.
    glm::vec3 n(0.0f), middle(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        n += glm::cross(points[i], points[(i + 1) % points.size()]);
        middle += points[i];
    }
    middle /= static_cast<float>(points.size());
    if (glm::length(n) < 1e-9f) return;
    // For (0,0,0), (1,0,0), (0,1,0) the normal is +z, so "inside" lies at z = -1 and the face
    // looks towards +z.
    face(points, middle - glm::normalize(n));
}

void MeshBuilder::prism(const std::vector<glm::vec2>& outlineZY, float width, float bevel) {
    if (outlineZY.size() < 3 || width <= 0.0f) return;
    std::vector<glm::vec2> outline = outlineZY;
    // inset() takes inwards to be left of each edge, which holds only for counter-clockwise
    // points.
    if (signedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    const glm::vec2 mid = centroid(outline);
    const glm::vec3 inside(0.0f, mid.y, mid.x);
    // At most 30% of the smaller of width and span, so `inner` stays at 0.2 of the width or more
    // and the sides never vanish. A width of 0.1 allows a bevel of 0.03.
    bevel = std::clamp(bevel, 0.0f, 0.3f * std::min(width, shortestSpan(outline)));
    if (bevel > 0.0f) outline = cutCorners(outline, bevel);
    // The cap has as many points as the outline, in the same order; the rim faces below join them
    // by index.
    const std::vector<glm::vec2> cap = bevel > 0.0f ? inset(outline, bevel) : outline;
    const float outer = 0.5f * width, inner = outer - bevel;
    const std::size_t n = outline.size();
    auto at = [](const glm::vec2& p, float x) { return glm::vec3(x, p.y, p.x); };

    std::vector<glm::vec3> end;
    for (const glm::vec2& p : cap) end.push_back(at(p, outer));
    face(end, inside);
    end.clear();
    for (const glm::vec2& p : cap) end.push_back(at(p, -outer));
    face(end, inside);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // The sides stop at `inner` and the rim faces slope from there to the smaller cap at
        // `outer`. A unit cube with bevel 0.08 has sides to 0.42 and caps at 0.5, and comes to 60
        // triangles against 12 when sharp.
        face({at(outline[i], -inner), at(outline[j], -inner), at(outline[j], inner), at(outline[i], inner)}, inside);
        if (bevel > 0.0f) {
            face({at(outline[i], inner), at(outline[j], inner), at(cap[j], outer), at(cap[i], outer)}, inside);
            face({at(outline[i], -inner), at(outline[j], -inner), at(cap[j], -outer), at(cap[i], -outer)}, inside);
        }
    }
}

void MeshBuilder::box(const glm::vec3& center, const glm::vec3& size, float bevel) {
    // A bevel on a part thinner than a hand's width is lost at any distance: keep it sharp.
    if (std::min({size.x, size.y, size.z}) < kSmallestBevelledSide) bevel = 0.0f;
    // Outline points are (z, y), so depth comes first.
    const glm::vec2 h(0.5f * size.z, 0.5f * size.y);
    const glm::vec2 c(center.z, center.y);
    const glm::mat4 keep = transform_;
    // The prism is centred on x = 0, so only x needs a transform; y and z are in the outline.
    // Multiplying on the right moves the box along its own axes before the caller's placement.
    transform_ = keep * glm::translate(glm::mat4(1.0f), glm::vec3(center.x, 0.0f, 0.0f));
    prism({c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y), c + glm::vec2(-h.x, h.y)}, size.x, bevel);
    transform_ = keep;
}

void MeshBuilder::taperedBox(const glm::vec3& center, const glm::vec2& bottom, const glm::vec2& top, float height,
                             float topShiftZ) {
    const float y0 = center.y - 0.5f * height, y1 = center.y + 0.5f * height;
    auto b = [&](float sx, float sz) { return glm::vec3(center.x + sx * 0.5f * bottom.x, y0, center.z + sz * 0.5f * bottom.y); };
    auto t = [&](float sx, float sz) {
        return glm::vec3(center.x + sx * 0.5f * top.x, y1, center.z + topShiftZ + sz * 0.5f * top.y);
    };
    // Midway between the centres of bottom and top, so it follows the shift and stays inside a
    // raked box.
    const glm::vec3 inside = 0.5f * (b(0, 0) + t(0, 0));
    face({b(-1, -1), b(1, -1), b(1, 1), b(-1, 1)}, inside);
    face({t(-1, -1), t(1, -1), t(1, 1), t(-1, 1)}, inside);
    face({b(-1, 1), b(1, 1), t(1, 1), t(-1, 1)}, inside);
    face({b(-1, -1), b(1, -1), t(1, -1), t(-1, -1)}, inside);
    face({b(1, -1), b(1, 1), t(1, 1), t(1, -1)}, inside);
    face({b(-1, -1), b(-1, 1), t(-1, 1), t(-1, -1)}, inside);
}

// The 90° phase puts the first corner at the top. With 12 segments the two caps take 10 triangles
// each and the sides 24, 44 in all.
void MeshBuilder::tubeX(const glm::vec3& center, float radius, float length, int segments) {
    std::vector<glm::vec2> ring = regularPolygon(segments, radius, 90.0f);
    for (glm::vec2& p : ring) p += glm::vec2(center.z, center.y);
    const glm::mat4 keep = transform_;
    transform_ = keep * glm::translate(glm::mat4(1.0f), glm::vec3(center.x, 0.0f, 0.0f));
    prism(ring, length, 0.0f);
    transform_ = keep;
}

void MeshBuilder::tubeY(const glm::vec3& center, float radius, float length, int segments) {
    const glm::mat4 keep = transform_;
    // Applied right to left: a quarter turn about z takes +x to +y round the tube's own centre,
    // and only then is it moved to `center`.
    transform_ = keep * glm::translate(glm::mat4(1.0f), center) *
                 glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1));
    tubeX(glm::vec3(0.0f), radius, length, segments);
    transform_ = keep;
}

void MeshBuilder::tubeZ(const glm::vec3& center, float radius, float length, int segments) {
    const glm::mat4 keep = transform_;
    // The negative quarter turn about y takes +x to +z.
    transform_ = keep * glm::translate(glm::mat4(1.0f), center) *
                 glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), glm::vec3(0, 1, 0));
    tubeX(glm::vec3(0.0f), radius, length, segments);
    transform_ = keep;
}

void MeshBuilder::wedge(const glm::vec3& center, const glm::vec3& size, float bevel) {
    const glm::vec2 c(center.z, center.y);
    const glm::vec2 h(0.5f * size.z, 0.5f * size.y);
    const glm::mat4 keep = transform_;
    transform_ = keep * glm::translate(glm::mat4(1.0f), glm::vec3(center.x, 0.0f, 0.0f));
    // Back bottom, front bottom, back top: the missing fourth corner makes the slope.
    prism({c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(-h.x, h.y)}, size.x, bevel);
    transform_ = keep;
}

int MeshBuilder::triangleCount() const {
    std::size_t n = 0;
    for (const Part& p : parts_) n += p.indices.size() / 3;
    return static_cast<int>(n);
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Empty slots at the end are left out (nothing to draw); earlier ones keep their numbers.
    std::size_t used = parts_.size();
    while (used > 0 && parts_[used - 1].indices.empty()) --used;
    // An empty slot in the middle becomes a submesh with no indices: with slots 0 and 2 filled out
    // of 4, the mesh has three submeshes. A builder with no shapes gives a mesh with none.
    for (std::size_t i = 0; i < used; ++i) mesh->addSubmesh(parts_[i].vertices, parts_[i].indices);
    return mesh;
}

std::shared_ptr<Mesh> makeShapeMesh(std::string_view name) {
    MeshBuilder b;
    if (name == "bevelBox") b.box(glm::vec3(0.0f), glm::vec3(1.0f), 0.08f);
    else if (name == "wedge") b.wedge(glm::vec3(0.0f), glm::vec3(1.0f));
    else if (name == "taperedBox") b.taperedBox(glm::vec3(0.0f), glm::vec2(1.0f), glm::vec2(0.6f), 1.0f);
    else if (name == "tube") b.tubeY(glm::vec3(0.0f), 0.5f, 1.0f, 12);
    else return nullptr;
    return b.build(std::string(name));
}

}  // namespace bh
