/*
 * Turns an object and sets its height each frame. onStart stores the starting world position in
 * posOffset, and onUpdate works out the position afresh from it, so the bob cannot drift and a
 * move made elsewhere is overwritten.
 */
#include "game/world/HoverObject.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void HoverObject::describe(ComponentType<HoverObject>& t) {
    t.field("degreesPerSecond", &HoverObject::degreesPerSecond)
        .field("amplitude", &HoverObject::amplitude)
        .field("frequency", &HoverObject::frequency);
}

void HoverObject::onStart() { posOffset = transform().position(); }

void HoverObject::onUpdate() {
    Transform& tr = transform();
    const float turn = glm::radians(degreesPerSecond * runtime().time().deltaTime());
    tr.setRotation(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * tr.rotation());
    // The time of the latest physics step, so the bob stands still while paused.
    const auto t = static_cast<float>(runtime().time().fixedTime());
    // With amplitude 0.5 and frequency 1, t = 0.5 gives sin(pi / 2) = 1, a lift of 0.5 m.
    tempPos = posOffset + glm::vec3(0.0f, amplitude * std::sin(glm::pi<float>() * frequency * t), 0.0f);
    tr.setPosition(tempPos);
}

}  // namespace bh
