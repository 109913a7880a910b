/*
 * Builds shapes with MeshBuilder and judges them by their geometry rather than by stored vertex
 * lists. One helper pairs up triangle edges to find gaps and flipped faces; the other measures
 * signed volume, which also shows whether faces point outwards. The shape table runs both, along
 * with bounds and normals, on a fresh builder per case. Later tests cover bevels, slots and
 * submeshes, then a library that makes meshes from names, where the edge check is used again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"

namespace bh::test {
namespace {

using Key = std::tuple<long, long, long>;
// Snaps a position to steps of 0.0001, so that corners stored several times for flat shading
// compare equal despite rounding: x = 0.50001 and x = 0.5 both give 5000.
Key key(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every edge a triangle runs along is run the other way by a neighbour: no gaps, no face turned
// round. Returns the edges that have no partner.
int unmatchedEdges(const Mesh& m) {
    // Holds a signed count per direction. A triangle adds 1 to an edge as it runs and takes 1 from
    // the reverse, so a neighbour running it the other way brings both entries back to 0.
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const Key a = key(v[idx[t + e]].position), b = key(v[idx[t + (e + 1) % 3]].position);
            if (a == b) continue;
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    int open = 0;
    for (const auto& [edge, count] : edges) open += std::abs(count);
    // An open edge is in the map under both directions, as +1 and -1. A lone triangle therefore
    // sums to 6, which is halved to 3.
    return open / 2;
}

// Volume by the divergence theorem: only right for a closed mesh wound outwards.
float volume(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    float sum = 0.0f;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        sum += glm::dot(v[idx[t]].position, glm::cross(v[idx[t + 1]].position, v[idx[t + 2]].position));
    // Each triangle forms a tetrahedron with the origin, and its signed volume is this triple
    // product over 6. Faces turned towards the origin subtract, so a box lying away from the
    // origin still comes out right.
    return sum / 6.0f;
}

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> make;
    glm::vec3 min, max;
    float volume;  // 0: not checked (bevels take some off)
};

TEST(MeshBuilder, EveryShapeIsClosedWoundOutwardsAndFlatShadedWhereItShouldBe) {
    const float hexArea = 1.5f * std::sqrt(3.0f) * 0.25f;  // radius 0.5
    const ShapeCase cases[] = {
        {"sharp box", [](MeshBuilder& b) { b.box({1, 2, 3}, {2, 1, 4}); }, {0, 1.5f, 1}, {2, 2.5f, 5}, 8.0f},
        {"bevelled box", [](MeshBuilder& b) { b.box({0, 0, 0}, {2, 1, 4}, 0.1f); }, {-1, -0.5f, -2}, {1, 0.5f, 2}, 0.0f},
        {"raked, tapered box", [](MeshBuilder& b) { b.taperedBox({0, 1, 0}, {2, 2}, {1, 1}, 2, 0.5f); },
         {-1, 0, -1}, {1, 2, 1}, 0.0f},
        {"tube along y", [](MeshBuilder& b) { b.tubeY({0, 0, 0}, 0.5f, 2, 6); }, {-0.5f, -1, -0.44f}, {0.5f, 1, 0.44f},
         2.0f * hexArea},
        {"tube along z", [](MeshBuilder& b) { b.tubeZ({0, 0, 5}, 0.5f, 2, 6); }, {-0.44f, -0.5f, 4}, {0.44f, 0.5f, 6},
         2.0f * hexArea},
        {"wedge", [](MeshBuilder& b) { b.wedge({0, 0, 0}, {2, 1, 1}); }, {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}, 1.0f},
        {"bevelled prism of a cab outline",
         [](MeshBuilder& b) { b.prism({{-1, 0}, {1, 0}, {1, 1.5f}, {0.5f, 2.5f}, {-1, 2.5f}}, 2.4f, 0.12f); },
         {-1.2f, 0, -1}, {1.2f, 2.5f, 1}, 0.0f},
        {"mirrored by its transform",
         [](MeshBuilder& b) {
             // A mirror reverses winding as well as position. The expected volume stays positive,
             // so the builder has to turn the triangles back; the wedge from x = 0 to 1 lands at
             // -1 to 0.
             b.transform(glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
             b.wedge({0.5f, 0, 0}, {1, 1, 1});
         },
         {-1, -0.5f, -0.5f}, {0, 0.5f, 0.5f}, 0.5f},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.make(b);
        const auto mesh = b.build(c.name);
        // An empty mesh has no unmatched edges, so without this it would pass the edge check
        // below.
        ASSERT_GT(mesh->triangleCount(), 0u);
        EXPECT_EQ(b.triangleCount(), static_cast<int>(mesh->triangleCount()));
        EXPECT_EQ(unmatchedEdges(*mesh), 0);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(mesh->bounds().min[a], c.min[a], 0.01f) << "axis " << a;
            EXPECT_NEAR(mesh->bounds().max[a], c.max[a], 0.01f) << "axis " << a;
        }
        const glm::vec3 size = c.max - c.min;
        // The loose bound is a quarter of the bounding box, so the 2 × 2 × 2 tapered box must hold
        // more than 2. It still catches an inside-out mesh, whose volume is negative.
        if (c.volume > 0.0f) EXPECT_NEAR(volume(*mesh), c.volume, 0.01f);
        else EXPECT_GT(volume(*mesh), 0.5f * size.x * size.y * size.z * 0.5f);
        // Each triangle's vertices carry the normal its winding gives: flat shading.
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const glm::vec3 n = glm::cross(v[idx[t + 1]].position - v[idx[t]].position, v[idx[t + 2]].position - v[idx[t]].position);
            if (glm::length(n) < 1e-8f) continue;
            // 0.999 allows about 2.6° of error. Normals averaged across two sides of a six-sided
            // tube would be 30° off, a dot product of 0.87, and fail.
            for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(glm::normalize(n), v[idx[t + k]].normal), 0.999f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshBuilder, ABevelCutsTheEdgesAndCornersOfABox) {
    MeshBuilder sharp, bevelled, thin;
    sharp.box({0, 0, 0}, {1, 1, 1});
    bevelled.box({0, 0, 0}, {1, 1, 1}, 0.1f);
    thin.box({0, 0, 0}, {1, 0.05f, 1}, 0.02f);
    EXPECT_EQ(sharp.triangleCount(), 12);
    EXPECT_EQ(thin.triangleCount(), 12) << "a plate too thin to show a bevel stays a plain box";
    // 6 faces, 12 edge strips, 8 corners (each corner a pair of small facets where two strips meet).
    EXPECT_GT(bevelled.triangleCount(), 12 + 24);
    const auto mesh = bevelled.build("b");
    // A vertex at a cut corner lies inside the sharp corner by the bevel on two axes.
    for (const MeshVertex& p : mesh->vertices()) {
        const glm::vec3 a = glm::abs(p.position);
        // Counts the axes on which the vertex reaches the box's outer face at 0.5, with a little
        // room for rounding. A bevelled vertex such as (0.5, 0.4, 0.4) scores 1; one on a sharp
        // edge scores 2.
        int atFace = 0;
        for (int k = 0; k < 3; ++k) atFace += a[k] > 0.499f;
        EXPECT_LE(atFace, 1) << "a sharp corner or edge is left at " << p.position.x << " " << p.position.y << " " << p.position.z;
    }
}

TEST(MeshBuilder, ShapesGoToTheSubmeshOfTheirSlot) {
    MeshBuilder b(3);
    b.slot(2).box({0, 0, 0}, {1, 1, 1});
    b.slot(0).wedge({0, 0, 0}, {1, 1, 1});
    b.slot(9).box({5, 0, 0}, {1, 1, 1});  // past the last slot: the last one
    const auto mesh = b.build("m");
    ASSERT_EQ(mesh->submeshes().size(), 3u);
    EXPECT_EQ(mesh->submeshes()[0].indexCount, 8u * 3u);
    // An unused slot between used ones keeps an empty submesh, so that submesh 2 still stands for
    // slot 2.
    EXPECT_EQ(mesh->submeshes()[1].indexCount, 0u);
    EXPECT_EQ(mesh->submeshes()[2].indexCount, 24u * 3u);
    // Slots left empty at the end draw nothing and are not there.
    MeshBuilder trailing(3);
    trailing.slot(0).box({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(trailing.build("t")->submeshes().size(), 1u);
    EXPECT_TRUE(MeshBuilder(2).build("none")->submeshes().empty());
}

TEST(MeshLibrary, AFamilyMakesEachSetOfArgumentsOnceAndContentCanNameTheShapes) {
    MeshLibrary lib;
    int made = 0;
    std::string asked;
    EXPECT_TRUE(lib.defineFamily("crate", [&](std::string_view args) -> std::shared_ptr<Mesh> {
        ++made;
        asked = std::string(args);
        if (args == "none") return nullptr;
        MeshBuilder b;
        b.box({0, 0, 0}, {1, 1, 1});
        return b.build("crate");
    }));
    EXPECT_FALSE(lib.defineFamily("crate", [](std::string_view) { return std::shared_ptr<Mesh>(); }));
    // A name with a space could not be looked up: the first space in a request ends the family
    // name, and the rest goes to the maker as its arguments.
    EXPECT_FALSE(lib.defineFamily("two words", [](std::string_view) { return std::shared_ptr<Mesh>(); }));

    const auto a = lib.mesh("crate size=2 style=1");
    EXPECT_EQ(asked, "size=2 style=1");
    ASSERT_NE(a, nullptr);
    // The same request must give back the same mesh object, not an equal copy. Three requests with
    // two different argument strings therefore leave the count at 2.
    EXPECT_EQ(lib.mesh("crate size=2 style=1"), a);
    EXPECT_NE(lib.mesh("crate size=3"), a);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(lib.mesh("crate none"), nullptr);
    EXPECT_EQ(lib.mesh("crate"), nullptr) << "a family is named with its arguments";
    EXPECT_EQ(lib.mesh("barrel size=2"), nullptr);
    for (const char* shape : {"bevelBox", "wedge", "taperedBox", "tube"}) {
        const auto m = lib.mesh(shape);
        ASSERT_NE(m, nullptr) << shape;
        EXPECT_EQ(unmatchedEdges(*m), 0) << shape;
        EXPECT_NEAR(m->bounds().max.y - m->bounds().min.y, 1.0f, 1e-4f) << shape;
    }
}

}  // namespace
}  // namespace bh::test
