// The dry lands' plants and rocks: the game names them for its content, each stands on the
// ground, and far away each draws a coarser stand-in of the same parts.
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "game/world/DrylandModels.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"

namespace bh {
namespace {

struct Model {
    const char* what;
    float height;  // m, about
    float across;  // m, the widest it reaches from its middle, about
};
const Model kModels[] = {{"cactus", 4.6f, 0.95f}, {"bush", 1.1f, 1.6f}, {"deadTree", 4.9f, 1.2f}, {"pillar", 11.2f, 2.2f}};

TEST(DrylandModels, TheGameNamesEachForItsContentAndNoOthers) {
    ComponentRegistry registry;
    registerGameComponents(registry);
    MeshLibrary& meshes = registry.extension<MeshLibrary>();
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.what);
        const auto mesh = meshes.mesh(std::string("dryland ") + m.what);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(meshes.mesh(std::string("dryland ") + m.what), mesh) << "made once, shared by every renderer";
    }
    EXPECT_EQ(meshes.mesh("dryland volcano"), nullptr);
}

TEST(DrylandModels, EachStandsOnTheGroundAtItsSizeAndFarAwayDrawsFewerTrianglesOfTheSameParts) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.what);
        const auto mesh = makeDrylandModel(m.what);
        ASSERT_NE(mesh, nullptr);
        const Bounds& b = mesh->bounds();
        EXPECT_NEAR(b.min.y, 0.0f, 0.1f) << "stands on the ground, not in it or above it";
        EXPECT_NEAR(b.max.y, m.height, 0.25f);
        EXPECT_NEAR(std::max({-b.min.x, b.max.x, -b.min.z, b.max.z}), m.across, 0.3f);
        ASSERT_FALSE(mesh->lods().empty());
        std::size_t triangles = mesh->triangleCount();
        float below = 1e9f;
        for (const MeshLod& lod : mesh->lods()) {
            EXPECT_EQ(lod.mesh->submeshes().size(), mesh->submeshes().size());
            EXPECT_LT(lod.mesh->triangleCount(), triangles);
            EXPECT_LT(lod.belowPixels, below);
            triangles = lod.mesh->triangleCount();
            below = lod.belowPixels;
        }
        EXPECT_EQ(&mesh->forPixels(1.0f), mesh->lods().back().mesh.get());
        EXPECT_EQ(&mesh->forPixels(500.0f), mesh.get());
    }
    EXPECT_EQ(makeDrylandModel("volcano"), nullptr);
}

}  // namespace
}  // namespace bh
