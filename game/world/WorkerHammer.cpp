/*
 * Runs an endless routine that switches a sound and an animation on and off together, with fixed
 * waits between the changes.
 */
#include "game/world/WorkerHammer.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/AnimationController.h"

namespace bh {

void WorkerHammer::describe(ComponentType<WorkerHammer>& t) { t.field("sfx", &WorkerHammer::sfx); }

void WorkerHammer::onStart() {
    // Fetched before the routine starts, because its first step already uses the animator.
    anim = gameObject().getComponent<AnimationController>();
    startRoutine(hammering());
}

void WorkerHammer::setHammering(bool on) {
    if (sfx) {
        // play() starts the clip from its beginning, so each spell of hammering opens on the same
        // sound.
        if (on) sfx->play();
        else sfx->stop();
    }
    if (anim) anim->setEnabled(on);
}

Routine WorkerHammer::hammering() {
    for (;;) {
        setHammering(true);
        co_await waitRealtime(7.0);
        setHammering(false);
        co_await waitRealtime(3.0);
        setHammering(true);
        co_await waitRealtime(10.0);
        setHammering(false);
        co_await waitRealtime(4.0);
    }
}

}  // namespace bh
