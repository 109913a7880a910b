/*
 * Turns the trailer's first entry into the trigger volume into a one-time arrival: a voice clip,
 * then an event. Contacts with another tag are ignored.
 */
#include "game/missions/gpsManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"

namespace bh {

void gpsManager::describe(ComponentType<gpsManager>& t) {
    t.field("Sfx", &gpsManager::Sfx).required()
        .field("destinationVoice", &gpsManager::destinationVoice)
        .field("isDesReached", &gpsManager::isDesReached)
        .field("onReached", &gpsManager::onReached);
}

void gpsManager::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != kTrailerTag || isDesReached) return;
    // Set before the event runs, so a handler that causes another contact cannot fire it twice.
    isDesReached = true;
    AudioSystem* audio = runtime().services().find<AudioSystem>();
    if (Sfx && audio) Sfx->playOneShot(audio->clips().find(destinationVoice));
    onReached.invoke();
}

}  // namespace bh
