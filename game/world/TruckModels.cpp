#include "game/world/TruckModels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"

namespace bh {

namespace {

using glm::vec2;
using glm::vec3;

// "key=value key=value": numbers and words, with defaults for what is left out.
class Words {
public:
    explicit Words(std::string_view text) {
        std::istringstream in{std::string(text)};
        std::string token;
        while (in >> token) {
            const std::size_t eq = token.find('=');
            if (eq == std::string::npos) values_[token] = "1";
            else values_[token.substr(0, eq)] = token.substr(eq + 1);
        }
    }
    float num(const std::string& key, float fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        try {
            return std::stof(it->second);
        } catch (...) {
            return fallback;
        }
    }
    std::string word(const std::string& key, const std::string& fallback) const {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    std::vector<float> list(const std::string& key) const {
        std::vector<float> out;
        std::stringstream s(word(key, ""));
        std::string item;
        while (std::getline(s, item, ',')) {
            try {
                out.push_back(std::stof(item));
            } catch (...) {
            }
        }
        return out;
    }

private:
    std::map<std::string, std::string> values_;
};

glm::mat4 at(const vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 turnX(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), vec3(1, 0, 0)); }
glm::mat4 turnY(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), vec3(0, 1, 0)); }
glm::mat4 turnZ(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), vec3(0, 0, 1)); }

// Both sides of the truck: `draw` is called for x = +1 and x = -1.
template <class F>
void bothSides(F draw) {
    draw(1.0f);
    draw(-1.0f);
}

// An arch of flat slabs over a wheel: centre (y, z) in the yz plane, across x from x0 to x1.
void arch(MeshBuilder& b, float x, float width, float y, float z, float radius, float thick, int pieces = 5) {
    const glm::mat4 keep = b.currentTransform();
    for (int i = 0; i < pieces; ++i) {
        const float a0 = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(pieces);
        const float a1 = glm::pi<float>() * static_cast<float>(i + 1) / static_cast<float>(pieces);
        const float am = 0.5f * (a0 + a1);
        const float len = 2.0f * radius * std::sin(0.5f * (a1 - a0)) + 0.02f;
        const vec3 c(x, y + radius * std::sin(am), z + radius * std::cos(am));
        b.transform(keep * at(c) * turnX(-glm::degrees(am) + 90.0f));
        b.box(vec3(0.0f), vec3(width, thick, len));
    }
    b.transform(keep);
}

// ---- The cab ------------------------------------------------------------------------------
// Cab space: the Cab object's origin, the front axle 0.1 m ahead of it, the cab floor at -0.9.

struct Cab {
    bool nose = false;       // long-nose: the cab sits behind a bonnet over the front axle
    float roof = 1.25f;      // roof height above the origin
    float noseLength = 2.0f; // bonnet length (long-nose)
    float noseTop = -0.25f;  // bonnet height (long-nose): low enough to see the road over it
    float noseTaper = 0.0f;  // 0 square … 1 sloped aero bonnet
    float depth = 2.45f;     // cab-over: front to back
    bool visor = false;
    bool fairing = false;
    float width = 2.45f;

    float front() const { return nose ? -0.7f : 1.2f; }  // z of the cab's front (windscreen foot)
    float back() const { return nose ? -2.5f : 1.2f - depth; }
    float windscreenFoot() const { return nose ? noseTop + 0.1f : 0.05f; }
};

Cab cabFrom(const Words& w) {
    Cab c;
    c.nose = w.word("style", "over") == "nose";
    c.roof = w.num("roof", c.nose ? 1.2f : 1.25f);
    c.noseLength = w.num("nose", 2.0f);
    c.noseTop = w.num("hood", -0.25f);
    c.noseTaper = w.num("taper", 0.0f);
    c.depth = w.num("depth", 2.45f);
    c.visor = w.num("visor", 0.0f) > 0.5f;
    c.fairing = w.num("fairing", 0.0f) > 0.5f;
    return c;
}

// The cab's side outline (z, y) with the raked windscreen.
std::vector<vec2> cabOutline(const Cab& c) {
    const float foot = c.windscreenFoot();
    const float rake = c.nose ? 0.3f : 0.18f;
    return {{c.back(), -0.9f}, {c.front(), -0.9f}, {c.front(), foot}, {c.front() - rake, c.roof - 0.05f},
            {c.front() - rake - 0.12f, c.roof}, {c.back(), c.roof}};
}

void cabShell(MeshBuilder& b, const Cab& c) {
    const float half = 0.5f * c.width;
    b.slot(0);
    b.prism(cabOutline(c), c.width, 0.09f);
    const float foot = c.windscreenFoot();
    if (c.nose) {
        // Fenders flaring over the front wheels, joined to the cab by the step boxes.
        b.slot(0);
        bothSides([&](float s) {
            arch(b, s * 1.02f, 0.42f, -1.72f, 0.1f, 0.62f, 0.06f, 5);
            b.box(vec3(s * 1.02f, -1.2f, -0.55f), vec3(0.42f, 0.06f, 0.35f), 0.02f);
        });
    } else {
        // Lower front below the grille, and the wheel arches cut into the cab's lower corners.
        b.slot(1);
        bothSides([&](float s) { arch(b, s * 1.0f, 0.48f, -1.72f, 0.1f, 0.6f, 0.05f, 4); });
    }
    b.slot(1);
    // Door seams and handles: thin dark strips standing off the sides.
    const float doorFront = c.front() - (c.nose ? 0.25f : 0.2f);
    const float doorBack = c.nose ? c.back() + 0.45f : c.front() - 1.35f;
    bothSides([&](float s) {
        const float x = s * (half + 0.004f);
        b.box(vec3(x, -0.35f, doorFront), vec3(0.012f, 1.05f, 0.02f));
        b.box(vec3(x, -0.35f, doorBack), vec3(0.012f, 1.05f, 0.02f));
        b.box(vec3(x, -0.05f, doorBack + 0.12f), vec3(0.02f, 0.04f, 0.18f));
        // Steps below the door.
        const float stepZ = 0.5f * (doorFront + doorBack);
        b.box(vec3(s * (half - 0.12f), -1.1f, stepZ), vec3(0.3f, 0.05f, 0.45f));
        b.box(vec3(s * (half - 0.12f), -1.45f, stepZ), vec3(0.3f, 0.05f, 0.45f));
        b.box(vec3(s * (half - 0.02f), -1.27f, stepZ), vec3(0.04f, 0.45f, 0.5f));
        // Mirror on its arm, from the windscreen pillar.
        const float pz = c.front() - 0.1f, py = foot + 0.35f;
        b.slot(2);
        b.transform(at(vec3(s * half, py, pz)) * turnY(s * -8.0f));
        b.box(vec3(s * 0.18f, 0.0f, 0.02f), vec3(0.36f, 0.035f, 0.035f));
        b.box(vec3(s * 0.18f, -0.2f, 0.02f), vec3(0.03f, 0.42f, 0.03f));
        b.transform(glm::mat4(1.0f));
        b.slot(1);
        b.box(vec3(s * (half + 0.38f), py - 0.05f, pz + 0.02f), vec3(0.07f, 0.42f, 0.2f));
        b.box(vec3(s * (half + 0.38f), py - 0.42f, pz + 0.02f), vec3(0.07f, 0.16f, 0.16f));
    });
    // Windscreen wipers and the rubber round the glass.
    b.box(vec3(0.0f, foot - 0.01f, c.front() + 0.02f), vec3(c.width - 0.35f, 0.03f, 0.04f));
    if (c.visor) {
        b.slot(0);
        b.transform(at(vec3(0.0f, c.roof + 0.02f, c.front() - 0.12f)) * turnX(8.0f));
        b.box(vec3(0.0f, 0.0f, 0.22f), vec3(c.width - 0.05f, 0.05f, 0.45f), 0.015f);
        b.transform(glm::mat4(1.0f));
        b.slot(2);
        for (int i = -2; i <= 2; ++i) b.box(vec3(0.22f * static_cast<float>(i), c.roof + 0.1f, c.front() + 0.15f), vec3(0.1f, 0.05f, 0.06f));
    }
    // Horns and aerials on the roof.
    b.slot(2);
    bothSides([&](float s) { b.tubeZ(vec3(s * 0.45f, c.roof + 0.08f, c.back() + 0.8f), 0.05f, 0.5f, 6); });
    // Exhaust stacks behind the cab.
    bothSides([&](float s) {
        const float top = c.roof + (c.nose ? 0.8f : 0.35f);
        const float y0 = -1.2f;
        b.tubeY(vec3(s * (half - 0.3f), 0.5f * (y0 + top), c.back() - 0.16f), 0.09f, top - y0, 8);
        b.slot(1);
        b.box(vec3(s * (half - 0.3f), 0.2f, c.back() - 0.16f), vec3(0.26f, 0.7f, 0.26f));
        b.slot(2);
    });
}

