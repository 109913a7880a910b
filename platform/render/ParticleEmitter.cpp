#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace bh {

float ParticleEmitter::qualityShare(int qualityLevel) {
    constexpr std::array<float, 6> kShare{0.3f, 0.45f, 0.6f, 0.8f, 1.0f, 1.0f};
    return kShare[static_cast<std::size_t>(std::clamp(qualityLevel, 0, 5))];
}

int ParticleEmitter::frameBudget(int qualityLevel) {
    // Under a software rasterizer the fill of a few thousand small quads is what costs.
    constexpr std::array<int, 6> kBudget{1500, 2500, 4000, 6000, 9000, 14000};
    return kBudget[static_cast<std::size_t>(std::clamp(qualityLevel, 0, 5))];
}

void ParticleEmitter::onEnable() { RenderWorld::of(scene()).add(*this); }

void ParticleEmitter::onDisable() {
    if (auto* w = RenderWorld::find(scene())) w->remove(*this);
}

}  // namespace bh
