#include "game/world/BuildingModels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"

namespace bh {

namespace {

using glm::vec2;
using glm::vec3;

enum Slot { kWalls = 0, kRoof = 1, kTrim = 2, kGlass = 3, kAccent = 4 };

// Draws in metres round the footprint's centre on the ground, front to +x, and scales what it
// draws into the unit box of the template's collider.
// A coarse sketch (for far away) leaves out the trim and the glass: frames, sills, ribs, windows.
class Sketch {
public:
    Sketch(MeshBuilder& b, const vec3& size, bool coarse)
        : b_(b),
          base_(glm::scale(glm::mat4(1.0f), 1.0f / size) * glm::translate(glm::mat4(1.0f), vec3(0.0f, -0.5f * size.y, 0.0f))),
          coarse_(coarse) {}

    bool coarse() const { return coarse_; }
    // Bevels are lost far away: a coarse sketch keeps its edges sharp.
    float bevel(float b) const { return coarse_ ? 0.0f : b; }

    MeshBuilder& in(int slot, const glm::mat4& local = glm::mat4(1.0f)) {
        b_.slot(slot);
        b_.transform(base_ * local);
        return b_;
    }
    // A box from its lowest y up: easier to stack.
    void block(int slot, const vec3& center, const vec3& size, float bevel = 0.0f) {
        if (coarse_ && (slot == kTrim || slot == kGlass)) return;
        in(slot).box(center + vec3(0.0f, 0.5f * size.y, 0.0f), size, coarse_ ? 0.0f : bevel);
    }

private:
    MeshBuilder& b_;
    glm::mat4 base_;
    bool coarse_;
};

glm::mat4 turnY(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), vec3(0, 1, 0)); }

// A framed window or door on a wall whose outer face is at x = `face` (facing +x when `out` is
// +1, -x when -1): glass (or `pane`) proud of a trim frame, a sill under windows.
void opening(Sketch& s, float face, float out, float z, float bottom, float w, float h, int pane = kGlass, bool sill = true) {
    s.block(kTrim, {face + out * 0.02f, bottom - 0.08f, z}, {0.1f, h + 0.16f, w + 0.16f});
    s.block(pane, {face + out * 0.04f, bottom, z}, {0.1f, h, w});
    if (sill) s.block(kTrim, {face + out * 0.09f, bottom - 0.12f, z}, {0.22f, 0.08f, w + 0.3f});
}

// The same on a wall facing ±z (turned a quarter), without a sill.
void openingZ(Sketch& s, float face, float out, float x, float bottom, float w, float h) {
    s.block(kTrim, {x, bottom - 0.08f, face + out * 0.02f}, {w + 0.16f, h + 0.16f, 0.1f});
    s.block(kGlass, {x, bottom, face + out * 0.04f}, {w, h, 0.1f});
}

// A gable roof over the walls, its ridge along z: slopes from the eaves (`eaves`, out by
// `over`) up `rise`, the gable ends filled in wall colour.
void gableRoof(Sketch& s, float w, float d, float eaves, float rise, float over) {
    const float half = 0.5f * w + over;
    const float drop = over * rise / (0.5f * w);  // the eaves hang below the wall's top
    // The roof's outline across the house: x of the outline is world x once turned.
    s.in(kRoof, turnY(90.0f))
        .prism({{-half, eaves - drop - 0.18f}, {half, eaves - drop - 0.18f}, {half, eaves - drop}, {0.0f, eaves + rise},
                {-half, eaves - drop}},
               d + 2.0f * over, s.bevel(0.04f));
    s.in(kWalls, turnY(90.0f)).prism({{-0.5f * w, eaves - 0.01f}, {0.5f * w, eaves - 0.01f}, {0.0f, eaves + rise - 0.1f}}, d);
}