void cabGlass(MeshBuilder& b, const Cab& c) {
    const float half = 0.5f * c.width;
    const float foot = c.windscreenFoot() + 0.08f;
    const float rake = c.nose ? 0.3f : 0.18f;
    const float top = c.roof - 0.2f;
    auto zAt = [&](float y) { return c.front() - rake * (y - c.windscreenFoot()) / (c.roof - 0.05f - c.windscreenFoot()); };
    const float inset = 0.13f;
    b.polygon({vec3(-half + inset, foot, zAt(foot) + 0.012f), vec3(half - inset, foot, zAt(foot) + 0.012f),
               vec3(half - inset, top, zAt(top) + 0.012f), vec3(-half + inset, top, zAt(top) + 0.012f)});
    // Side windows in the doors; a sleeper's small bunk window behind.
    const float doorFront = c.front() - (c.nose ? 0.3f : 0.25f);
    const float doorBack = c.nose ? c.back() + 0.55f : c.front() - 1.25f;
    bothSides([&](float s) {
        const float x = s * (half + 0.006f);
        std::vector<vec3> w = {vec3(x, 0.1f, doorBack), vec3(x, 0.1f, doorFront - 0.05f), vec3(x, top - 0.02f, zAt(top) - 0.2f),
                               vec3(x, top - 0.02f, doorBack)};
        if (s < 0) std::reverse(w.begin(), w.end());
        b.polygon(w);
    });
}

void cabNose(MeshBuilder& b, const Cab& c) {
    if (!c.nose) return;
    const float z0 = c.front() - 0.05f, z1 = c.front() + c.noseLength;
    const float top = c.noseTop, bottom = -1.05f;
    const float slope = c.noseTaper;
    b.slot(0);
    // The bonnet: a square nose, or one sloping to the bumper.
    b.prism({{z0, bottom}, {z1, bottom}, {z1, top - 0.45f * slope - 0.05f}, {z1 - 0.1f - 0.5f * slope, top}, {z0, top + 0.05f}}, 1.5f,
            0.1f);
    // The engine's side panels, lower and wider than the bonnet.
    b.slot(1);
    bothSides([&](float s) {
        b.box(vec3(s * 0.8f, -0.75f, 0.5f * (z0 + z1) - 0.2f), vec3(0.12f, 0.35f, z1 - z0 - 0.5f), 0.02f);
        // Air cleaner drums beside the bonnet on the classic noses.
        if (slope < 0.5f) b.tubeY(vec3(s * 0.92f, -0.2f, z0 + 0.35f), 0.16f, 0.75f, 10);
    });
}

void cabFairing(MeshBuilder& b, const Cab& c) {
    if (!c.fairing) return;
    // A roof fairing that lifts the air over the trailer.
    b.prism({{c.back() + 0.05f, c.roof - 0.02f}, {c.front() - 0.35f, c.roof - 0.02f}, {c.back() + 0.35f, c.roof + 0.75f},
             {c.back() + 0.05f, c.roof + 0.75f}},
            c.width - 0.1f, 0.08f);
    // Side skirts between the wheels.
    bothSides([&](float s) {
        b.box(vec3(s * (0.5f * c.width - 0.06f), c.roof * 0.5f - 0.2f, c.back() - 0.07f), vec3(0.06f, c.roof + 0.6f, 0.12f), 0.02f);
    });
}

void cabBumper(MeshBuilder& b, const Cab& c) {
    const float z = 1.1f;
    b.slot(2);
    b.prism({{z - 0.22f, -1.75f}, {z + 0.08f, -1.7f}, {z + 0.12f, -1.4f}, {z - 0.22f, -1.35f}}, 2.48f, 0.05f);
    b.slot(1);
    // Lower lip, the tow eye and the number plate.
    b.slot(1);
    b.box(vec3(0.0f, -1.8f, z - 0.05f), vec3(2.2f, 0.08f, 0.3f), 0.02f);
    b.box(vec3(0.0f, -1.55f, z + 0.13f), vec3(0.52f, 0.12f, 0.02f));
    // Steps up to the grille for cleaning the windscreen.
    if (!c.nose) bothSides([&](float s) { b.box(vec3(s * 0.55f, -1.42f, z + 0.14f), vec3(0.35f, 0.04f, 0.12f)); });
}

// The grille opening's size and place on the front of the cab or the bonnet.
struct GrilleArea {
    vec3 center;
    vec2 size;
};

GrilleArea grilleArea(const Cab& c) {
    if (c.nose) return {vec3(0.0f, -0.45f + 0.5f * c.noseTop - 0.2f * c.noseTaper, c.front() + c.noseLength + 0.02f),
                        vec2(1.05f, 0.9f + c.noseTop - 0.4f * c.noseTaper)};
    return {vec3(0.0f, -0.42f, 1.22f), vec2(1.7f, 0.62f)};
}

void cabGrilleBack(MeshBuilder& b, const Cab& c) {
    // The dark opening every grille option sits in.
    const GrilleArea g = grilleArea(c);
    b.slot(1);
    b.box(g.center + vec3(0.0f, 0.0f, -0.01f), vec3(g.size.x, g.size.y, 0.03f));
}

