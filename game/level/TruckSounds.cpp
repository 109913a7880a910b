/*
 * Plays a one-shot warning clip when its handler is called while the cabin camera object is
 * active.
 */
#include "game/level/TruckSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace bh {

void TruckSounds::describe(ComponentType<TruckSounds>& t) {
    t.field("sfx", &TruckSounds::sfx)
        .field("warningClip", &TruckSounds::warningClip)
        .field("cameraDashBoard", &TruckSounds::cameraDashBoard).required()
        .op("onHitWarning", &TruckSounds::onHitWarning);
}

// Without a source on this object either, `sfx` stays null and onHitWarning does nothing.
void TruckSounds::onCreate() {
    if (!sfx) sfx = gameObject().getComponent<AudioSource>();
}

void TruckSounds::onHitWarning() {
    if (!sfx || !cameraDashBoard || !cameraDashBoard->activeSelf()) return;  // outside views stay quiet
    AudioSystem* audio = runtime().services().find<AudioSystem>();
    if (!audio) return;  // a run without sound
    // The clip is looked up by name on each hit, so a changed `warningClip` counts from the next
    // one.
    sfx->playOneShot(audio->clips().find(warningClip));
}

}  // namespace bh
