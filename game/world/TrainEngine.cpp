/*
 * Moves its object by speed times frame time on each update, while a routine started in onStart
 * waits and then plays the horn.
 */
#include "game/world/TrainEngine.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace bh {

void TrainEngine::describe(ComponentType<TrainEngine>& t) {
    t.field("speed", &TrainEngine::speed).field("horn", &TrainEngine::horn);
}

void TrainEngine::onStart() { startRoutine(hornRoutine()); }

void TrainEngine::onUpdate() {
    transform().translate(glm::vec3(0.0f, 0.0f, 1.0f) * speed * runtime().time().deltaTime());
}

// Without a horn the wait still runs and the routine ends silently.
Routine TrainEngine::hornRoutine() {
    co_await waitRealtime(kHornAfter);
    if (horn) horn->play();
}

}  // namespace bh