void grille(MeshBuilder& b, const Cab& c, int style) {
    const GrilleArea g = grilleArea(c);
    const float w = g.size.x, h = g.size.y;
    const vec3 o = g.center + vec3(0.0f, 0.0f, 0.02f);
    b.slot(0);
    // A surround on every grille but the bare bars.
    if (style != 0) {
        b.box(o + vec3(0.0f, 0.5f * h, 0.0f), vec3(w + 0.08f, 0.06f, 0.05f), 0.015f);
        b.box(o + vec3(0.0f, -0.5f * h, 0.0f), vec3(w + 0.08f, 0.06f, 0.05f), 0.015f);
        b.box(o + vec3(0.5f * w, 0.0f, 0.0f), vec3(0.06f, h, 0.05f), 0.015f);
        b.box(o + vec3(-0.5f * w, 0.0f, 0.0f), vec3(0.06f, h, 0.05f), 0.015f);
    }
    switch (style) {
        case 0:  // upright bars
            for (int i = 0; i < 7; ++i)
                b.box(o + vec3(-0.45f * w + 0.15f * w * static_cast<float>(i), 0.0f, 0.0f), vec3(0.05f, h * 0.92f, 0.04f), 0.01f);
            break;
        case 1:  // wide horizontal slats
            for (int i = 0; i < 4; ++i)
                b.box(o + vec3(0.0f, -0.36f * h + 0.24f * h * static_cast<float>(i), 0.01f), vec3(w * 0.95f, 0.05f, 0.05f), 0.012f);
            break;
        case 2:  // a mesh of small squares, with a badge
            b.slot(1);
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 6; ++k)
                    b.box(o + vec3(-0.4f * w + 0.16f * w * static_cast<float>(k), -0.36f * h + 0.24f * h * static_cast<float>(r), 0.0f),
                          vec3(0.1f * w, 0.15f * h, 0.03f), 0.01f);
            b.slot(0);
            b.prism(regularPolygon(6, 0.09f, 90.0f), 0.03f, 0.0f);
            break;
        default:  // chrome frame, three bold bars and a centre badge
            for (int i = 0; i < 3; ++i)
                b.box(o + vec3(0.0f, -0.25f * h + 0.25f * h * static_cast<float>(i), 0.02f), vec3(w * 0.95f, 0.09f, 0.06f), 0.02f);
            b.transform(at(o + vec3(0.0f, 0.0f, 0.06f)) * turnY(90.0f));
            b.prism(regularPolygon(8, 0.12f, 22.5f), 0.04f, 0.01f);
            b.transform(glm::mat4(1.0f));
            break;
    }
}

void hood(MeshBuilder& b, const Cab& c, int style) {
    if (!c.nose) return;
    const float z0 = c.front(), z1 = c.front() + c.noseLength, top = c.noseTop + 0.05f;
    switch (style) {
        case 0:  // a smoked bug deflector on the bonnet's front edge
            b.slot(1);
            b.transform(at(vec3(0.0f, top - 0.02f, z1 - 0.35f)) * turnX(-25.0f));
            b.box(vec3(0.0f), vec3(1.45f, 0.16f, 0.02f), 0.01f);
            b.transform(glm::mat4(1.0f));
            break;
        case 1:  // twin air scoops
            b.slot(1);
            bothSides([&](float s) { b.wedge(vec3(s * 0.35f, top + 0.06f, 0.5f * (z0 + z1)), vec3(0.3f, 0.12f, 0.7f), 0.02f); });
            break;
        case 2:  // a chrome strip down the middle and an ornament
            b.slot(0);
            b.box(vec3(0.0f, top + 0.005f, 0.5f * (z0 + z1)), vec3(0.08f, 0.02f, z1 - z0 - 0.2f));
            b.taperedBox(vec3(0.0f, top + 0.06f, z1 - 0.2f), vec2(0.06f, 0.2f), vec2(0.02f, 0.05f), 0.12f, 0.05f);
            break;
        default:  // chrome louvres down both sides of the bonnet
            b.slot(0);
            bothSides([&](float s) {
                for (int i = 0; i < 5; ++i)
                    b.box(vec3(s * 0.76f, top - 0.3f, z0 + 0.4f + 0.22f * static_cast<float>(i)), vec3(0.02f, 0.16f, 0.12f));
            });
            break;
    }
}

// A lens. A lit lens is the same box grown by `grow` on every side, so it covers the unlit one it
// is drawn over without fighting it for depth.
void lens(MeshBuilder& b, vec3 center, vec3 size, float bevel, float grow) {
    b.box(center, size + vec3(2.0f * grow), bevel);
}

void cabLamps(MeshBuilder& b, const Cab& c, const std::string& which, float grow = 0.0f) {
    const float front = c.nose ? c.front() + c.noseLength + 0.03f : 1.23f;
    if (which == "head") {
        bothSides([&](float s) {
            if (c.nose) lens(b, vec3(s * 0.98f, -0.72f, 0.55f), vec3(0.24f, 0.2f, 0.12f), 0.03f, grow);
            else lens(b, vec3(s * 0.88f, -0.98f, front), vec3(0.42f, 0.16f, 0.04f), 0.02f, grow);
        });
    } else if (which == "indL" || which == "indR") {
        const float s = which == "indR" ? 1.0f : -1.0f;
        if (c.nose) lens(b, vec3(s * 1.0f, -0.95f, 0.75f), vec3(0.14f, 0.06f, 0.06f), 0.0f, grow);
        else lens(b, vec3(s * 1.18f, -0.98f, front - 0.03f), vec3(0.1f, 0.14f, 0.06f), 0.01f, grow);
        // The side repeater by the door and the rear corner lamp on the chassis end.
        lens(b, vec3(s * (0.5f * c.width + 0.01f), -0.8f, c.front() - 0.15f), vec3(0.02f, 0.05f, 0.1f), 0.0f, grow);
    } else if (which == "drl" || which == "drlLamps") {
        // Daytime running lights: a strip over the grille, lamps at its ends.
        const GrilleArea g = grilleArea(c);
        const float y = g.center.y + 0.5f * g.size.y + 0.07f, z = g.center.z + 0.02f;
        if (which == "drl") b.box(vec3(0.0f, y, z), vec3(g.size.x, 0.045f, 0.03f), 0.01f);
        else bothSides([&](float s) { b.box(vec3(s * (0.5f * g.size.x + 0.08f), y, z), vec3(0.16f, 0.07f, 0.04f), 0.015f); });
    } else if (which == "marker") {
        for (int i = -2; i <= 2; ++i) b.box(vec3(0.2f * static_cast<float>(i), c.roof + 0.015f, c.front() - 0.18f), vec3(0.08f, 0.03f, 0.05f));
    }
}

// ---- The chassis, in the truck's root space ------------------------------------------------

