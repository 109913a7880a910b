/*
 * Offers sound to the rest of the game as a runtime service and passes requests on to the backend.
 * Starting a voice goes through the backend itself, which may override play, while changes to a
 * running voice, pausing and master volume go straight to its mixer. The system also holds the
 * clip library that cues are added to.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/CueRegistry.h"
#include "platform/core/Runtime.h"

namespace bh {

AudioSystem::AudioSystem(Runtime& runtime, AudioBackend& backend) : runtime_(runtime), backend_(backend) {
    runtime_.services().provide<AudioSystem>(*this);
}

AudioSystem::~AudioSystem() {
    // Withdraws only its own entry: if another AudioSystem has since been provided, that one stays
    // in place.
    if (runtime_.services().find<AudioSystem>() == this) runtime_.services().withdraw<AudioSystem>();
}

void AudioSystem::addCues(const CueRegistry& cues) {
    // Each cue is made into a clip here, up front, so later lookups by name find it ready.
    for (CueHandle cue : cues.all()) clips_.add(cues.make(cue));
}

VoiceId AudioSystem::play(const PlayRequest& request) { return backend_.play(request); }
void AudioSystem::stop(VoiceId voice) { backend_.mixer().stop(voice); }
void AudioSystem::setVolume(VoiceId voice, float volume) { backend_.mixer().setVolume(voice, volume); }
void AudioSystem::setPitch(VoiceId voice, float pitch) { backend_.mixer().setPitch(voice, pitch); }
void AudioSystem::setLoop(VoiceId voice, bool loop) { backend_.mixer().setLoop(voice, loop); }
bool AudioSystem::active(VoiceId voice) const { return backend_.mixer().active(voice); }
// Pauses the mixer as a whole, so the callers need not keep track of single voices.
void AudioSystem::pauseAll() { backend_.mixer().setPaused(true); }
void AudioSystem::resumeAll() { backend_.mixer().setPaused(false); }
bool AudioSystem::paused() const { return backend_.mixer().paused(); }
void AudioSystem::setMasterVolume(float volume) { backend_.mixer().setMasterVolume(volume); }

// Sound runs on real time: a paused game (time scale 0) keeps its menu clicks.
void AudioSystem::endFrame(float) { backend_.update(runtime_.time().unscaledDeltaTime()); }

}  // namespace bh
