/*
 * Describes AudioSource to the component registry and registers it, tying its private fields and
 * its play and stop methods to scene names.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

// The strings are what scene files refer to, so members can be renamed freely while these stay as
// they are.
void AudioSource::describe(ComponentType<AudioSource>& t) {
    t.field("clipName", &AudioSource::clipName_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("ignorePause", &AudioSource::ignorePause_)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace bh