void chassis(MeshBuilder& b, const Words& w) {
    const float front = w.num("front", 3.8f);
    const std::vector<float> rear = w.list("rear");
    const bool nose = w.word("style", "over") == "nose";
    const float rearEnd = -1.2f, frontEnd = front + 1.0f;
    b.slot(0);
    // Two rails with cross members.
    bothSides([&](float s) { b.box(vec3(s * 0.42f, 0.95f, 0.5f * (rearEnd + frontEnd)), vec3(0.1f, 0.3f, frontEnd - rearEnd)); });
    for (float z = rearEnd + 0.2f; z < frontEnd - 0.5f; z += 1.1f) b.box(vec3(0.0f, 0.95f, z), vec3(0.78f, 0.16f, 0.08f));
    // Rear lamp bar and the under-run bar.
    b.box(vec3(0.0f, 0.85f, rearEnd - 0.05f), vec3(2.3f, 0.12f, 0.1f), 0.02f);
    // Fifth wheel: plate on its mount, with the jaw's slot.
    const float fifth = rear.size() > 1 ? 0.2f : 0.3f;
    b.box(vec3(0.0f, 1.13f, fifth), vec3(0.9f, 0.1f, 0.9f), 0.02f);
    b.transform(at(vec3(0.0f, 1.2f, fifth)) * turnZ(90.0f));
    b.prism(regularPolygon(8, 0.6f, 22.5f), 0.06f);
    b.transform(glm::mat4(1.0f));
    b.slot(1);
    // Fuel tank on the left, air tanks and battery box on the right, behind the cab.
    const float tankZ = nose ? front - 3.05f : front - 2.05f;
    b.tubeZ(vec3(-0.8f, 0.72f, tankZ), 0.3f, 1.2f, 8);
    b.slot(0);
    bothSides([&](float s) {
        b.box(vec3(s * 0.8f, 0.72f, tankZ - 0.3f), vec3(0.62f, 0.08f, 0.04f));
        b.box(vec3(s * 0.8f, 0.72f, tankZ + 0.3f), vec3(0.62f, 0.08f, 0.04f));
    });
    b.slot(1);
    b.tubeZ(vec3(0.75f, 0.55f, tankZ + 0.1f), 0.12f, 0.8f, 8);
    b.tubeZ(vec3(0.75f, 0.83f, tankZ + 0.1f), 0.12f, 0.8f, 8);
    b.slot(0);
    b.box(vec3(0.8f, 0.72f, tankZ - 0.55f), vec3(0.5f, 0.45f, 0.45f), 0.03f);
    // Fenders over the rear wheels and mudflaps behind them, black like the frame.
    b.slot(0);
    float last = 1e9f, first = -1e9f;
    for (float z : rear) {
        last = std::min(last, z);
        first = std::max(first, z);
    }
    if (!rear.empty()) {
        const float mid = 0.5f * (first + last), span = first - last + 1.3f;
        bothSides([&](float s) {
            b.box(vec3(s * 0.97f, 1.33f, mid), vec3(0.62f, 0.05f, span), 0.015f);
            b.box(vec3(s * 0.97f, 0.7f, last - 0.72f), vec3(0.6f, 0.62f, 0.02f));
            b.box(vec3(s * 0.97f, 1.1f, first + 0.62f), vec3(0.6f, 0.45f, 0.03f), 0.01f);
        });
    }
    // Front mudguard flaps.
    b.slot(0);
    bothSides([&](float s) { b.box(vec3(s * 0.98f, 0.55f, front - 0.62f), vec3(0.44f, 0.4f, 0.02f)); });
}

// Lit lenses: lit=1 for a lamp's glow over its lens, lit=2 for the brake lights, which show over
// the tail lights' glow when both are on.
float litGrow(const Words& w) { return 0.004f * w.num("lit", 0.0f); }  // m

void rearLamps(MeshBuilder& b, const Words& w) {
    const std::string which = w.word("part", "tail");
    const float z = -1.31f, grow = litGrow(w);
    if (which == "tail") bothSides([&](float s) { lens(b, vec3(s * 0.95f, 0.85f, z), vec3(0.3f, 0.1f, 0.03f), 0.0f, grow); });
    else lens(b, vec3((which == "rearR" ? 1.0f : -1.0f) * 0.7f, 0.85f, z), vec3(0.12f, 0.1f, 0.03f), 0.0f, grow);
}

// ---- The driver, in the Driver object's space (the seat's front edge, the wheel ahead) --------

// A box from `a` to `b`, `w` wide and deep: a limb.
void limb(MeshBuilder& b, const vec3& a, const vec3& to, float w, const glm::mat4& base = glm::mat4(1.0f),
          bool bevelled = true) {
    const vec3 d = to - a;
    const float len = glm::length(d);
    if (len < 1e-4f) return;
    const vec3 z = d / len;
    const vec3 x = glm::normalize(glm::cross(std::abs(z.y) > 0.95f ? vec3(1, 0, 0) : vec3(0, 1, 0), z));
    const vec3 y = glm::cross(z, x);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0.0f);
    m[1] = glm::vec4(y, 0.0f);
    m[2] = glm::vec4(z, 0.0f);
    m[3] = glm::vec4(0.5f * (a + to), 1.0f);
    b.transform(base * m);
    b.box(vec3(0.0f), vec3(w, w, len + w * 0.3f), bevelled ? w * 0.2f : 0.0f);
    b.transform(base);
}

constexpr float kWheelTilt = 55.0f;      // degrees the steering wheel leans back (its object's -x pitch)
const vec3 kWheelCentre{0.0f, 0.42f, 0.5f};  // in the Driver's space

// A hand on the rim at 9 (L) or 3 o'clock (R) with its forearm back towards the seat, in the
// steering wheel's space, so that it turns with the wheel. Slots: 0 sleeve, 1 skin.
void driverHand(MeshBuilder& b, float s) {
    // Drawn upright and put into the wheel's tilted space.
    const glm::mat4 base = turnX(kWheelTilt);
    b.transform(base);
    b.slot(1);
    b.box(vec3(s * 0.2f, 0.0f, 0.0f), vec3(0.085f, 0.1f, 0.1f), 0.02f);             // the fist round the rim
    b.box(vec3(s * 0.2f, 0.05f, 0.035f), vec3(0.08f, 0.035f, 0.05f));              // the knuckles over it
    b.box(vec3(s * 0.16f, 0.035f, -0.01f), vec3(0.025f, 0.03f, 0.07f));            // the thumb
    limb(b, vec3(s * 0.205f, -0.03f, -0.05f), vec3(s * 0.22f, -0.1f, -0.14f), 0.06f, base);  // the wrist
    b.slot(0);
    limb(b, vec3(s * 0.22f, -0.1f, -0.14f), vec3(s * 0.27f, -0.3f, -0.42f), 0.085f, base);  // the sleeve
    b.box(vec3(s * 0.222f, -0.105f, -0.145f), vec3(0.095f, 0.095f, 0.03f));
    b.transform(glm::mat4(1.0f));
}

