#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshLibrary.h"
#include "platform/render/Primitives.h"

namespace bh {
namespace {

// Every triangle faces the way its vertices' normals say, every index is in range, every normal
// has unit length.
void expectSound(const Mesh& m) {
    ASSERT_FALSE(m.submeshes().empty());
    ASSERT_EQ(m.indices().size() % 3, 0u);
    for (std::uint32_t i : m.indices()) ASSERT_LT(i, m.vertices().size());
    int wrong = 0;
    for (std::size_t t = 0; t < m.indices().size(); t += 3) {
        const MeshVertex& a = m.vertices()[m.indices()[t]];
        const MeshVertex& b = m.vertices()[m.indices()[t + 1]];
        const MeshVertex& c = m.vertices()[m.indices()[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-9f) continue;
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << m.name();
    for (const MeshVertex& v : m.vertices()) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST(Primitives, EveryShapeIsWoundOutwardsWithUnitNormals) {
    const std::pair<std::string, std::function<std::shared_ptr<Mesh>()>> shapes[] = {
        {"box", [] { return makeBox({2, 1, 3}); }},
        {"plane", [] { return makePlane({4, 4}, 3); }},
        {"sphere", [] { return makeSphere(1.0f); }},
        {"cylinder", [] { return makeCylinder(0.5f, 2.0f); }},
        {"cone", [] { return makeCone(1.0f, 2.0f, 7); }},
        {"facetedSphere", [] { return makeFacetedSphere(1.0f); }},
        {"wheel", [] { return makeWheel(); }},
        {"road", [] { return makeRoadRibbon({{{0, 0, 0}, {0, 0, 10}, {5, 0, 20}, {15, 1, 25}}, 7.0f, {5.0f}, 10.0f}); }},
        {"terrain", [] { return makeTerrainGrid({20, 20}, {8, 8}, [](float x, float z) { return std::sin(x) * std::cos(z); }); }},
        {"quad", [] { return makeBuiltinMesh("quad"); }},
    };
    for (const auto& [name, make] : shapes) {
        SCOPED_TRACE(name);
        expectSound(*make());
    }
}

TEST(Primitives, BoxBoundsMatchItsSize) {
    auto box = makeBox({2, 1, 3});
    EXPECT_EQ(box->bounds().min, glm::vec3(-1, -0.5f, -1.5f));
    EXPECT_EQ(box->bounds().max, glm::vec3(1, 0.5f, 1.5f));
    EXPECT_EQ(box->triangleCount(), 12u);
}

TEST(Primitives, WheelHasATyreAndARimForTwoMaterials) {
    auto wheel = makeWheel({0.5f, 0.3f, 0.3f, 24});
    ASSERT_EQ(wheel->submeshes().size(), 2u);
    // Turning about x: the tread is round in y and z, the width lies along x.
    EXPECT_NEAR(wheel->bounds().max.y, 0.5f, 1e-4f);
    EXPECT_NEAR(wheel->bounds().max.z, 0.5f, 0.01f);
    EXPECT_NEAR(wheel->bounds().max.x, 0.15f, 1e-4f);
}

TEST(Primitives, RoadRibbonKeepsItsWidthAndBanksAboutTheDirectionOfTravel) {
    RoadShape road{{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 6.0f, {0.0f, 10.0f, 0.0f}, 5.0f};
    auto mesh = makeRoadRibbon(road);
    const auto& v = mesh->vertices();
    ASSERT_EQ(v.size(), 6u);
    for (std::size_t i = 0; i < v.size(); i += 2) EXPECT_NEAR(glm::length(v[i + 1].position - v[i].position), 6.0f, 1e-4f);
    // Going +z, the right edge is +x; banked 10° it rises by 3·sin 10° and the left edge drops.
    EXPECT_LT(v[0].position.x, v[1].position.x);
    EXPECT_NEAR(v[3].position.y, 3.0f * std::sin(glm::radians(10.0f)), 1e-4f);
    EXPECT_NEAR(v[2].position.y, -3.0f * std::sin(glm::radians(10.0f)), 1e-4f);
    // v counts metres along the road in units of uvLength.
    EXPECT_NEAR(v[4].uv.y, 4.0f, 1e-5f);
    EXPECT_EQ(v[4].uv.x, 0.0f);
    EXPECT_EQ(v[5].uv.x, 1.0f);
}

TEST(Primitives, TerrainFollowsItsHeightsAndItsNormalsLeanOffTheSlope) {
    auto t = makeTerrainGrid({10, 10}, {10, 10}, [](float x, float) { return 0.5f * x; });
    for (const MeshVertex& v : t->vertices()) EXPECT_NEAR(v.position.y, 0.5f * v.position.x, 1e-5f);
    const glm::vec3 n = t->vertices()[60].normal;
    EXPECT_LT(n.x, -0.4f);  // rising to +x: the normal leans back towards -x
    EXPECT_GT(n.y, 0.8f);
}

TEST(Primitives, TerrainChunksShareTheWholeGridsVerticesAndNormals) {
    const auto height = [](float x, float z) { return 3.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f); };
    const auto whole = makeTerrainGrid({30, 20}, {15, 10}, height);
    // 15 cells do not split evenly in 4: the pieces must still meet without gaps or overlaps.
    const auto chunks = makeTerrainChunks({30, 20}, {15, 10}, {4, 3}, height);
    ASSERT_EQ(chunks.size(), 12u);
    std::size_t triangles = 0;
    for (const auto& chunk : chunks) {
        expectSound(*chunk);
        triangles += chunk->triangleCount();
        EXPECT_LT(chunk->bounds().max.x - chunk->bounds().min.x, 10.0f);
        for (const MeshVertex& v : chunk->vertices()) {
            // The same point of the whole grid, lit the same way: no seams where pieces meet.
            const auto same = std::find_if(whole->vertices().begin(), whole->vertices().end(), [&](const MeshVertex& w) {
                return glm::length(w.position - v.position) < 1e-4f;
            });
            ASSERT_NE(same, whole->vertices().end());
            EXPECT_LT(glm::length(same->normal - v.normal), 1e-5f);
        }
    }
    EXPECT_EQ(triangles, whole->triangleCount());
}

TEST(Mesh, AppendMergesSubmeshesOfTheSameNumber) {
    auto merged = std::make_shared<Mesh>("batch");
    auto wheel = makeWheel();
    merged->append(*wheel, glm::translate(glm::mat4(1.0f), {1, 0, 0}));
    merged->append(*wheel, glm::translate(glm::mat4(1.0f), {-1, 0, 0}));
    ASSERT_EQ(merged->submeshes().size(), 2u);
    EXPECT_EQ(merged->submeshes()[0].indexCount, 2 * wheel->submeshes()[0].indexCount);
    EXPECT_EQ(merged->submeshes()[1].indexCount, 2 * wheel->submeshes()[1].indexCount);
    EXPECT_NEAR(merged->bounds().max.x, 1.15f, 1e-4f);
    expectSound(*merged);
}

TEST(Primitives, BuiltinMeshesAreSharedWithinALibraryAndUnknownNamesGiveNone) {
    MeshLibrary meshes;
    for (const char* name : {"box", "plane", "sphere", "cylinder", "cone", "facetedSphere", "wheel", "quad"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(meshes.mesh(name), nullptr);
        EXPECT_EQ(meshes.mesh(name), meshes.mesh(name));
        EXPECT_EQ(meshes.mesh(name)->name(), name);
        EXPECT_NE(makeBuiltinMesh(name), makeBuiltinMesh(name));  // made anew each time
    }
    EXPECT_EQ(meshes.mesh("teapot"), nullptr);
    EXPECT_EQ(makeBuiltinMesh("teapot"), nullptr);
    // Nothing is shared between libraries: each run keeps its own.
    EXPECT_NE(MeshLibrary().mesh("box"), meshes.mesh("box"));
}

}  // namespace
}  // namespace bh
