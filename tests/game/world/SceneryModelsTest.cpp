// The buildings, the road's furniture and the low plants made in code: each fills the box its
// template's collider has (so what collides is what is seen), reaches out of it only as far as a
// roof or an arm does, and stands in for itself far away with something cheaper.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/BuildingModels.h"
#include "game/world/PlantModels.h"
#include "game/world/RoadsideModels.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"

namespace bh::test {
namespace {

// Checks the bounds, submeshes and coarser levels of the models that code defines by name. Each
// test gets a fresh fixture, whose constructor fills one MeshLibrary from three define functions,
// and then looks its models up there. The two box tests pass the bounds they find to expectFills,
// while the toll canopy test uses pointsOf to see where the coloured submeshes lie.
class SceneryModels : public ::testing::Test {
protected:
    SceneryModels() {
        defineBuildingModels(library);
        defineRoadsideModels(library);
        definePlantModels(library);
    }
    // A missing model is recorded as a failure but does not stop the test, so callers must check
    // for null; the loops skip to the next name and still report on the rest.
    std::shared_ptr<Mesh> mesh(const std::string& name) {
        auto m = library.mesh(name);
        if (!m) ADD_FAILURE() << name << " is not made";
        return m;
    }
    MeshLibrary library;
};

// The drawn box must cover `lo`..`hi` to within 5 cm and stand out of it by at most `reach`.
void expectFills(const Bounds& b, const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& reach, const std::string& what) {
    // On each axis the minimum must lie between lo - reach and lo + 0.05, and the maximum between
    // hi - 0.05 and hi + reach. For the lamp's x, lo is -0.14 and the reach 1.75, so its minimum
    // may be anywhere from -1.89 to -0.09.
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(b.min[k], lo[k] + 0.05f) << what << " leaves its box open on axis " << k;
        EXPECT_GE(b.max[k], hi[k] - 0.05f) << what << " leaves its box open on axis " << k;
        EXPECT_GE(b.min[k], lo[k] - reach[k]) << what << " reaches too far out on axis " << k;
        EXPECT_LE(b.max[k], hi[k] + reach[k]) << what << " reaches too far out on axis " << k;
    }
}

TEST_F(SceneryModels, EveryBuildingFillsTheTemplatesUnitBoxAndItsRoofRisesAtMostTwoMetresOutOfIt) {
    struct Case {
        std::string kind;
        glm::vec3 size;
    };
    std::vector<Case> cases;
    // The sizes come from the game's own tables, so a house whose size changes there is tested at
    // the new size.
    for (const TownBuilding& t : kTownHouses) cases.push_back({t.kind, t.size});
    cases.push_back({kTownShop.kind, kTownShop.size});
    for (const Case& c : std::vector<Case>{{"block", kBlockSize},
                                           {"shed", {30, 8, 14}},
                                           {"shed", {44, 12, 14}},
                                           {"containers", {6, 2.6f, 12}},
                                           {"containers", {6, 5.2f, 12}},
                                           {"chimney", {3, 28, 3}},
                                           {"shop", {8, 5, 14}},
                                           {"warehouse", {14, 8, 30}},
                                           {"dock", {1.2f, 1.2f, 26}}})
        cases.push_back(c);
    for (const Case& c : cases) {
        const std::string name = buildingModelName(c.kind, c.size);
        auto m = mesh(name);
        if (!m) continue;
        // In metres: the unit box times the size.
        const Mesh* levels[] = {m.get(), m->lods().empty() ? nullptr : m->lods().front().mesh.get()};
        // The first coarser level has to fill the box as well as the full model does. A building
        // without one puts null in the array, and the ASSERT then ends the whole test, not just
        // this case.
        for (const Mesh* level : levels) {
            ASSERT_NE(level, nullptr) << name << " has no far stand-in";
            Bounds b = level->bounds();
            // b is a copy, so scaling it leaves the mesh's bounds alone. A 30 x 8 x 14 shed with a
            // unit minimum of -0.5 comes to (-15, -4, -7), and the 2 m reach is then compared in
            // metres rather than in fractions of the box.
            b.min *= c.size;
            b.max *= c.size;
            expectFills(b, -0.5f * c.size, 0.5f * c.size, glm::vec3(2.0f), name);
        }
    }
}

TEST_F(SceneryModels, FurnitureFillsTheColliderItStandsForAndTheArmsReachOnlyWhereTheyShould) {
    struct Case {
        const char* what;
        glm::vec3 size;   // the collider's box, round the object's origin
        glm::vec3 reach;  // how far out of it the model may stand
    };
    const Case cases[] = {
        {"pump", {0.9f, 1.9f, 0.7f}, glm::vec3(0.05f)},
        {"column", {0.6f, 6.6f, 0.6f}, glm::vec3(0.05f)},
        {"booth", {2.2f, 3.0f, 4.0f}, {0.3f, 0.4f, 0.3f}},        // the roof's eaves
        {"housing", {0.8f, 1.3f, 0.8f}, glm::vec3(0.05f)},
        {"rest", {0.3f, 1.1f, 0.3f}, glm::vec3(0.05f)},
        {"lamp", {0.28f, 6.0f, 0.28f}, {1.75f, 0.05f, 0.2f}},   // the arm over the street, to -x
    };
    for (const Case& c : cases) {
        auto m = mesh(std::string("roadside ") + c.what);
        if (!m) continue;
        expectFills(m->bounds(), -0.5f * c.size, 0.5f * c.size, c.reach, c.what);
    }
    auto lamp = mesh("roadside lamp");
    ASSERT_NE(lamp, nullptr);
    // The reach in the table applies to both ends of an axis, so an arm towards +x would pass
    // expectFills as well; these two checks fix the side.
    EXPECT_LT(lamp->bounds().min.x, -1.5f) << "the lamp hangs out over the street";
    EXPECT_LT(lamp->bounds().max.x, 0.2f) << "and nowhere else";
}

// The vertices of submesh `slot`.
std::vector<glm::vec3> pointsOf(const Mesh& m, std::size_t slot) {
    std::vector<glm::vec3> out;
    const Submesh& s = m.submeshes()[slot];
    // Walks the indices rather than the vertices, so a vertex shared by several triangles comes
    // out once for each use and every triangle adds three points.
    for (std::uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; ++i) out.push_back(m.vertices()[m.indices()[i]].position);
    return out;
}

TEST_F(SceneryModels, TheTollsLaneLightsShowGreenToTheTrafficOfTheirLaneAndRedToTheOther) {
    // Traffic keeps right: the lane at +x drives to +z and meets the canopy's -z face.
    for (const char* name : {"roadside tollCanopy", "roadside tollCanopy coarse"}) {
        auto full = mesh("roadside tollCanopy");
        ASSERT_NE(full, nullptr);
        const Mesh& m = std::string(name).find("coarse") != std::string::npos ? *full->lods().front().mesh : *full;
        // Slots 2 and 3 are read below, so fewer than four submeshes would put pointsOf out of
        // range.
        ASSERT_GE(m.submeshes().size(), 4u) << name;
        int greenOnComingFaces = 0, redOnComingFaces = 0;
        // Slot 2 holds the green lights and slot 3 the red; each is paired with the counter its
        // points add to.
        for (const auto& [slot, count] : {std::pair{std::size_t{2}, &greenOnComingFaces}, std::pair{std::size_t{3}, &redOnComingFaces}}) {
            const std::vector<glm::vec3> points = pointsOf(m, slot);
            ASSERT_FALSE(points.empty()) << name << " slot " << slot;
            // A point scores +1 on the face its own lane meets and -1 on the other. (3, -1) in x
            // and z gives true == true and (-3, 1) gives false == false, both +1, while (3, 1)
            // gives -1. The sign of the sum therefore tells on which faces most of the slot's
            // points lie.
            for (const glm::vec3& p : points) *count += (p.x > 0.0f) == (p.z < 0.0f) ? 1 : -1;
        }
        EXPECT_GT(greenOnComingFaces, 0) << name << ": green where the lane comes in";
        EXPECT_LT(redOnComingFaces, 0) << name << ": red where it would be driven against";
    }
}

TEST_F(SceneryModels, FarStandInsKeepTheSlotsAndCostLessTillTheSmallestPlantsDrawNothing) {
    std::vector<std::string> names = {buildingModelName("house1", kTownHouses[1].size), buildingModelName("shed", {30, 8, 14}),
                                      buildingModelName("warehouse", {14, 8, 30})};
    for (const char* r : {"canopy", "pump", "booth", "tollCanopy", "picket", "lamp"}) names.push_back(std::string("roadside ") + r);
    for (const char* p : {"bush", "shrub", "tufts"}) names.push_back(std::string("plant ") + p);
    for (const std::string& name : names) {
        auto m = mesh(name);
        if (!m) continue;
        ASSERT_FALSE(m->lods().empty()) << name;
        // Each level is compared with the one before it, not with the full model, so the
        // thresholds and triangle counts must fall strictly all the way down the list.
        const Mesh* finer = m.get();
        float pixels = 1e9f;
        for (const MeshLod& lod : m->lods()) {
            EXPECT_LT(lod.belowPixels, pixels) << name;
            EXPECT_LT(lod.mesh->triangleCount(), finer->triangleCount()) << name;
            EXPECT_LE(lod.mesh->submeshes().size(), finer->submeshes().size()) << name;
            pixels = lod.belowPixels;
            finer = lod.mesh.get();
        }
    }
    for (const char* p : {"plant bush", "plant shrub", "plant tufts"}) {
        auto m = mesh(p);
        if (!m) continue;
        EXPECT_NEAR(m->bounds().min.y, 0.0f, 0.06f) << p << " stands on the ground";
        // Two pixels must select a level with no triangles. As the counts fall strictly from level
        // to level, such an empty level can only be the last.
        EXPECT_EQ(m->forPixels(2.0f).triangleCount(), 0u) << p << " is not drawn as a speck";
    }
}

TEST_F(SceneryModels, UnknownWordsMakeNoModel) {
    // The library is asked directly because null is the right answer here, and mesh() would record
    // it as a failure. The names cover a bare prefix, an unknown kind with a full size, and
    // unknown words after each known prefix.
    for (const char* name : {"building", "building tower w=3 h=3 d=3", "building house7", "roadside bench", "plant tree"})
        EXPECT_EQ(library.mesh(name), nullptr) << name;
}

}  // namespace
}  // namespace bh::test
