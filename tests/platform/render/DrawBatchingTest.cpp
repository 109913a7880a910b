/*
 * Checks how batchFrontToBack reorders a list of draw items in place and reports runs of items
 * that can share one call. The tests fill a vector through the fixture's item helper, batch it,
 * then read the reordered items back through each run's first and count. Meshes and materials are
 * compared by address or by looksLike, and no GL context is needed.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DrawBatching.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"

namespace bh {
namespace {

class DrawBatching : public ::testing::Test {
protected:
    // The distance goes both into the item's own field and into its matrix as the z translation,
    // so a test can tell whether a reordered item still has the transform it came with.
    DrawItem item(const Mesh& mesh, const Material& material, float distance, bool shadowed = true) const {
        return {&mesh, 0, &material, glm::translate(glm::mat4(1.0f), {0, 0, distance}), distance, shadowed};
    }
    std::shared_ptr<Mesh> box = makeBox(), ball = makeSphere();
    std::shared_ptr<Material> grey = Material::create(ShaderKind::Lit, {0.5f, 0.5f, 0.5f, 1});
    std::shared_ptr<Material> red = Material::create(ShaderKind::Lit, {1, 0, 0, 1});
};

TEST_F(DrawBatching, OpaqueRunsStayWholeAndGoNearestFirst) {
    std::vector<DrawItem> items = {item(*box, *grey, 50), item(*ball, *red, 40), item(*box, *grey, 5),
                                   item(*box, *red, 10), item(*ball, *red, 20), item(*box, *grey, 30)};
    std::vector<DrawRun> runs;
    // A run ranks by its nearest item: grey boxes start at 5, the red box at 10, red balls at 20.
    // The grey box at 50 therefore comes before the red box at 10, because its run is kept whole.
    batchFrontToBack(items, runs);
    ASSERT_EQ(runs.size(), 3u);
    struct Expected {
        const Mesh* mesh;
        const Material* material;
        std::vector<float> distances;
    };
    const Expected expected[] = {{box.get(), grey.get(), {5, 30, 50}}, {box.get(), red.get(), {10}},
                                 {ball.get(), red.get(), {20, 40}}};
    for (std::size_t r = 0; r < runs.size(); ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(runs[r].count, expected[r].distances.size());
        for (std::size_t i = 0; i < runs[r].count; ++i) {
            const DrawItem& d = items[runs[r].first + i];
            EXPECT_EQ(d.mesh, expected[r].mesh);
            EXPECT_EQ(d.material, expected[r].material);
            EXPECT_EQ(d.distance, expected[r].distances[i]);
            EXPECT_EQ(d.model[3].z, d.distance);  // each item keeps its own transform
        }
    }
}

TEST_F(DrawBatching, ShadowedAndUnshadowedCopiesDrawApart) {
    // They need different shader variants, so they cannot share an instanced call.
    std::vector<DrawItem> items = {item(*box, *grey, 5, true), item(*box, *grey, 80, false), item(*box, *grey, 10, true)};
    std::vector<DrawRun> runs;
    batchFrontToBack(items, runs);
    // The shadowed boxes at 5 and 10 join into one run although the list has the unshadowed one
    // between them; that one, at 80, follows as the farther run.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].count, 2u);
    EXPECT_TRUE(items[runs[0].first].receiveShadows);
    EXPECT_EQ(runs[1].count, 1u);
    EXPECT_FALSE(items[runs[1].first].receiveShadows);
}

TEST_F(DrawBatching, CopiesOfAMaterialShareACallUntilOneLooksDifferent) {
    // A level's scenery reads a material per object: alike copies must still draw as one call.
    struct Case {
        const char* change;
        std::function<void(Material&)> apply;
    };
    const Case cases[] = {
        {"nothing", [](Material&) {}},
        {"colour", [](Material& m) { m.setColor({0.5f, 0.5f, 0.6f, 1}); }},
        {"smoothness", [](Material& m) { m.setSmoothness(0.9f); }},
        {"texture offset", [](Material& m) { m.setMainTextureOffset({0.5f, 0}); }},
        {"a named float", [](Material& m) { m.setFloat("_yPos", 1.0f); }},
        {"shader", [](Material& m) { m.setShader(ShaderKind::Unlit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::vector<std::shared_ptr<Material>> copies;
        // Each clone is a separate object, so batching by material address would give three runs
        // even in the unchanged case.
        for (int i = 0; i < 3; ++i) copies.push_back(grey->clone());
        copies[1]->look();  // a look worked out before the change must not linger
        c.apply(*copies[1]);
        std::vector<DrawItem> items;
        for (int i = 0; i < 3; ++i) items.push_back(item(*box, *copies[static_cast<std::size_t>(i)], 10.0f * static_cast<float>(i + 1)));
        std::vector<DrawRun> runs;
        batchFrontToBack(items, runs);
        // The label doubles as the switch for the expected result, so renaming the "nothing" case
        // would break the test.
        const bool alike = std::string(c.change) == "nothing";
        // With copy 1 changed, copies 0 and 2 at 10 and 30 still form one run and the changed copy
        // at 20 forms the other.
        ASSERT_EQ(runs.size(), alike ? 1u : 2u);
        for (const DrawRun& r : runs)
            for (std::size_t i = 1; i < r.count; ++i)
                EXPECT_TRUE(items[r.first + i].material->looksLike(*items[r.first].material));
    }
}

}  // namespace
}  // namespace bh
