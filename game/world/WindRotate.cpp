#include "game/world/WindRotate.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

// Nothing to set: its speed is fixed.
void WindRotate::describe(ComponentType<WindRotate>&) {}

void WindRotate::onUpdate() { transform().rotate({kSpeed * runtime().time().deltaTime(), 0.0f, 0.0f}); }

}  // namespace bh
