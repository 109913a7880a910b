/*
 * Builds desert plants and a rock pillar by appending transformed cylinders and spheres to one
 * mesh per model. The mesh library's "dryland" family calls the factory with a model name; it
 * builds the full model and its coarser versions from the same shape functions, passing fewer
 * segments or a simpler flag, and attaches the coarser ones as levels of detail.
 */
#include "game/world/DrylandModels.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Primitives.h"

namespace bh {

namespace {

glm::mat4 at(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// A cylinder of `radius` from `base` `length` m along the direction tilted `tilt` degrees from
// up towards `towards` degrees about y.
void limb(Mesh& mesh, const glm::vec3& base, float radius, float length, float tilt, float towards, int segments) {
    glm::mat4 m = at(base);
    m = glm::rotate(m, glm::radians(towards), glm::vec3(0, 1, 0));
    // Transforms apply last to first: the cylinder is raised to stand on its end, tilted towards
    // +x, turned about y, then moved to the base. So tilt 90 points along +x, and adding towards
    // 180 points it along -x.
    m = glm::rotate(m, glm::radians(tilt), glm::vec3(0, 0, -1));
    m = glm::translate(m, glm::vec3(0, length / 2.0f, 0));
    mesh.append(*makeCylinder(radius, length, segments), m);
}

std::shared_ptr<Mesh> cactus(int segments) {
    auto mesh = std::make_shared<Mesh>("dryland cactus");
    limb(*mesh, {0, 0, 0}, 0.32f, 4.3f, 0, 0, segments);
    // The arms leave the trunk level, then turn up.
    limb(*mesh, {0, 1.8f, 0}, 0.22f, 0.75f, 90, 0, segments);
    // Starts at the level arm's far end, x = 0.75, and 0.1 m below its axis so the two overlap at
    // the elbow.
    limb(*mesh, {0.75f, 1.7f, 0}, 0.22f, 1.5f, 0, 0, segments);
    limb(*mesh, {0, 2.6f, 0}, 0.2f, 0.6f, 90, 180, segments);
    limb(*mesh, {-0.6f, 2.5f, 0}, 0.2f, 1.1f, 0, 0, segments);
    // Round caps close the trunk and both arms at their tops, such as 1.7 + 1.5 = 3.2; the 5 and 3
    // segment versions go without.
    if (segments > 5) {
        mesh->append(*makeSphere(0.32f, 4, segments), at({0, 4.3f, 0}));
        mesh->append(*makeSphere(0.22f, 4, segments), at({0.75f, 3.2f, 0}));
        mesh->append(*makeSphere(0.2f, 4, segments), at({-0.6f, 3.6f, 0}));
    }
    return mesh;
}

std::shared_ptr<Mesh> bush(bool full) {
    auto mesh = std::make_shared<Mesh>("dryland bush");
    if (!full) {
        // One squashed sphere 2.6 m wide stands in for the spread of the three lumps.
        mesh->append(*makeFacetedSphere(0.5f, 3, 5), glm::scale(at({0, 0.45f, 0}), glm::vec3(2.6f, 1.1f, 2.2f)));
        return mesh;
    }
    // xyz is a lump's centre and w scales its size; each reaches slightly below y = 0, so no gap
    // shows underneath.
    const glm::vec4 lumps[] = {{0.0f, 0.5f, 0.0f, 1.0f}, {0.7f, 0.4f, 0.3f, 0.75f}, {-0.55f, 0.35f, -0.4f, 0.7f}};
    for (const glm::vec4& l : lumps)
        mesh->append(*makeFacetedSphere(0.5f, 4, 7), glm::scale(at({l.x, l.y, l.z}), glm::vec3(1.7f, 1.1f, 1.6f) * l.w));
    return mesh;
}

std::shared_ptr<Mesh> deadTree(int segments) {
    auto mesh = std::make_shared<Mesh>("dryland deadTree");
    limb(*mesh, {0, 0, 0}, 0.2f, 3.4f, 4, 30, segments);
    // Each entry is height on the trunk, tilt, heading and length; the last tops out at 3.3 + 1.6
    // cos 12°, about 4.9 m.
    const glm::vec4 branches[] = {{2.2f, 38, 20, 1.9f}, {2.7f, 42, 150, 1.7f}, {3.1f, 30, 260, 1.5f}, {3.3f, 12, 80, 1.6f}};
    for (const glm::vec4& b : branches) limb(*mesh, {0, b.x, 0}, 0.09f, b.w, b.y, b.z, segments);
    return mesh;
}

std::shared_ptr<Mesh> pillar(int segments) {
    auto mesh = std::make_shared<Mesh>("dryland pillar");
    // Wide at the foot, waisted, then the harder cap stone it weathered out from under.
    mesh->append(*makeCylinder(2.1f, 3.0f, segments), at({0, 1.5f, 0}));
    // Heights are centres, so this piece spans 3.0 to 6.5 and the next starts there; change one
    // and its neighbours must follow. These turns are in radians, unlike limb's degrees, and keep
    // the facets from lining up.
    mesh->append(*makeCylinder(1.7f, 3.5f, segments), glm::rotate(at({0, 4.75f, 0}), 0.4f, glm::vec3(0, 1, 0)));
    mesh->append(*makeCylinder(1.35f, 2.6f, segments), glm::rotate(at({0.1f, 7.8f, 0}), 0.9f, glm::vec3(0, 1, 0)));
    mesh->append(*makeCylinder(2.0f, 1.3f, segments), glm::rotate(at({0.15f, 9.75f, 0.1f}), 0.2f, glm::vec3(0, 1, 0)));
    mesh->append(*makeCylinder(1.4f, 0.8f, segments), at({0.2f, 10.8f, 0.1f}));
    return mesh;
}

// Each model with its stand-ins, finest first; a stand-in is drawn below its pixel radius.
std::shared_ptr<Mesh> withLods(std::shared_ptr<Mesh> full, std::initializer_list<std::pair<std::shared_ptr<Mesh>, float>> lods) {
    std::vector<MeshLod> out;
    for (const auto& [mesh, below] : lods) out.push_back({mesh, below});
    full->setLods(std::move(out));
    return full;
}

}  // namespace

std::shared_ptr<Mesh> makeDrylandModel(std::string_view what) {
    if (what == "cactus") return withLods(cactus(8), {{cactus(5), 24.0f}, {cactus(3), 8.0f}});
    if (what == "bush") return withLods(bush(true), {{bush(false), 14.0f}});
    if (what == "deadTree") return withLods(deadTree(6), {{deadTree(3), 16.0f}});
    if (what == "pillar") return withLods(pillar(10), {{pillar(6), 40.0f}, {pillar(4), 10.0f}});
    // An unknown name yields null, not an empty mesh.
    return nullptr;
}

void defineDrylandModels(MeshLibrary& library) { library.defineFamily("dryland", makeDrylandModel); }

}  // namespace bh
