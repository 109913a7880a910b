/*
 * Aims the camera every late update at the target's position plus `offset` turned by the target's
 * yaw.
 */
#include "game/menu/MenuCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bh {

void MenuCamera::describe(ComponentType<MenuCamera>& t) {
    t.field("target", &MenuCamera::target).required()
        .field("offset", &MenuCamera::offset)
        .field("rotationDamping", &MenuCamera::rotationDamping)
        .field("distance", &MenuCamera::distance)
        .field("height", &MenuCamera::height);
}

void MenuCamera::onLateUpdate() {
    // Without a live target the camera keeps its last aim.
    if (!target || target->isDestroyed()) return;
    const Transform& t = target->transform();
    // Yaw only, so a tilted target does not swing the aim point; at 90 degrees an offset of (0, 0,
    // 1) becomes (1, 0, 0).
    const glm::quat heading = glm::angleAxis(glm::radians(t.eulerAngles().y), glm::vec3(0.0f, 1.0f, 0.0f));
    transform().lookAt(t.position() + heading * offset);
}

}  // namespace bh
