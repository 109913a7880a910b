/*
 * Applies two input axes to its own transform on each update; without an Input service it stays
 * put.
 */
#include "game/level/Player.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace bh {

void Player::describe(ComponentType<Player>& t) {
    t.field("moveSpeed", &Player::moveSpeed).field("rotationSpeed", &Player::rotationSpeed);
}

void Player::onUpdate() {
    const Input* input = runtime().services().find<Input>();
    if (!input) return;
    const float dt = runtime().time().deltaTime();
    // Full axis over a 0.02 s frame gives 0.4 m, along the heading from before the turn below.
    transform().translate(transform().forward() * (moveSpeed * input->axis("Vertical") * dt));
    transform().rotate(kUp * (rotationSpeed * input->axis("Horizontal") * dt));
}

}  // namespace bh
