/*
 * Prepares a pooled trailer each time it is enabled and clears it each time it is disabled;
 * objects not marked as trailers are left alone. The two halves depend on each other: enabling
 * only adds a cargo, so disabling has to hide the previous one.
 */
#include "game/world/AIVehicle.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"

namespace bh {

void AIVehicle::describe(ComponentType<AIVehicle>& t) {
    t.field("isTrailer", &AIVehicle::isTrailer)
        .field("isVehicle", &AIVehicle::isVehicle)
        .field("rb", &AIVehicle::rb)
        .field("cargo", &AIVehicle::cargo);
}

void AIVehicle::onEnable() {
    if (!isTrailer) return;
    const int n = static_cast<int>(cargo.size());
    // 1 to n − 1: the first cargo object is never drawn, and one or none shows nothing.
    if (n > 1) setActive(cargo[static_cast<std::size_t>(runtime().random().range(1, n))], true);
    // The local pose is set again on every enable, with the identity rotation, so nothing left
    // from an earlier use carries over.
    transform().setLocalPosition({0.0f, kTrailerY, kTrailerZ});
    transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void AIVehicle::onDisable() {
    if (!isTrailer) return;
    // The drawn index is not remembered, so the whole list is hidden.
    for (GameObject* c : cargo) setActive(c, false);
    if (rb && rb->inWorld()) {
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
}

}  // namespace bh