// The figure in the seat, seen from outside (the cabin view shows only the hands). Slots: 0 shirt,
// 1 skin, 2 trousers and hair.
void driverFigure(MeshBuilder& b) {
    b.slot(0);
    b.box(vec3(0.0f, 0.02f, -0.12f), vec3(0.4f, 0.18f, 0.3f));  // hips on the seat
    bothSides([&](float s) {
        limb(b, vec3(s * 0.11f, 0.03f, -0.05f), vec3(s * 0.12f, 0.06f, 0.32f), 0.15f, glm::mat4(1.0f), false);  // thighs
        limb(b, vec3(s * 0.12f, 0.04f, 0.34f), vec3(s * 0.13f, -0.42f, 0.42f), 0.12f, glm::mat4(1.0f), false);   // shins
    });
    b.box(vec3(0.0f, 0.95f, -0.05f), vec3(0.21f, 0.07f, 0.23f));  // hair
    b.transform(at(vec3(0.0f, 0.36f, -0.1f)) * turnX(-6.0f));
    b.taperedBox(vec3(0.0f), glm::vec2(0.36f, 0.22f), glm::vec2(0.44f, 0.22f), 0.5f);  // the torso, wider at the shoulders
    b.transform(glm::mat4(1.0f));
    const glm::mat4 wheel = at(kWheelCentre) * turnX(-kWheelTilt);
    bothSides([&](float s) {
        const vec3 shoulder(s * 0.2f, 0.56f, -0.1f);
        const vec3 elbow(s * 0.27f, 0.36f, 0.14f);
        const vec3 wrist = vec3(wheel * glm::vec4(s * 0.19f, 0.0f, 0.0f, 1.0f)) + vec3(0.0f, -0.03f, -0.06f);
        limb(b, shoulder, elbow, 0.1f, glm::mat4(1.0f), false);
        limb(b, elbow, wrist, 0.085f, glm::mat4(1.0f), false);
        b.slot(1);
        b.box(vec3(wheel * glm::vec4(s * 0.2f, 0.0f, 0.0f, 1.0f)), vec3(0.08f, 0.09f, 0.09f));
        b.slot(0);
    });
    b.slot(1);
    b.box(vec3(0.0f, 0.66f, -0.06f), vec3(0.1f, 0.08f, 0.1f));    // neck
    b.box(vec3(0.0f, 0.82f, -0.04f), vec3(0.19f, 0.24f, 0.21f));  // head
    b.box(vec3(0.0f, 0.79f, 0.07f), vec3(0.04f, 0.05f, 0.04f));   // nose
    b.transform(glm::mat4(1.0f));
}

// ---- Inside the cab, in the Dashboard's space ----------------------------------------------

void interior(MeshBuilder& b, const Words& w) {
    const std::string part = w.word("part", "cabin");
    if (part == "hand") return driverHand(b, w.word("side", "L") == "L" ? -1.0f : 1.0f);
    if (part == "driver") return driverFigure(b);
    if (part == "wheel") {
        // The steering wheel lies in the xz plane of its object (it is tilted by the object).
        b.slot(1);
        const int n = 12;
        for (int i = 0; i < n; ++i) {
            const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            b.transform(at(vec3(0.2f * std::cos(a), 0.0f, 0.2f * std::sin(a))) * turnY(-glm::degrees(a)));
            b.box(vec3(0.0f), vec3(0.035f, 0.035f, 0.11f));
        }
        b.transform(glm::mat4(1.0f));
        b.box(vec3(0.0f, 0.0f, 0.0f), vec3(0.4f, 0.02f, 0.04f));
        b.box(vec3(0.0f, 0.0f, -0.1f), vec3(0.04f, 0.02f, 0.2f));
        b.tubeY(vec3(0.0f, 0.0f, 0.0f), 0.06f, 0.05f, 8);
        return;
    }
    if (part == "seat") {
        b.slot(2);
        b.box(vec3(0.0f, 0.0f, 0.0f), vec3(0.55f, 0.14f, 0.55f), 0.04f);
        b.transform(at(vec3(0.0f, 0.38f, -0.28f)) * turnX(-10.0f));
        b.box(vec3(0.0f), vec3(0.55f, 0.72f, 0.14f), 0.04f);
        b.box(vec3(0.0f, 0.5f, 0.0f), vec3(0.3f, 0.2f, 0.12f), 0.03f);
        b.transform(glm::mat4(1.0f));
        b.slot(1);
        b.box(vec3(0.0f, -0.25f, 0.0f), vec3(0.2f, 0.36f, 0.2f));
        return;
    }
    // The cabin round the driver: dash, windscreen frame, door panels, back wall, roof lining.
    const Cab c = cabFrom(w);
    const float width = 2.3f, half = 0.5f * width;
    const float roof = c.roof - c.windscreenFoot() + 0.35f;  // the roof lining above the dashboard's origin
    const float depth = c.front() - c.back() - 0.3f;         // from the dashboard back to the rear wall
    const float floor = -0.5f - c.windscreenFoot();
    b.slot(0);
    b.prism({{-0.45f, floor}, {0.15f, floor}, {0.15f, 0.12f}, {-0.1f, 0.2f}, {-0.45f, 0.05f}}, width, 0.05f);
    b.slot(1);
    b.box(vec3(0.0f, 0.21f, -0.08f), vec3(width - 0.1f, 0.03f, 0.3f), 0.01f);
    // The gauge pod in front of the driver and the centre stack.
    b.transform(at(vec3(-0.5f, 0.2f, -0.15f)) * turnX(-20.0f));
    b.box(vec3(0.0f), vec3(0.46f, 0.14f, 0.1f), 0.03f);
    b.transform(glm::mat4(1.0f));
    b.box(vec3(0.15f, -0.1f, -0.25f), vec3(0.36f, 0.45f, 0.3f), 0.03f);
    b.slot(0);
    // Windscreen pillars and header, door panels with their pockets and grab handles.
    bothSides([&](float s) {
        b.transform(at(vec3(s * (half - 0.05f), 0.2f + 0.5f * (roof - 0.2f), 0.05f)) * turnX(-10.0f));
        b.box(vec3(0.0f), vec3(0.1f, roof - 0.15f, 0.12f), 0.02f);
        b.transform(glm::mat4(1.0f));
        b.box(vec3(s * (half - 0.02f), 0.5f * (floor - 0.1f), -0.5f * depth), vec3(0.06f, -floor + 0.1f + 0.05f, depth - 0.1f), 0.02f);
        b.slot(1);
        b.box(vec3(s * (half - 0.07f), -0.3f, -0.7f), vec3(0.05f, 0.1f, 0.5f), 0.01f);
        b.box(vec3(s * (half - 0.07f), 0.05f, -0.45f), vec3(0.05f, 0.04f, 0.35f));
        b.slot(0);
        b.box(vec3(s * (half - 0.02f), roof - 0.1f, -0.5f * depth), vec3(0.06f, 0.2f, depth - 0.1f));
    });
    b.box(vec3(0.0f, roof, -0.5f * depth), vec3(width, 0.05f, depth));
    b.box(vec3(0.0f, roof - 0.1f, 0.0f), vec3(width, 0.16f, 0.18f));
    b.box(vec3(0.0f, 0.5f * (roof + floor), -depth), vec3(width, roof - floor, 0.05f));
    b.box(vec3(0.0f, floor - 0.02f, -0.5f * depth), vec3(width, 0.04f, depth));
    // A bunk across the back wall.
    b.slot(2);
    b.box(vec3(0.0f, floor + 0.45f, -depth + 0.3f), vec3(width - 0.1f, 0.12f, 0.5f), 0.03f);
}

