/*
 * Turns the object about y each update by speed times the frame time, so the slew rate doesn't
 * depend on frame rate.
 */
#include "game/world/CraneRotate.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void CraneRotate::describe(ComponentType<CraneRotate>& t) {
    t.field("speed", &CraneRotate::speed);
}

void CraneRotate::onUpdate() { transform().rotate({0.0f, speed * runtime().time().deltaTime(), 0.0f}); }

}  // namespace bh