// Far away the walls reach down over the plinth: the house still meets the ground.
void plinthAndWalls(Sketch& s, float w, float d, float top) {
    s.block(kTrim, {0, 0, 0}, {w + 0.24f, 0.55f, d + 0.24f});
    const float foot = s.coarse() ? 0.0f : 0.5f;
    s.block(kWalls, {0, foot, 0}, {w, top - foot, d}, 0.1f);
}

// Windows along the front (+x), back and both ends, `rows` storeys of `storey` m from `first`;
// the front's middle bay at the ground is the door.
void houseWindows(Sketch& s, float w, float d, int rows, float first, float storey, bool door) {
    const int bays = std::max(2, static_cast<int>(d / 3.0f));
    const float pitch = d / static_cast<float>(bays);
    for (int r = 0; r < rows; ++r) {
        const float y = first + static_cast<float>(r) * storey;
        for (int k = 0; k < bays; ++k) {
            const float z = -0.5f * d + pitch * (static_cast<float>(k) + 0.5f);
            if (door && r == 0 && k == bays / 2) {
                opening(s, 0.5f * w, 1.0f, z, 0.55f, 1.1f, 2.15f, kRoof, false);
                s.block(kTrim, {0.5f * w + 0.3f, 0.0f, z}, {0.6f, 0.6f, 1.5f});  // the step
                s.block(kRoof, {0.5f * w + 0.35f, 2.85f, z}, {0.7f, 0.12f, 1.7f});  // the hood over it
                continue;
            }
            opening(s, 0.5f * w, 1.0f, z, y, 1.2f, 1.3f);
            if (k % 2 == 0) opening(s, -0.5f * w, -1.0f, z, y, 1.0f, 1.2f, kGlass, false);
        }
        for (const float end : {-1.0f, 1.0f}) openingZ(s, end * 0.5f * d, end, 0.0f, y, 1.0f, 1.2f);
    }
}

void chimney(Sketch& s, float x, float z, float bottom, float height) {
    s.block(kWalls, {x, bottom, z}, {0.7f, height, 0.7f}, 0.08f);
    s.block(kTrim, {x, bottom + height, z}, {0.85f, 0.14f, 0.85f});
}

// A flat roof behind a parapet: the walls rise to `top`, the roof lies `parapet` below it.
void flatRoof(Sketch& s, float w, float d, float top, float parapet) {
    s.block(kRoof, {0, top - parapet - 0.1f, 0}, {w - 0.3f, 0.12f, d - 0.3f});
    s.block(kTrim, {0, top - 0.12f, 0}, {w + 0.12f, 0.14f, d + 0.12f});  // the coping
}

void house(Sketch& s, std::string_view kind, const vec3& size) {
    const float w = size.x, d = size.z, h = size.y;
    if (kind == "house0") {
        const float eaves = 3.1f, rise = 2.0f * (h - eaves);
        plinthAndWalls(s, w, d, eaves);
        gableRoof(s, w, d, eaves, rise, 0.4f);
        houseWindows(s, w, d, 1, 1.3f, 0.0f, true);
        chimney(s, -0.8f, 0.3f * d, eaves + 0.4f * rise, 0.5f * rise + 0.6f);
    } else if (kind == "house1") {
        const float eaves = 6.0f, rise = 2.0f * (h - eaves);
        plinthAndWalls(s, w, d, eaves);
        // Hipped: all four sides slope to a short ridge along z.
        s.in(kRoof).taperedBox({0, eaves + 0.5f * rise - 0.1f, 0}, {w + 0.8f, d + 0.8f}, {0.05f, std::max(d - w, 1.0f)}, rise + 0.2f);
        s.block(kTrim, {0, eaves - 0.28f, 0}, {w + 0.84f, 0.18f, d + 0.84f});  // the fascia under the eaves
        houseWindows(s, w, d, 2, 1.3f, 2.75f, true);
        chimney(s, 0.0f, -0.25f * d, eaves + 0.3f * rise, 0.7f * rise + 0.5f);
    } else if (kind == "house2") {
        const float eaves = 3.0f, rise = 2.0f * (h - eaves);
        plinthAndWalls(s, w, d, eaves);
        gableRoof(s, w, d, eaves, rise, 0.5f);
        houseWindows(s, w, d, 1, 1.25f, 0.0f, true);
        // A porch roof on two posts over the door.
        s.block(kTrim, {0.5f * w + 1.5f, 0.0f, -1.0f}, {0.16f, 2.7f, 0.16f});
        s.block(kTrim, {0.5f * w + 1.5f, 0.0f, 1.0f}, {0.16f, 2.7f, 0.16f});
        s.in(kRoof, glm::translate(glm::mat4(1.0f), vec3(0.5f * w + 0.85f, 2.85f, 0.0f)) * turnY(90.0f))
            .wedge(vec3(0.0f), {2.6f, 0.3f, 1.8f});
        chimney(s, 0.9f, -0.3f * d, eaves + 0.3f * rise, 0.7f * rise + 0.5f);
    } else {  // house3: a town house, two storeys and a flat roof
        plinthAndWalls(s, w, d, h);
        flatRoof(s, w, d, h, 0.6f);
        houseWindows(s, w, d, 2, 1.3f, 3.0f, true);
        // A string course between the storeys.
        s.block(kTrim, {0, 3.65f, 0}, {w + 0.1f, 0.16f, d + 0.1f});
    }
}

