#pragma once
// Something floating over the ground: turns about the world's up axis at degreesPerSecond and
// bobs by +-amplitude around where it started, with a period of 2 / frequency s of game time.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class HoverObject : public Component {
public:
    static void describe(ComponentType<HoverObject>& t);

    float degreesPerSecond = 15.0f;
    float amplitude = 0.5f;  // m
    float frequency = 1.0f;  // half-swings/s
    glm::vec3 posOffset{0.0f};
    glm::vec3 tempPos{0.0f};

    void onStart() override;
    void onUpdate() override;
};

}  // namespace bh
