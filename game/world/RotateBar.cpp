/*
 * Scales the turn by the frame's time, so the rate holds at any frame rate: at 3 degrees/s a 0.02
 * s frame turns 0.06 degrees.
 */
#include "game/world/RotateBar.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void RotateBar::describe(ComponentType<RotateBar>& t) {
    t.field("speed", &RotateBar::speed);
}

void RotateBar::onUpdate() { transform().rotate({0.0f, 0.0f, speed * runtime().time().deltaTime()}); }

}  // namespace bh