void shop(Sketch& s, const vec3& size) {
    const float w = size.x, d = size.z, h = size.y;
    plinthAndWalls(s, w, d, h);
    flatRoof(s, w, d, h, 0.7f);
    // The shop front: two wide windows either side of a glazed door, a fascia for the sign
    // above and an awning out over the pavement.
    const float face = 0.5f * w;
    for (const float z : {-0.3f * d, 0.3f * d}) opening(s, face, 1.0f, z, 0.7f, 0.34f * d, 2.3f, kGlass, false);
    opening(s, face, 1.0f, 0.0f, 0.55f, 1.6f, 2.45f, kGlass, false);
    s.block(kTrim, {face + 0.06f, h - 1.6f, 0.0f}, {0.14f, 0.9f, d - 0.6f});  // the fascia
    s.in(kRoof, glm::translate(glm::mat4(1.0f), vec3(face + 0.8f, 3.25f, 0.0f)) * turnY(90.0f))
        .wedge(vec3(0.0f), {d - 1.0f, 0.35f, 1.6f});
    for (int k = 0; k < 3; ++k) opening(s, -face, -1.0f, (static_cast<float>(k) - 1.0f) * 0.3f * d, 1.4f, 1.4f, 1.2f);
    for (const float end : {-1.0f, 1.0f}) openingZ(s, end * 0.5f * d, end, -0.15f * w, 1.4f, 1.4f, 1.2f);
}

