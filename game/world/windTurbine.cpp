/*
 * Turns the rotor a little each frame by the game time passed, so at 90 degrees/s a 0.02 s frame
 * adds 1.8 degrees.
 */
#include "game/world/windTurbine.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void windTurbine::describe(ComponentType<windTurbine>& t) {
    t.field("rotationSpeed", &windTurbine::rotationSpeed);
}

void windTurbine::onUpdate() {
    const float angle = glm::radians(rotationSpeed * runtime().time().deltaTime());
    Transform& tr = transform();
    // Multiplying on the left applies the turn in world space; on the right it would follow the
    // rotor's own axes.
    tr.setRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, -1.0f)) * tr.rotation());
}

}  // namespace bh
