#include "game/world/RoadsideModels.h"

#include <cmath>
#include <utility>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"

namespace bh {

namespace {

using glm::vec3;

void canopy(MeshBuilder& b, bool fine) {
    constexpr float w = 20.0f, d = 16.0f;
    b.slot(0).box({0, 0.05f, 0}, {w, 0.8f, d}, fine ? 0.1f : 0.0f);
    // The brand's band round the fascia, a little proud of it.
    for (const float side : {-1.0f, 1.0f}) {
        b.slot(1).box({0, 0.1f, side * (0.5f * d + 0.03f)}, {w - 0.1f, 0.42f, 0.08f});
        b.slot(1).box({side * (0.5f * w + 0.03f), 0.1f, 0}, {0.08f, 0.42f, d - 0.1f});
    }
    if (!fine) return;
    // Light panels under it, over the pumps.
    for (const float x : {-4.0f, 4.8f})
        for (const float z : {-3.5f, 3.5f}) b.slot(2).box({x, -0.37f, z}, {2.6f, 0.04f, 1.2f});
}

void pump(MeshBuilder& b, bool fine) {
    // Round its centre: 1.9 m high, 0.9 across (x), 0.7 deep (z); the screen faces -x.
    b.slot(1).box({0, -0.6f, 0}, {0.9f, 0.7f, 0.7f}, fine ? 0.06f : 0.0f);
    b.slot(0).box({0, 0.3f, 0}, {0.82f, 1.1f, 0.62f}, fine ? 0.08f : 0.0f);
    b.slot(0).box({0, 0.89f, 0}, {0.9f, 0.12f, 0.7f});
    if (!fine) return;
    for (const float x : {-1.0f, 1.0f}) {
        b.slot(2).box({x * 0.42f, 0.45f, 0}, {0.04f, 0.32f, 0.42f});  // the screens
        b.slot(1).box({x * 0.42f, 0.05f, 0}, {0.04f, 0.22f, 0.5f});   // the keypads' panel
        // A nozzle in its holster and the hose looping down from it.
        b.slot(2).box({x * 0.44f, -0.1f, 0.22f}, {0.06f, 0.2f, 0.08f});
        b.slot(2).box({x * 0.45f, -0.45f, 0.27f}, {0.03f, 0.7f, 0.03f});
    }
}

void column(MeshBuilder& b, bool fine) {
    b.slot(0).box({0, 0, 0}, {0.6f, 6.6f, 0.6f}, fine ? 0.08f : 0.0f);
    b.slot(1).box({0, -3.0f, 0}, {0.66f, 0.6f, 0.66f});
}

void booth(MeshBuilder& b, bool fine) {
    // Round its centre: 2.2 × 3 × 4; the cashier's window to -z, the traffic.
    b.slot(0).box({0, -0.75f, 0}, {2.2f, 1.5f, 4.0f}, fine ? 0.08f : 0.0f);
    b.slot(0).box({0, 1.35f, 0}, {2.2f, 0.3f, 4.0f});
    b.slot(2).box({0, 0.35f, 0}, {2.08f, 1.7f, 3.88f});
    b.slot(1).box({0, 1.6f, 0}, {2.7f, 0.2f, 4.5f});
    if (!fine) return;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f}) b.slot(0).box({x * 0.98f, 0.35f, z * 1.88f}, {0.24f, 1.7f, 0.24f});
    b.slot(1).box({0, 1.75f, 0}, {2.3f, 0.12f, 4.1f});
    b.slot(1).box({0, -0.02f, -2.12f}, {1.6f, 0.06f, 0.3f});  // the sill a hand reaches over
    b.slot(1).box({-1.13f, -0.4f, 1.0f}, {0.06f, 2.0f, 0.9f});  // the door
}

void tollCanopy(MeshBuilder& b, bool fine) {
    constexpr float w = 18.6f, d = 8.0f;
    b.slot(0).box({0, 0, 0}, {w, 0.7f, d}, fine ? 0.1f : 0.0f);
    for (const float side : {-1.0f, 1.0f}) {
        b.slot(1).box({0, 0.02f, side * (0.5f * d + 0.03f)}, {w - 0.1f, 0.46f, 0.08f});
        // Over each lane a lamp: green where the lane drives through towards this face's far
        // side (traffic keeps right), a red cross where it would come against it.
        for (const float lane : {-1.0f, 1.0f}) {
            const float x = lane * 2.6f;
            const float zf = side * (0.5f * d + 0.1f);
            const bool green = lane * side < 0.0f;  // x > 0 drives to +z: its lamp faces -z
            if (!fine) {
                // Far off the lamps are two spots of colour under the roof.
                b.slot(green ? 2 : 3).box({x, -0.62f, zf - side * 0.2f}, {0.6f, 0.55f, 0.5f});
                continue;
            }
            b.slot(4).box({x, -0.62f, side * (0.5f * d - 0.2f)}, {0.9f, 0.8f, 0.5f});
            if (green) {
                b.slot(2).box({x, -0.62f, zf}, {0.6f, 0.55f, 0.06f});
            } else {
                const glm::mat4 keep = b.currentTransform();
                for (const float turn : {45.0f, -45.0f}) {
                    b.transform(keep * glm::translate(glm::mat4(1.0f), vec3(x, -0.62f, zf)) *
                                glm::rotate(glm::mat4(1.0f), glm::radians(turn), vec3(0, 0, 1)));
                    b.slot(3).box({0, 0, 0}, {0.65f, 0.13f, 0.06f});
                }
                b.transform(keep);
            }
        }
    }
}

