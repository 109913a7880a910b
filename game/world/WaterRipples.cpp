/*
 * Paints a square texture pixel by pixel from the sum of three sine waves, which sets both the
 * base blue and the pale crests. The texture repeats, so a drifting offset never runs off its
 * edge.
 */
#include "game/world/WaterRipples.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/Texture.h"

namespace bh {

std::shared_ptr<Texture> makeWaterRipples(int size) {
    size = std::max(size, 4);
    auto texture = std::make_shared<Texture>(size, size);
    const float tau = glm::two_pi<float>();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Dividing by size, not size - 1, leaves the last column one step short of 1, where
            // the next tile's column 0 takes over.
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            // Whole waves across the tile in both directions, so it repeats without a seam.
            const float wave = std::sin(tau * (3.0f * u + v)) + 0.6f * std::sin(tau * (2.0f * v - u) + 1.3f) +
                               0.3f * std::sin(tau * (5.0f * u + 4.0f * v));
            // The sines sum to at most 1 + 0.6 + 0.3 = 1.9, so crests start at 0.9 and reach full
            // strength only at 1.9; a wave of 1.4 gives 0.5.
            const float crest = std::clamp((wave - 0.9f) / 1.0f, 0.0f, 1.0f);
            const float shade = 0.5f + 0.08f * wave;
            texture->setPixel(x, y, Color{0.16f * shade + 0.55f * crest, 0.42f * shade + 0.45f * crest,
                                          0.62f * shade + 0.35f * crest, 1.0f});
        }
    }
    texture->setWrap(TextureWrap::Repeat);
    return texture;
}

}  // namespace bh
