#include "game/world/PlantModels.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"

namespace bh {

namespace {

using glm::vec3;

// One triangle, turned to face away from `inside`.
void facet(MeshBuilder& b, vec3 p, vec3 q, vec3 r, const vec3& inside) {
    const vec3 n = glm::cross(q - p, r - p);
    // Swapping two corners reverses the winding and so the normal. Callers can therefore list
    // corners in either order, as long as inside lies behind the facet.
    if (glm::dot(n, (p + q + r) / 3.0f - inside) < 0.0f) std::swap(q, r);
    b.polygon({p, q, r});
}

// A faceted clump: a point on top, two rings of `sides` corners half a step apart, a point
// underneath; 4 × sides triangles.
void clump(MeshBuilder& b, const vec3& base, float radius, float height, int sides, float phase) {
    const vec3 top = base + vec3(0, height, 0), bottom = base + vec3(0, 0.04f * height, 0);
    const vec3 middle = base + vec3(0, 0.5f * height, 0);
    std::vector<vec3> upper, lower;
    for (int i = 0; i < sides; ++i) {
        const float a = phase + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        // With 6 sides the upper corners are 60 degrees apart and the lower ones sit 30 degrees
        // further round, midway between them, so the band between the rings splits into a zigzag
        // of triangles.
        const float a2 = a + glm::pi<float>() / static_cast<float>(sides);
        upper.push_back(base + vec3(0.8f * radius * std::cos(a), 0.72f * height, 0.8f * radius * std::sin(a)));
        lower.push_back(base + vec3(radius * std::cos(a2), 0.3f * height, radius * std::sin(a2)));
    }
    for (int i = 0; i < sides; ++i) {
        // The last corner joins back to the first: with 6 sides, i = 5 gives j = 0. Each pass adds
        // one triangle at the top, two between the rings and one underneath.
        const int j = (i + 1) % sides;
        facet(b, top, upper[static_cast<std::size_t>(i)], upper[static_cast<std::size_t>(j)], middle);
        facet(b, upper[static_cast<std::size_t>(i)], lower[static_cast<std::size_t>(i)], upper[static_cast<std::size_t>(j)], middle);
        facet(b, upper[static_cast<std::size_t>(j)], lower[static_cast<std::size_t>(i)], lower[static_cast<std::size_t>(j)], middle);
        facet(b, bottom, lower[static_cast<std::size_t>(j)], lower[static_cast<std::size_t>(i)], middle);
    }
}

// Grass blades round `base`: each a thin three-sided spike leaning outwards, 3 triangles.
void tuft(MeshBuilder& b, const vec3& base, int blades, float height, float phase) {
    for (int i = 0; i < blades; ++i) {
        const float a = phase + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(blades);
        const vec3 out(std::cos(a), 0.0f, std::sin(a));
        const vec3 side(-out.z, 0.0f, out.x);
        // Blades are 0.7 to 1 times height, varied by index and phase; the first blade at phase 0
        // gets 0.7, so 0.35 for a height of 0.5.
        const float h = height * (0.7f + 0.3f * std::abs(std::sin(3.7f * static_cast<float>(i) + phase)));
        const vec3 root = base + out * 0.05f;
        const vec3 tip = root + out * (0.22f * h) + vec3(0, h, 0);
        const vec3 p = root - side * 0.05f, q = root + side * 0.05f, r = root - out * 0.04f;
        const vec3 inside = root + vec3(0, 0.3f * h, 0);
        facet(b, p, q, tip, inside);
        facet(b, q, r, tip, inside);
        facet(b, r, p, tip, inside);
    }
}

std::shared_ptr<Mesh> bush(bool coarse) {
    MeshBuilder b;
    constexpr int sides = 6;
    if (coarse) {
        // One clump has 24 triangles against 72 for the three below, and keeps the height of the
        // tallest, 1.45.
        clump(b, {0, 0, 0}, 1.05f, 1.45f, sides, 0.0f);
    } else {
        clump(b, {-0.35f, 0, 0.1f}, 0.85f, 1.45f, sides, 0.0f);
        clump(b, {0.5f, 0, -0.2f}, 0.7f, 1.1f, sides, 0.5f);
        clump(b, {0.05f, 0, 0.6f}, 0.6f, 0.9f, sides, 1.0f);
    }
    return b.build("plant bush");
}

std::shared_ptr<Mesh> shrub() {
    MeshBuilder b;
    clump(b, {0, 0, 0}, 0.8f, 1.2f, 10, 0.3f);
    return b.build("plant shrub");
}

std::shared_ptr<Mesh> tufts() {
    MeshBuilder b;
    const vec3 at[] = {{0, 0, 0}, {0.7f, 0, 0.35f}, {-0.55f, 0, 0.5f}, {0.15f, 0, -0.7f}};
    // 4 tufts of 8 blades with 3 triangles each make 96; the phase moves on by 0.7 radians per
    // tuft, so their blades point different ways.
    for (int k = 0; k < 4; ++k) tuft(b, at[k], 8, k == 0 ? 0.5f : 0.38f, 0.7f * static_cast<float>(k));
    return b.build("plant tufts");
}

// What stands in for a plant too small on screen to tell from the ground: nothing is drawn.
std::shared_ptr<Mesh> nothing() { return std::make_shared<Mesh>("plant nothing"); }

}  // namespace

// A name other than bush, shrub or tufts gives a null pointer.
std::shared_ptr<Mesh> makePlantModel(std::string_view what) {
    std::shared_ptr<Mesh> mesh;
    if (what == "bush") {
        mesh = bush(false);
        mesh->setLods({{bush(true), 24.0f}, {nothing(), 4.0f}});
    } else if (what == "shrub") {
        mesh = shrub();
        mesh->setLods({{nothing(), 4.0f}});
    } else if (what == "tufts") {
        mesh = tufts();
        mesh->setLods({{nothing(), 9.0f}});
    }
    return mesh;
}

void definePlantModels(MeshLibrary& library) { library.defineFamily("plant", makePlantModel); }

}  // namespace bh