// ---- Rims, in a wheel's space: facing +x, the disc at x = 0 --------------------------------

void rim(MeshBuilder& b, int style) {
    // Rims are small on the screen: sharp discs and plain nuts keep a wheel to a few hundred triangles.
    auto disc = [&](float x, float radius, int segments, float thick, float /*bevel*/) {
        b.tubeX(vec3(x, 0.0f, 0.0f), radius, thick, segments);
    };
    auto ring = [&](float x, float radius, int bumps, float size) {
        for (int i = 0; i < bumps; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(bumps);
            b.box(vec3(x, radius * std::sin(a), radius * std::cos(a)), vec3(size, size, size));
        }
    };
    auto spokes = [&](int count, float length, float width) {
        for (int i = 0; i < count; ++i) {
            const float a = 360.0f * static_cast<float>(i) / static_cast<float>(count);
            b.transform(turnX(a));
            b.box(vec3(0.03f, 0.5f * length, 0.0f), vec3(0.04f, length, width), 0.01f);
        }
        b.transform(glm::mat4(1.0f));
    };
    b.slot(0);
    switch (style) {
        case 0:  // painted steel disc with a ring of nuts
            disc(0.0f, 0.3f, 16, 0.03f, 0.01f);
            b.slot(1);
            disc(0.025f, 0.1f, 10, 0.03f, 0.008f);
            ring(0.03f, 0.14f, 6, 0.03f);
            break;
        case 1:  // black steel with vent holes suggested by raised pads
            disc(0.0f, 0.3f, 16, 0.03f, 0.01f);
            ring(0.022f, 0.21f, 6, 0.06f);
            b.slot(1);
            disc(0.025f, 0.09f, 8, 0.04f, 0.01f);
            break;
        case 2:  // deep chrome dish with a pointed hub
            disc(0.0f, 0.31f, 20, 0.05f, 0.02f);
            b.slot(1);
            b.transform(at(vec3(0.05f, 0.0f, 0.0f)) * turnZ(-90.0f));
            b.taperedBox(vec3(0.0f, 0.04f, 0.0f), vec2(0.2f, 0.2f), vec2(0.06f, 0.06f), 0.08f);
            b.transform(glm::mat4(1.0f));
            break;
        case 3:  // five spokes
            disc(-0.01f, 0.3f, 16, 0.02f, 0.005f);
            spokes(5, 0.27f, 0.06f);
            b.slot(1);
            disc(0.04f, 0.08f, 10, 0.04f, 0.01f);
            break;
        case 4:  // polished alloy with ten holes' pads
            disc(0.0f, 0.3f, 20, 0.03f, 0.01f);
            ring(0.025f, 0.22f, 6, 0.06f);
            b.slot(1);
            disc(0.03f, 0.11f, 10, 0.03f, 0.01f);
            break;
        case 5:  // racing red with a bold ring
            disc(0.0f, 0.3f, 16, 0.03f, 0.01f);
            b.slot(1);
            for (int i = 0; i < 8; ++i) {
                const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
                b.box(vec3(0.025f, 0.26f * std::sin(a), 0.26f * std::cos(a)), vec3(0.02f, 0.05f, 0.1f));
            }
            disc(0.03f, 0.09f, 8, 0.03f, 0.01f);
            break;
        case 6:  // six-point star
            disc(-0.01f, 0.29f, 16, 0.02f, 0.005f);
            spokes(6, 0.26f, 0.1f);
            b.slot(1);
            disc(0.04f, 0.1f, 6, 0.04f, 0.01f);
            break;
        default:  // gold with spiked hub nuts
            disc(0.0f, 0.3f, 20, 0.03f, 0.01f);
            b.slot(1);
            for (int i = 0; i < 8; ++i) {
                const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
                b.transform(at(vec3(0.03f, 0.14f * std::sin(a), 0.14f * std::cos(a))) * turnZ(-90.0f));
                b.taperedBox(vec3(0.0f, 0.04f, 0.0f), vec2(0.04f, 0.04f), vec2(0.01f, 0.01f), 0.08f);
            }
            b.transform(glm::mat4(1.0f));
            break;
    }
}

// ---- Trailers, in the trailer's root space (the kingpin at the origin) ---------------------

void trailerLoad(MeshBuilder& b, const Words& w);

