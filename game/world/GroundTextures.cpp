#include "game/world/GroundTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"

namespace bh {

namespace {

// A fixed hash, so every run makes the same pictures.
float hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / 16777215.0f;
}

// Value noise of `cells` cells across the tile, wrapping at its edges so the tile repeats.
float tiledNoise(float u, float v, int cellsU, int cellsV, int seed) {
    const float x = u * static_cast<float>(cellsU), y = v * static_cast<float>(cellsV);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    auto at = [&](int i, int j) { return hash(((i % cellsU) + cellsU) % cellsU, ((j % cellsV) + cellsV) % cellsV, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves of tiled noise, 0..1.
float fbm(float u, float v, int cells, int octaves, int seed, float aspect = 1.0f) {
    float sum = 0.0f, weight = 0.0f, amp = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        const int cu = cells << o;
        const int cv = std::max(1, static_cast<int>(std::lround(static_cast<float>(cu) * aspect)));
        sum += tiledNoise(u, v, cu, cv, seed + o * 17) * amp;
        weight += amp;
        amp *= 0.5f;
    }
    return sum / weight;
}

// Fills a w×h picture from `shade(u, v, x, y)` and scales it so its mean brightness is `mean`:
// the tint a material gives it then comes out about as bright as the colour alone would.
template <class F>
std::shared_ptr<Texture> picture(int w, int h, float mean, F&& shade, int detailFrom = 1) {
    std::vector<glm::vec3> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    double total = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec3 c = shade((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                      (static_cast<float>(y) + 0.5f) / static_cast<float>(h), x, y);
            px[static_cast<std::size_t>(y * w + x)] = c;
            total += static_cast<double>(c.r * 0.2126f + c.g * 0.7152f + c.b * 0.0722f);
        }
    const float scale = mean / std::max(static_cast<float>(total / static_cast<double>(px.size())), 1e-3f);
    auto t = std::make_shared<Texture>(w, h);
    std::vector<std::uint8_t>& out = t->mutablePixels();
    for (std::size_t i = 0; i < px.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            out[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(px[i][c] * scale, 0.0f, 1.0f) * 255.0f));
        out[i * 4 + 3] = 255;
    }
    t->markChanged();
    t->setWrap(TextureWrap::Repeat);
    t->setFilter(TextureFilter::Linear);
    t->setDetailFrom(detailFrom);
    return t;
}

float band(float x, float centre, float halfWidth) {
    const float d = std::abs(x - centre) / halfWidth;
    return d >= 1.0f ? 0.0f : 1.0f - d * d * (3.0f - 2.0f * d);
}

// One lane across (u), 32 m along (v): fine grain with lighter stones, two wheel tracks polished
// darker along the lane, and a few patched rectangles of newer, darker asphalt.
std::shared_ptr<Texture> asphalt() {
    struct Patch {
        float u0, u1, v0, v1, tone;
    };
    const Patch patches[] = {{0.12f, 0.46f, 0.08f, 0.16f, 0.92f}, {0.55f, 0.9f, 0.52f, 0.57f, 0.94f}, {0.3f, 0.7f, 0.78f, 0.8f, 0.91f}};
    return picture(128, 512, 0.92f, [&](float u, float v, int x, int y) {
        float g = 0.93f + (hash(x, y, 1) - 0.5f) * 0.12f;
        if (hash(x, y, 2) > 0.965f) g += 0.14f;  // a light stone in the mix
        g *= 0.95f + 0.1f * fbm(u, v, 2, 3, 3, 6.4f);
        // Tracks 1.8 m apart on a 4–5 m lane, wandering a little along it.
        const float wander = (fbm(0.0f, v, 1, 2, 4, 8.0f) - 0.5f) * 0.04f;
        const float tracks = band(u, 0.31f + wander, 0.07f) + band(u, 0.69f + wander, 0.07f);
        g *= 1.0f - 0.09f * tracks * (0.7f + 0.3f * fbm(u, v, 4, 2, 5, 6.4f));
        for (const Patch& p : patches)
            if (u > p.u0 && u < p.u1 && v > p.v0 && v < p.v1) {
                g *= p.tone;
                const float edge = std::min({u - p.u0, p.u1 - u, (v - p.v0) * 6.4f, (p.v1 - v) * 6.4f});
                if (edge < 0.012f) g *= 0.94f;  // the sealed seam
            }
        return glm::vec3(g, g, g * 1.01f);
    });
}

// Road paint worn thin in places, the asphalt's grain showing through.
std::shared_ptr<Texture> paint() {
    return picture(64, 64, 0.95f, [](float u, float v, int x, int y) {
        const float wear = fbm(u, v, 4, 3, 11);
        float g = 1.0f - std::max(0.0f, wear - 0.55f) * 1.1f;
        g -= (hash(x, y, 12) > 0.9f ? 0.12f : 0.0f) * wear;
        return glm::vec3(g);
    }, kFieldDetailFrom);
}

// Stones a few centimetres across, each its own tone, some warmer, some greyer.
std::shared_ptr<Texture> gravel() {
    return picture(128, 128, 0.9f, [](float u, float v, int, int) {
        const float cu = u * 48.0f, cv = v * 48.0f;
        const int sx = static_cast<int>(cu), sy = static_cast<int>(cv);
        // The nearest of the jittered stone centres of the cells around.
        float best = 9.0f;
        int bx = 0, by = 0;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                const int cx = sx + i, cy = sy + j;
                const int wx = (cx % 48 + 48) % 48, wy = (cy % 48 + 48) % 48;
                const float px = static_cast<float>(cx) + hash(wx, wy, 21), py = static_cast<float>(cy) + hash(wx, wy, 22);
                const float d = (px - cu) * (px - cu) + (py - cv) * (py - cv);
                if (d < best) {
                    best = d;
                    bx = wx;
                    by = wy;
                }
            }
        const float tone = 0.75f + 0.4f * hash(bx, by, 23);
        const float warm = (hash(bx, by, 24) - 0.5f) * 0.12f;
        const float shade = 1.0f - std::min(1.0f, best * 1.4f) * 0.35f;  // darker between the stones
        return glm::vec3(tone * (1.0f + warm), tone, tone * (1.0f - warm)) * shade;
    }, kFieldDetailFrom);
}

// Grass: blades as fine streaks, tufts of lusher and of drier grass, and the odd bare spot.
std::shared_ptr<Texture> grass() {
    return picture(256, 256, 0.9f, [](float u, float v, int x, int y) {
        const float lush = fbm(u, v, 3, 3, 31), dry = fbm(u, v, 5, 2, 32);
        const float blade = 0.9f + 0.2f * hash(x, y, 33) + 0.06f * hash(x / 2, y, 34);
        glm::vec3 c(1.0f);
        c *= glm::mix(glm::vec3(1.0f), glm::vec3(0.86f, 1.02f, 0.86f), glm::smoothstep(0.45f, 0.75f, lush));
        c *= glm::mix(glm::vec3(1.0f), glm::vec3(1.08f, 1.03f, 0.86f), glm::smoothstep(0.55f, 0.8f, dry));
        if (fbm(u, v, 8, 2, 35) > 0.8f) c *= glm::vec3(1.08f, 0.99f, 0.9f);  // bare earth between the tufts
        return c * blade;
    }, kFieldDetailFrom);
}

// Dirt: clods, small stones and darker damp hollows.
std::shared_ptr<Texture> dirt() {
    return picture(128, 128, 0.9f, [](float u, float v, int x, int y) {
        const float clods = fbm(u, v, 4, 4, 41);
        float g = 0.8f + 0.35f * clods + (hash(x, y, 42) - 0.5f) * 0.16f;
        if (hash(x, y, 43) > 0.975f) g += 0.2f;
        const float damp = glm::smoothstep(0.6f, 0.8f, fbm(u, v, 2, 2, 44));
        return glm::vec3(g * (1.0f - 0.15f * damp), g * (1.0f - 0.18f * damp), g * (1.0f - 0.2f * damp));
    }, kFieldDetailFrom);
}

// Concrete: 4 m slabs (two each way in the tile), each a slightly different tone, a fine grain,
// dark joints between them and a few stains.
std::shared_ptr<Texture> concrete() {
    return picture(256, 256, 0.92f, [](float u, float v, int x, int y) {
        const int slab = (u < 0.5f ? 0 : 1) + (v < 0.5f ? 0 : 2);
        float g = 0.92f + 0.08f * hash(slab, 0, 51);
        g += (hash(x, y, 52) - 0.5f) * 0.07f;
        g *= 0.94f + 0.1f * fbm(u, v, 4, 3, 53);
        g *= 1.0f - 0.12f * glm::smoothstep(0.68f, 0.85f, fbm(u, v, 3, 2, 54));
        const float ju = std::min(std::fmod(u, 0.5f), 0.5f - std::fmod(u, 0.5f));
        const float jv = std::min(std::fmod(v, 0.5f), 0.5f - std::fmod(v, 0.5f));
        if (std::min(ju, jv) < 0.005f) g *= 0.62f;
        return glm::vec3(g, g, g * 0.99f);
    });
}

}  // namespace

std::shared_ptr<Texture> makeGroundTexture(std::string_view kind) {
    if (kind == "asphalt") return asphalt();
    if (kind == "paint") return paint();
    if (kind == "gravel") return gravel();
    if (kind == "grass") return grass();
    if (kind == "dirt") return dirt();
    if (kind == "concrete") return concrete();
    return nullptr;
}

void defineGroundTextures(TextureLibrary& library) {
    for (const char* kind : {"asphalt", "paint", "gravel", "grass", "dirt", "concrete"})
        library.define(std::string("ground ") + kind, [kind] { return makeGroundTexture(kind); });
}

}  // namespace bh
