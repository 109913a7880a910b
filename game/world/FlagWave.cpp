#include "game/world/FlagWave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace bh {

namespace {

// One frame of the cloth: a grid whose columns swing along z in a wave that travels away from
// the pole and grows towards the free end; the pole edge stays put.
std::shared_ptr<Mesh> flagFrame(int frame, int frames) {
    constexpr int kColumns = 12;
    constexpr int kRows = 6;
    constexpr float kLength = 1.0f;
    constexpr float kHeight = 0.6f;
    constexpr float kAmplitude = 0.12f;  // m at the free end
    constexpr float kWaves = 1.25f;      // waves along the cloth
    const float tau = glm::two_pi<float>();
    const float phase = tau * static_cast<float>(frame) / static_cast<float>(frames);

    auto along = [&](float x) {
        const float u = x / kLength;
        return kAmplitude * u * std::sin(tau * kWaves * u - phase);
    };
    auto slope = [&](float x) {
        const float u = x / kLength;
        const float a = tau * kWaves * u - phase;
        return kAmplitude / kLength * (std::sin(a) + u * tau * kWaves * std::cos(a));
    };

    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    // Front (normal towards -z) then back (towards +z), so one material shows both sides.
    for (int side = 0; side < 2; ++side) {
        const float facing = side == 0 ? -1.0f : 1.0f;
        const auto base = static_cast<std::uint32_t>(v.size());
        for (int r = 0; r <= kRows; ++r) {
            for (int c = 0; c <= kColumns; ++c) {
                const float x = kLength * static_cast<float>(c) / kColumns;
                const float y = kHeight * (static_cast<float>(r) / kRows - 0.5f);
                // The surface z = f(x): its normal is (-f', 0, 1) up to sign.
                const glm::vec3 n = glm::normalize(glm::vec3(-slope(x), 0.0f, 1.0f)) * facing;
                const float u = static_cast<float>(c) / kColumns;
                v.push_back({{x, y, along(x)}, n, {side == 0 ? u : 1.0f - u, static_cast<float>(r) / kRows}});
            }
        }
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const std::uint32_t a = base + static_cast<std::uint32_t>(r * (kColumns + 1) + c);
                const std::uint32_t b = a + kColumns + 1;  // the row above
                // Wound so cross(b - a, c - a) points along the side's normal.
                if (side == 0) idx.insert(idx.end(), {a, b, b + 1, b + 1, a + 1, a});
                else idx.insert(idx.end(), {a, a + 1, b + 1, b + 1, b, a});
            }
        }
    }
    auto mesh = std::make_shared<Mesh>("flagWave" + std::to_string(frame));
    mesh->addSubmesh(v, idx);
    return mesh;
}

}  // namespace

MeshSequence makeFlagWave(int frames) {
    frames = std::max(frames, 1);
    MeshSequence out;
    out.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) out.push_back(flagFrame(i, frames));
    return out;
}

}  // namespace bh