void trailerBody(MeshBuilder& b, const Words& w) {
    const std::string kind = w.word("kind", "box");
    const float len = w.num("len", 13.6f), front = w.num("front", 1.2f);
    const float z0 = front - len, z1 = front, mid = 0.5f * (z0 + z1);
    const float deckY = 1.25f;
    b.slot(0);
    if (kind == "box" || kind == "reefer" || kind == "curtain") {
        const float top = 4.0f;
        b.box(vec3(0.0f, 0.5f * (deckY + top), mid), vec3(2.5f, top - deckY, len), 0.07f);
        b.slot(0);
        // Corner posts, top rails and the rear doors' hinges and bars.
        bothSides([&](float s) {
            b.box(vec3(s * 1.255f, 0.5f * (deckY + top), z0 + 0.05f), vec3(0.04f, top - deckY, 0.1f));
            b.box(vec3(s * 1.255f, 0.5f * (deckY + top), z1 - 0.05f), vec3(0.04f, top - deckY, 0.1f));
            b.box(vec3(s * 1.255f, top - 0.06f, mid), vec3(0.03f, 0.1f, len));
            b.box(vec3(s * 1.255f, deckY + 0.06f, mid), vec3(0.03f, 0.12f, len));
            b.box(vec3(s * 0.55f, 0.5f * (deckY + top), z0 - 0.025f), vec3(0.05f, top - deckY - 0.3f, 0.03f));
        });
        b.box(vec3(0.0f, 0.5f * (deckY + top), z0 - 0.02f), vec3(0.02f, top - deckY - 0.1f, 0.02f));
        if (kind == "curtain") {
            // Curtain straps and the pleats the straps pull.
            bothSides([&](float s) {
                for (float z = z0 + 0.9f; z < z1 - 0.4f; z += 0.9f)
                    b.box(vec3(s * 1.26f, 0.5f * (deckY + top), z), vec3(0.02f, top - deckY - 0.35f, 0.05f));
            });
        } else {
            // Ribbed sides of the van and the reefer.
            bothSides([&](float s) {
                for (float z = z0 + 1.7f; z < z1 - 0.8f; z += 1.7f)
                    b.box(vec3(s * 1.255f, 0.5f * (deckY + top), z), vec3(0.02f, top - deckY - 0.2f, 0.06f));
            });
        }
        if (kind == "reefer") {
            // The cooling unit on the front wall.
            b.slot(0);
            b.box(vec3(0.0f, top - 0.75f, z1 + 0.22f), vec3(2.0f, 1.2f, 0.44f), 0.08f);
            b.slot(0);
            for (int i = -1; i <= 1; i += 2) b.tubeZ(vec3(0.5f * static_cast<float>(i), top - 0.75f, z1 + 0.45f), 0.3f, 0.03f, 14);
        }
    } else if (kind == "tanker") {
        // The barrel on its cradles, with the walkway and the manholes on top.
        b.transform(at(vec3(0.0f, 2.75f, mid)) * turnY(90.0f));
        b.prism(regularPolygon(14, 1.25f, 90.0f), len, 0.25f);
        b.transform(glm::mat4(1.0f));
        b.slot(0);
        b.box(vec3(0.0f, 4.02f, mid), vec3(0.6f, 0.04f, len - 2.0f));
        for (int i = 0; i < 3; ++i) b.tubeY(vec3(0.0f, 4.05f, z0 + 2.5f + static_cast<float>(i) * (len - 5.0f) / 2.0f), 0.3f, 0.1f, 12);
        for (float z = z0 + 1.0f; z < z1; z += 2.6f) b.box(vec3(0.0f, 1.4f, z), vec3(2.0f, 0.3f, 0.2f), 0.04f);
        bothSides([&](float s) { b.box(vec3(s * 0.32f, 4.3f, mid), vec3(0.03f, 0.5f, len - 2.0f)); });
    } else {
        // Flatbed and lowboy: the deck with its side rails and stake pockets.
        const bool low = kind == "lowboy";
        const float deck = low ? 1.0f : deckY;
        if (low) {
            // A raised neck over the kingpin, then the well.
            b.box(vec3(0.0f, 1.35f, front - 1.5f), vec3(2.5f, 0.3f, 3.0f), 0.05f);
            b.prism({{front - 3.0f, 1.2f}, {front - 3.0f, 1.5f}, {front - 3.6f, 1.15f}, {front - 3.6f, 0.85f}}, 2.5f, 0.03f);
            b.box(vec3(0.0f, deck, 0.5f * (z0 + front - 3.6f)), vec3(2.5f, 0.25f, front - 3.6f - z0), 0.04f);
        } else {
            b.box(vec3(0.0f, deck, mid), vec3(2.5f, 0.25f, len), 0.04f);
        }
        b.slot(0);
        bothSides([&](float s) {
            for (float z = z0 + 0.5f; z < z1 - 0.2f; z += 1.0f) b.box(vec3(s * 1.26f, deck, z), vec3(0.04f, 0.2f, 0.08f));
        });
        b.box(vec3(0.0f, deck + 0.7f, z1 - 0.1f), vec3(2.5f, 1.2f, 0.12f), 0.03f);  // headboard
        // What the open trailers are sold with: two containers, or the oversize machine.
        const glm::mat4 keep = b.currentTransform();
        Words load(low ? "kind=machine" : "kind=containers");
        b.transform(keep * at(low ? vec3(0.0f, deck + 0.8f, 0.5f * (z0 + front - 3.6f)) : vec3(0.0f, deck + 1.42f, mid)));
        trailerLoad(b, load);
        b.transform(keep);
    }
}

// The load a trailer carries, in the Cargo object's space (its centre).
void trailerLoad(MeshBuilder& b, const Words& w) {
    const std::string kind = w.word("kind", "crates");
    const float len = w.num("len", 12.0f);
    const glm::mat4 keep = b.currentTransform();
    b.slot(1);
    if (kind == "containers") {
        for (int i = 0; i < 2; ++i) {
            const float z = (static_cast<float>(i) - 0.5f) * 6.1f;
            b.box(vec3(0.0f, 0.0f, z), vec3(2.44f, 2.59f, 6.0f), 0.04f);
            b.slot(1);
            for (float k = -2.7f; k < 2.8f; k += 0.3f) {
                b.box(vec3(1.225f, 0.0f, z + k), vec3(0.02f, 2.4f, 0.08f));
                b.box(vec3(-1.225f, 0.0f, z + k), vec3(0.02f, 2.4f, 0.08f));
            }
            b.slot(1);
        }
    } else if (kind == "machine") {
        // The oversize load: a tracked machine with its cab and arm.
        b.box(vec3(0.0f, -0.2f, 0.0f), vec3(3.2f, 0.9f, 5.5f), 0.15f);
        b.box(vec3(0.0f, 0.85f, -0.5f), vec3(2.6f, 1.2f, 3.0f), 0.1f);
        b.slot(1);
        b.box(vec3(-0.6f, 1.9f, 0.3f), vec3(1.1f, 1.0f, 1.2f), 0.06f);
        b.transform(keep * at(vec3(0.6f, 1.6f, 1.0f)) * turnX(-30.0f));
        b.box(vec3(0.0f, 0.0f, 1.4f), vec3(0.35f, 0.45f, 3.2f), 0.05f);
        b.transform(keep);
    } else {
        // Crates in rows, strapped.
        const int rows = std::max(1, static_cast<int>(len / 1.5f));
        for (int i = 0; i < rows; ++i) {
            const float z = -0.5f * len + 0.75f + 1.5f * static_cast<float>(i);
            b.box(vec3(-0.55f, -0.1f, z), vec3(1.05f, 1.0f, 1.35f), 0.05f);
            b.box(vec3(0.55f, -0.1f + 0.1f * static_cast<float>(i % 2), z), vec3(1.05f, 1.2f, 1.35f), 0.05f);
        }
        b.slot(1);
        for (int i = 0; i < rows; ++i) b.box(vec3(0.0f, 0.55f, -0.5f * len + 0.75f + 1.5f * static_cast<float>(i)), vec3(2.25f, 0.03f, 0.06f));
    }
}