// A shed or hall of sheet metal: ribs up its front (+z, the long side), a shallow roof, roller
// doors on the front and a band of high windows.
void shed(Sketch& s, const vec3& size) {
    const float w = size.x, d = size.z, h = size.y;
    const float rise = std::min(1.6f, 0.12f * d), eaves = h - 0.5f * rise;
    s.block(kTrim, {0, 0, 0}, {w + 0.2f, 0.55f, d + 0.2f});
    const float foot = s.coarse() ? 0.0f : 0.5f;
    s.block(kWalls, {0, foot, 0}, {w, eaves - foot, d}, 0.12f);
    // The ridge runs along x here, the long way.
    const float half = 0.5f * d + 0.35f;
    s.in(kRoof).prism({{-half, eaves - 0.2f}, {half, eaves - 0.2f}, {half, eaves + 0.05f}, {0.0f, eaves + rise}, {-half, eaves + 0.05f}},
                      w + 0.7f, s.bevel(0.04f));
    s.in(kWalls).prism({{-0.5f * d, eaves - 0.01f}, {0.5f * d, eaves - 0.01f}, {0.0f, eaves + rise - 0.1f}}, w);
    // Ribs on the front only: the back is seldom seen from the road.
    const int ribs = std::max(2, static_cast<int>(w / 5.0f));
    for (int k = 0; k <= ribs; ++k) {
        const float x = -0.5f * w + w * static_cast<float>(k) / static_cast<float>(ribs);
        s.block(kTrim, {x, 0.55f, 0.5f * d}, {0.16f, eaves - 0.55f, 0.12f});
    }
    const int doors = std::clamp(static_cast<int>(w / 9.0f), 1, 4);
    const float doorW = std::min(4.5f, 0.7f * w / static_cast<float>(doors)), doorH = std::min(4.5f, 0.6f * eaves);
    for (int k = 0; k < doors; ++k) {
        const float x = -0.5f * w + w * (static_cast<float>(k) + 0.5f) / static_cast<float>(doors);
        s.block(kTrim, {x, 0.5f, 0.5f * d + 0.06f}, {doorW + 0.3f, doorH + 0.2f, 0.1f});
        s.block(kRoof, {x, 0.5f, 0.5f * d + 0.1f}, {doorW, doorH, 0.1f});
    }
    // A band of high windows along both long sides, the ribs over it.
    for (const float side : {-1.0f, 1.0f}) s.block(kGlass, {0.0f, eaves - 1.4f, side * (0.5f * d + 0.03f)}, {w - 1.0f, 0.8f, 0.06f});
    s.block(kRoof, {0.5f * w + 0.05f, 0.55f, 0.3f * d}, {0.1f, 2.1f, 1.0f});  // the side door
}

// An office block: a window band per storey on every side, a door in the front, a flat roof.
void block(Sketch& s, const vec3& size) {
    const float w = size.x, d = size.z, h = size.y;
    plinthAndWalls(s, w, d, h);
    flatRoof(s, w, d, h, 0.6f);
    const int storeys = std::max(1, static_cast<int>((h - 0.8f) / 3.0f));
    for (int r = 0; r < storeys; ++r) {
        const float y = 1.3f + 3.0f * static_cast<float>(r);
        for (const float side : {-1.0f, 1.0f}) {
            s.block(kGlass, {side * (0.5f * w + 0.03f), y, 0.0f}, {0.1f, 1.4f, d - 2.0f});
            s.block(kGlass, {0.0f, y, side * (0.5f * d + 0.03f)}, {w - 2.0f, 1.4f, 0.1f});
        }
        // The sill of the band: one ledge round the whole storey.
        s.block(kTrim, {0.0f, y - 0.14f, 0.0f}, {w + 0.16f, 0.12f, d + 0.16f});
    }
    s.block(kRoof, {0.5f * w + 0.08f, 0.55f, 0.0f}, {0.12f, 2.3f, 1.8f});  // the door
    s.block(kTrim, {0.5f * w + 0.6f, 2.9f, 0.0f}, {1.2f, 0.15f, 2.6f});    // its canopy
}

// Shipping containers side by side and stacked, locking bars on their doors, all in the
// walls' paint.
void containers(Sketch& s, const vec3& size) {
    const float w = size.x, d = size.z, h = size.y;
    const int across = std::max(1, static_cast<int>(std::round(w / 2.9f)));
    const int tiers = std::max(1, static_cast<int>(std::round(h / 2.6f)));
    constexpr float kGap = 0.12f;  // m between neighbours
    const float cw = (w - kGap * static_cast<float>(across - 1)) / static_cast<float>(across);
    const float ch = h / static_cast<float>(tiers) - 0.04f;
    for (int a = 0; a < across; ++a)
        for (int t = 0; t < tiers; ++t) {
            const float x = -0.5f * w + (static_cast<float>(a) + 0.5f) * cw + static_cast<float>(a) * kGap;
            const float y = static_cast<float>(t) * (ch + 0.04f);
            s.block(kWalls, {x, y, 0}, {cw, ch, d});
            if (s.coarse()) continue;
            // The doors' locking bars.
            for (const float bar : {-0.2f, 0.2f})
                s.block(kWalls, {x + bar * cw, y + 0.1f, 0.5f * d + 0.02f}, {0.06f, ch - 0.2f, 0.08f});
        }
}

