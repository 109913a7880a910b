#pragma once
// What a cast asks: the rays of a batched cast, and which colliders a cast may hit.

#include <span>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsLayers.h"

namespace bh {

class RigidBody;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // unit
    float length = 1.0f;                      // metres
};

// Layer 2 is never hit, whatever the mask says.
struct CastFilter {
    LayerMask layers = kAllLayers;
    bool hitTriggers = false;
    std::span<RigidBody* const> ignore{};  // bodies the cast passes through (the caster's own)
};

}  // namespace bh
