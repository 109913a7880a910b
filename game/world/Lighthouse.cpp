/*
 * Turns its object by speed times the frame's time step in the late update, through the transform
 * pointer that onCreate stores.
 */
#include "game/world/Lighthouse.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void Lighthouse::describe(ComponentType<Lighthouse>& t) {
    t.field("speed", &Lighthouse::speed);
}

void Lighthouse::onCreate() { tr = &transform(); }

void Lighthouse::onLateUpdate() {
    if (tr) tr->rotate({0.0f, speed * runtime().time().deltaTime(), 0.0f});
}

}  // namespace bh