// A factory chimney: a round stack on a square foot, two painted bands near the top.
void chimneyStack(Sketch& s, const vec3& size) {
    const float r = 0.5f * std::min(size.x, size.z), h = size.y;
    s.in(kTrim).box({0, 0.6f, 0}, {size.x, 1.2f, size.z});
    const int sides = s.coarse() ? 8 : 12;
    s.in(kWalls).tubeY({0, 0.5f * h + 0.6f, 0}, r * 0.92f, h - 1.2f, sides);
    s.in(kWalls).tubeY({0, 0.5f * h, 0}, r, 1.2f, sides);
    for (const float y : {h - 3.0f, h - 1.2f}) s.in(kAccent).tubeY({0, y, 0}, r * 0.96f, 0.8f, sides);
}

// The Warehouse template's hall: ribbed walls, a shallow roof, dock doors on its -x side above
// the dock, a painted band and office windows at one end.
void warehouse(Sketch& s, const vec3& size) {
    const float w = size.x, d = size.z, h = size.y;
    const float rise = 1.4f, eaves = h - 0.5f * rise;
    s.block(kWalls, {0, 0, 0}, {w, eaves, d}, 0.12f);
    const float half = 0.5f * w + 0.4f;
    s.in(kRoof, turnY(90.0f))
        .prism({{-half, eaves - 0.25f}, {half, eaves - 0.25f}, {half, eaves}, {0.0f, eaves + rise}, {-half, eaves}}, d + 0.6f, s.bevel(0.04f));
    s.in(kWalls, turnY(90.0f)).prism({{-0.5f * w, eaves - 0.01f}, {0.5f * w, eaves - 0.01f}, {0.0f, eaves + rise - 0.1f}}, d);
    const int ribs = static_cast<int>(d / 5.0f);
    for (int k = 0; k <= ribs; ++k) {
        const float z = -0.5f * d + d * static_cast<float>(k) / static_cast<float>(ribs);
        for (const float side : {-1.0f, 1.0f}) s.block(kWalls, {side * 0.5f * w, 0.0f, z}, {0.12f, eaves, 0.16f});
    }
    for (const float side : {-1.0f, 1.0f})
        for (const float x : {-0.25f * w, 0.25f * w}) s.block(kWalls, {x, 0.0f, side * 0.5f * d}, {0.16f, eaves, 0.12f});
    // Dock doors at the dock's height (1.2 m), sealed with black pads round them.
    for (const float z : {-0.3f * d, -0.1f * d, 0.1f * d, 0.3f * d}) {
        s.block(kGlass, {-0.5f * w - 0.06f, 1.0f, z}, {0.12f, 3.9f, 3.6f});  // the seal
        s.block(kAccent, {-0.5f * w - 0.1f, 1.2f, z}, {0.1f, 3.5f, 3.2f});  // the frame
        s.block(kRoof, {-0.5f * w - 0.14f, 1.25f, z}, {0.1f, 3.35f, 3.0f}); // the roller door
        for (int slat = 1; slat < 3; ++slat)
            s.block(kWalls, {-0.5f * w - 0.17f, 1.25f + 1.1f * static_cast<float>(slat), z}, {0.04f, 0.05f, 2.9f});
    }
    s.block(kAccent, {-0.5f * w - 0.04f, eaves - 1.6f, 0.0f}, {0.08f, 0.6f, d - 0.6f});
    // The office end: a door and a row of windows.
    const float end = 0.5f * d;
    s.block(kRoof, {-0.2f * w, 0.0f, end + 0.06f}, {1.1f, 2.2f, 0.1f});
    for (const float x : {0.05f * w, 0.3f * w}) {
        s.block(kGlass, {x, 1.18f, end + 0.07f}, {2.0f, 1.3f, 0.1f});
    }
}

