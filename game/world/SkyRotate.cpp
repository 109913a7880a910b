/*
 * Turns the object by speed times frame time each frame; at the default speed of 0 the dome stands
 * still.
 */
#include "game/world/SkyRotate.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void SkyRotate::describe(ComponentType<SkyRotate>& t) {
    t.field("speed", &SkyRotate::speed);
}

void SkyRotate::onUpdate() { transform().rotate({0.0f, 0.0f, speed * runtime().time().deltaTime()}); }

}  // namespace bh