void trailerChassis(MeshBuilder& b, const Words& w) {
    const float len = w.num("len", 13.6f), front = w.num("front", 1.2f);
    const std::vector<float> axles = w.list("axles");
    const float legs = w.num("legs", -1.5f);
    const bool low = w.word("kind", "") == "lowboy";
    const float z0 = front - len;
    b.slot(0);
    // Main beams, the kingpin plate and the kingpin.
    const float beamY = low ? 0.75f : 1.1f;
    bothSides([&](float s) { b.box(vec3(s * 0.5f, beamY, 0.5f * (z0 + front)), vec3(0.14f, 0.3f, len - 0.2f)); });
    b.box(vec3(0.0f, 1.22f, 0.0f), vec3(2.3f, 0.04f, 2.2f));
    b.tubeY(vec3(0.0f, 1.12f, 0.0f), 0.05f, 0.16f, 8);
    (void)legs;
    // Axles, hangers and mudflaps.
    float last = 1e9f, first = -1e9f;
    for (float z : axles) {
        b.box(vec3(0.0f, 0.77f, z), vec3(1.8f, 0.12f, 0.12f));
        bothSides([&](float s) { b.box(vec3(s * 0.5f, 0.95f, z), vec3(0.12f, 0.35f, 0.3f)); });
        last = std::min(last, z);
        first = std::max(first, z);
    }
    // Side guards between the legs and the wheels, and the rear under-run bar.
    b.slot(0);
    if (!axles.empty()) {
        bothSides([&](float s) {
            const float g0 = legs - 0.4f, g1 = first + 0.7f;
            b.box(vec3(s * 1.2f, 0.8f, 0.5f * (g0 + g1)), vec3(0.04f, 0.1f, g0 - g1));
            b.box(vec3(s * 1.2f, 0.55f, 0.5f * (g0 + g1)), vec3(0.04f, 0.1f, g0 - g1));
        });
    }
    b.box(vec3(0.0f, 0.6f, z0 + 0.15f), vec3(2.3f, 0.12f, 0.1f), 0.02f);
    bothSides([&](float s) { b.box(vec3(s * 0.7f, 0.85f, z0 + 0.2f), vec3(0.06f, 0.5f, 0.06f)); });
    if (!axles.empty()) bothSides([&](float s) { b.box(vec3(s * 0.97f, 0.6f, last - 0.7f), vec3(0.6f, 0.6f, 0.02f)); });
}

// The landing legs in the LandingGear's space: its box, 2.2 m across, 1.22 m high, its middle
// at the origin.
void landingLegs(MeshBuilder& b) {
    b.slot(0);
    bothSides([&](float s) {
        b.box(vec3(s * 0.95f, 0.04f, 0.0f), vec3(0.14f, 1.1f, 0.14f));
        b.box(vec3(s * 0.95f, -0.58f, 0.0f), vec3(0.3f, 0.06f, 0.3f));
    });
    b.box(vec3(0.0f, 0.3f, 0.0f), vec3(1.76f, 0.06f, 0.06f));
    b.box(vec3(1.15f, 0.2f, 0.02f), vec3(0.3f, 0.04f, 0.04f));
}

void trailerLamps(MeshBuilder& b, const Words& w) {
    const float len = w.num("len", 13.6f), front = w.num("front", 1.2f);
    const std::string which = w.word("part", "tail");
    const float z = front - len + 0.12f, grow = litGrow(w);
    auto indicator = [&](float s) { lens(b, vec3(s * 0.7f, 0.68f, z), vec3(0.12f, 0.1f, 0.03f), 0.0f, grow); };
    if (which == "tail") {
        bothSides([&](float s) { lens(b, vec3(s * 0.95f, 0.68f, z), vec3(0.3f, 0.1f, 0.03f), 0.0f, grow); });
        if (grow == 0.0f) bothSides(indicator);  // the unlit lenses of the indicators sit in the same bar
    } else if (which == "indL" || which == "indR") {
        indicator(which == "indR" ? 1.0f : -1.0f);
    } else if (which == "side") {
        bothSides([&](float s) {
            for (float k = front - len + 1.0f; k < front - 0.5f; k += 2.5f) b.box(vec3(s * 1.23f, 0.82f, k), vec3(0.03f, 0.05f, 0.08f));
        });
    }
}

int partIndex(const std::string& part, const std::string& prefix) {
    if (part.rfind(prefix, 0) != 0 || part.size() != prefix.size() + 1) return -1;
    const int n = part.back() - '0';
    return n >= 0 && n <= 9 ? n : -1;
}

}  // namespace

std::shared_ptr<Mesh> makeTruckPart(std::string_view family, std::string_view words) {
    const Words w(words);
    const std::string part = w.word("part", "");
    const std::string name = std::string(family) + " " + std::string(words);
    if (family == "truckCab") {
        const Cab c = cabFrom(w);
        if (part == "shell") {
            // One mesh for all that never moves or switches: paint, trim, chrome (the head lamps'
            // lenses too), then the amber lenses of the indicators and markers.
            MeshBuilder b(4);
            cabShell(b, c);
            cabNose(b, c);
            cabGrilleBack(b, c);
            cabBumper(b, c);
            b.slot(2);
            cabLamps(b, c, "head");
            b.slot(3);
            cabLamps(b, c, "indL");
            cabLamps(b, c, "indR");
            cabLamps(b, c, "marker");
            return b.build(name);
        }
        MeshBuilder b(2);
        if (part == "glass") cabGlass(b, c);
        else if (part == "fairing") cabFairing(b, c);
        else if (part == "bumper") cabBumper(b, c);
        else if (part == "head" || part == "indL" || part == "indR" || part == "marker" || part == "drl" || part == "drlLamps")
            cabLamps(b, c, part, litGrow(w));
        else if (int g = partIndex(part, "grill"); g >= 0) grille(b, c, g);
        else if (int h = partIndex(part, "hood"); h >= 0) hood(b, c, h);
        else return nullptr;
        return b.build(name);
    }
    if (family == "truckChassis") {
        // The frame and what hangs on it, then the rear lamps' lenses.
        MeshBuilder b(3);
        if (part.empty() || part == "frame") {
            chassis(b, w);
            b.slot(2);
            rearLamps(b, Words("part=tail"));
            rearLamps(b, Words("part=rearL"));
            rearLamps(b, Words("part=rearR"));
        }
        else if (part == "tail" || part == "rearL" || part == "rearR") rearLamps(b, w);
        else return nullptr;
        return b.build(name);
    }
    if (family == "truckInterior") {
        MeshBuilder b(3);
        interior(b, w);
        return b.build(name);
    }
    if (family == "truckRim") {
        MeshBuilder b(1);  // one material, so a style's six rims can share it
        rim(b, static_cast<int>(w.num("style", 0.0f)));
        return b.build(name);
    }
    if (family == "trailerBody") {
        MeshBuilder b(3);
        if (part == "load") trailerLoad(b, w);
        else trailerBody(b, w);
        return b.build(name);
    }
    if (family == "trailerChassis") {
        MeshBuilder b(3);
        if (part.empty() || part == "frame") trailerChassis(b, w);
        else if (part == "legs") landingLegs(b);
        else trailerLamps(b, w);
        return b.build(name);
    }
    return nullptr;
}

std::shared_ptr<Mesh> truckModel(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> made;
    std::lock_guard lock(mutex);
    if (auto it = made.find(name); it != made.end()) return it->second;
    const std::size_t space = name.find(' ');
    if (space == std::string_view::npos) return nullptr;
    auto mesh = makeTruckPart(name.substr(0, space), name.substr(space + 1));
    if (mesh) made.emplace(std::string(name), mesh);
    return mesh;
}

void defineTruckModels(MeshLibrary& library) {
    for (const char* family : {"truckCab", "truckChassis", "truckInterior", "truckRim", "trailerBody", "trailerChassis"}) {
        const std::string f = family;
        library.defineFamily(f, [f](std::string_view words) { return truckModel(f + " " + std::string(words)); });
    }
}

}  // namespace bh