void boom(MeshBuilder& b, bool) {
    // 11.4 m along x, tapering from 0.16 at the pivot end (-x) to 0.1 at the tip; stripes of
    // 0.9 m, red and white by turns.
    constexpr float length = 11.4f;
    constexpr int stripes = 12;
    for (int k = 0; k < stripes; ++k) {
        const float x0 = -0.5f * length + length * static_cast<float>(k) / stripes;
        const float t = (static_cast<float>(k) + 0.5f) / stripes;
        const float s = 0.16f - 0.06f * t;
        b.slot(k % 2).box({x0 + 0.5f * length / stripes, 0, 0}, {length / stripes + 0.002f, s, s});
    }
    b.slot(1).box({0.5f * length - 0.05f, 0, 0}, {0.1f, 0.14f, 0.14f});  // the tip's cap
}

void housing(MeshBuilder& b, bool fine) {
    b.slot(0).box({0, -0.05f, 0}, {0.8f, 1.2f, 0.8f}, fine ? 0.08f : 0.0f);
    b.slot(1).box({0, 0.6f, 0}, {0.86f, 0.1f, 0.86f});
    b.slot(1).box({0.41f, 0.0f, 0}, {0.02f, 0.7f, 0.5f});  // the service door
}

void rest(MeshBuilder& b, bool) {
    b.slot(0).box({0, -0.1f, 0}, {0.2f, 0.9f, 0.2f});
    b.slot(0).box({0, -0.5f, 0}, {0.3f, 0.1f, 0.3f});
    // The fork the arm drops into.
    for (const float z : {-0.12f, 0.12f}) b.slot(1).box({0, 0.45f, z}, {0.16f, 0.2f, 0.06f});
    b.slot(1).box({0, 0.36f, 0}, {0.16f, 0.04f, 0.3f});
}

void fence(MeshBuilder& b, bool fine) {
    for (const float x : {-1.9f, 1.9f}) {
        b.slot(0).box({x, 0.6f, 0}, {0.14f, 1.2f, 0.14f});
        if (fine) b.slot(0).box({x, 1.23f, 0}, {0.18f, 0.06f, 0.18f});
    }
    for (const float y : {0.5f, 0.95f}) b.slot(1).box({0, y, 0.08f}, {4.0f, 0.12f, 0.05f});
}

void picket(MeshBuilder& b, bool fine) {
    if (!fine) {
        // Far off the pickets merge into a pale band.
        b.slot(0).box({0, 0.5f, 0}, {4.0f, 1.0f, 0.04f});
        return;
    }
    for (const float y : {0.3f, 0.75f}) b.slot(0).box({0, y, 0.04f}, {4.0f, 0.08f, 0.04f});
    for (int k = 0; k < 17; ++k) {
        const float x = -2.0f + 0.25f * static_cast<float>(k) + 0.02f;
        b.slot(0).box({x, 0.45f, -0.01f}, {0.09f, 0.9f, 0.025f});
        // A point on each picket.
        b.slot(0).polygon({{x - 0.045f, 0.9f, 0.0025f}, {x + 0.045f, 0.9f, 0.0025f}, {x, 1.0f, 0.0025f}});
        b.slot(0).polygon({{x + 0.045f, 0.9f, -0.0225f}, {x - 0.045f, 0.9f, -0.0225f}, {x, 1.0f, -0.0225f}});
    }
}

void lamp(MeshBuilder& b, bool fine) {
    // Round the middle of its 6 m pole; the arm reaches 1.6 m to -x, over the road.
    b.slot(0).tubeY({0, -2.7f, 0}, 0.14f, 0.6f, fine ? 8 : 4);
    b.slot(0).tubeY({0, 0.2f, 0}, 0.08f, 5.6f, fine ? 8 : 4);
    const glm::mat4 keep = b.currentTransform();
    b.transform(keep * glm::translate(glm::mat4(1.0f), vec3(-0.75f, 2.85f, 0)) *
                glm::rotate(glm::mat4(1.0f), glm::radians(8.0f), vec3(0, 0, 1)));
    b.slot(0).box({0, 0, 0}, {1.7f, 0.07f, 0.07f});
    b.transform(keep);
    b.slot(1).taperedBox({-1.55f, 2.9f, 0}, {0.6f, 0.3f}, {0.3f, 0.2f}, 0.16f);
    b.slot(2).box({-1.55f, 2.81f, 0}, {0.5f, 0.02f, 0.24f});
}

}  // namespace

namespace {

std::shared_ptr<Mesh> sketchRoadside(std::string_view what, bool fine) {
    using Sketcher = void (*)(MeshBuilder&, bool);
    static const std::pair<std::string_view, Sketcher> kModels[] = {
        {"canopy", canopy}, {"pump", pump},       {"column", column}, {"booth", booth},   {"tollCanopy", tollCanopy},
        {"boom", boom},     {"housing", housing}, {"rest", rest},     {"fence", fence},   {"picket", picket},
        {"lamp", lamp}};
    for (const auto& [name, sketch] : kModels) {
        if (name != what) continue;
        MeshBuilder b(5);
        sketch(b, fine);
        return b.build("roadside " + std::string(what) + (fine ? "" : " coarse"));
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Mesh> makeRoadsideModel(std::string_view what) {
    std::shared_ptr<Mesh> mesh = sketchRoadside(what, true);
    if (mesh) mesh->setLods({{sketchRoadside(what, false), kRoadsideCoarsePixels}});
    return mesh;
}

void defineRoadsideModels(MeshLibrary& library) { library.defineFamily("roadside", makeRoadsideModel); }

}  // namespace bh