// The dock along the warehouse: a concrete platform, rubber bumpers on its face at each door
// and a painted edge; made at its own size (x across, z along).
void dock(MeshBuilder& b, const vec3& size, bool coarse) {
    const glm::mat4 base = glm::scale(glm::mat4(1.0f), 1.0f / size) * glm::translate(glm::mat4(1.0f), vec3(0.0f, -0.5f * size.y, 0.0f));
    const float w = size.x, d = size.z, h = size.y;
    b.transform(base);
    b.slot(0).box({0, 0.5f * h, 0}, {w, h, d}, 0.05f);
    if (coarse) return;
    for (const float z : {-0.3f * 30.0f, -0.1f * 30.0f, 0.1f * 30.0f, 0.3f * 30.0f}) {
        if (std::abs(z) > 0.5f * d) continue;
        for (const float side : {-1.0f, 1.0f}) b.slot(1).box({-0.5f * w - 0.08f, h - 0.45f, z + side * 1.3f}, {0.16f, 0.5f, 0.3f});
    }
    // The yellow edge a driver backs up to.
    b.slot(2).box({-0.5f * w + 0.06f, h + 0.005f, 0.0f}, {0.12f, 0.02f, d - 0.2f});
}

struct Parsed {
    std::string kind;
    vec3 size{1.0f};
};

Parsed parse(std::string_view words) {
    Parsed p;
    std::istringstream in{std::string(words)};
    std::string token;
    while (in >> token) {
        const std::size_t eq = token.find('=');
        if (eq == std::string::npos) {
            p.kind = token;
            continue;
        }
        const std::string key = token.substr(0, eq);
        float v = 0.0f;
        try {
            v = std::stof(token.substr(eq + 1));
        } catch (...) {
            continue;
        }
        if (v <= 0.0f) continue;
        if (key == "w") p.size.x = v;
        else if (key == "h") p.size.y = v;
        else if (key == "d") p.size.z = v;
    }
    return p;
}

}  // namespace

std::string buildingModelName(std::string_view kind, const glm::vec3& size) {
    char text[96];
    std::snprintf(text, sizeof text, "building %.*s w=%g h=%g d=%g", static_cast<int>(kind.size()), kind.data(),
                  static_cast<double>(size.x), static_cast<double>(size.y), static_cast<double>(size.z));
    return text;
}

namespace {

std::shared_ptr<Mesh> sketchBuilding(const Parsed& p, bool coarse, std::string_view words) {
    MeshBuilder b(5);
    Sketch s(b, p.size, coarse);
    if (p.kind.rfind("house", 0) == 0 && p.kind.size() == 6 && p.kind[5] >= '0' && p.kind[5] <= '3') house(s, p.kind, p.size);
    else if (p.kind == "shop") shop(s, p.size);
    else if (p.kind == "shed") shed(s, p.size);
    else if (p.kind == "block") block(s, p.size);
    else if (p.kind == "containers") containers(s, p.size);
    else if (p.kind == "chimney") chimneyStack(s, p.size);
    else if (p.kind == "warehouse") warehouse(s, p.size);
    else if (p.kind == "dock") dock(b, p.size, coarse);
    else return nullptr;
    return b.build("building " + std::string(words) + (coarse ? " coarse" : ""));
}

}  // namespace

std::shared_ptr<Mesh> makeBuildingModel(std::string_view words) {
    const Parsed p = parse(words);
    std::shared_ptr<Mesh> mesh = sketchBuilding(p, false, words);
    if (mesh) mesh->setLods({{sketchBuilding(p, true, words), kBuildingCoarsePixels}});
    return mesh;
}

void defineBuildingModels(MeshLibrary& library) { library.defineFamily("building", makeBuildingModel); }

}  // namespace bh
