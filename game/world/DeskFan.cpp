/*
 * Eases a fan's speed towards its target, then turns it by the new speed within the same update;
 * toggling only sets the flag that the next update reads.
 */
#include "game/world/DeskFan.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void DeskFan::describe(ComponentType<DeskFan>& t) {
    t.field("speed", &DeskFan::speed)
        .field("MaxSpeed", &DeskFan::MaxSpeed)
        .field("isOn", &DeskFan::isOn)
        .op("FanToggle", &DeskFan::FanToggle);
}

void DeskFan::onUpdate() {
    const float dt = runtime().time().deltaTime();
    // Capped at 1 so a long frame lands on the target instead of overshooting; at 0.1 s it is
    // 0.05, taking 0 to 20 of 400.
    const float k = std::clamp(dt * 0.5f, 0.0f, 1.0f);
    if (isOn) speed += (static_cast<float>(MaxSpeed) - speed) * k;
    else if (speed > 0.0f) speed += (0.0f - speed) * k;
    else return;
    transform().rotate({0.0f, 0.0f, -speed * dt});
}

}  // namespace bh
