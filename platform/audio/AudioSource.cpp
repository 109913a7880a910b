/*
 * Controls one main voice and a list of overlapping one-shots through the runtime's AudioSystem.
 * Settings are stored here first and then pushed to the voices, so without an audio system they
 * are still kept for a later play. Disabling the component stops all of its voices.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"

namespace bh {

AudioSystem* AudioSource::system() const { return runtime().services().find<AudioSystem>(); }

// A clip set directly wins over the name, which is looked up only when no clip is set.
std::shared_ptr<AudioClip> AudioSource::clip() const {
    if (clip_ || clipName_.empty()) return clip_;
    AudioSystem* s = system();
    return s ? s->clips().find(clipName_) : nullptr;
}

void AudioSource::setVolume(float v) {
    volume_ = std::max(0.0f, v);
    AudioSystem* s = system();
    if (!s) return;
    s->setVolume(voice_, volume_);
    // Each shot keeps its own scale: at source volume 0.5, a shot scaled by 0.5 goes to 0.25.
    for (const Shot& shot : shots_) s->setVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::setPitch(float p) {
    pitch_ = std::max(0.0f, p);
    AudioSystem* s = system();
    if (!s) return;
    s->setPitch(voice_, pitch_);
    for (const Shot& shot : shots_) s->setPitch(shot.voice, pitch_);
}

void AudioSource::setLoop(bool l) {
    loop_ = l;
    if (AudioSystem* s = system()) s->setLoop(voice_, l);
}

void AudioSource::play() {
    AudioSystem* s = system();
    if (!s) return;
    // Restarting replaces the main voice, while one-shots already sounding go on.
    s->stop(voice_);
    voice_ = s->play({clip(), volume_, pitch_, loop_, ignorePause_});
}

void AudioSource::stop() {
    AudioSystem* s = system();
    if (!s) return;
    s->stop(voice_);
    voice_ = kNoVoice;
    for (const Shot& shot : shots_) s->stop(shot.voice);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = system();
    if (!s || voice_ == kNoVoice || !s->active(voice_)) return false;
    // A voice can be active yet held by the pause, which counts as not playing unless this source
    // ignores pauses.
    return ignorePause_ || !s->paused();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> shotClip, float volumeScale) {
    AudioSystem* s = system();
    if (!s || !shotClip) return;
    // Drops finished shots first, so the list does not keep growing with each cue.
    prune();
    const VoiceId v = s->play({std::move(shotClip), volume_ * volumeScale, pitch_, false, ignorePause_});
    if (v != kNoVoice) shots_.push_back({v, volumeScale});
}

int AudioSource::oneShotsPlaying() const {
    prune();
    return static_cast<int>(shots_.size());
}

void AudioSource::prune() const {
    AudioSystem* s = system();
    // Without an audio system no shot can be sounding, so the whole list is emptied.
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](const Shot& shot) { return !s || !s->active(shot.voice); }),
                 shots_.end());
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace bh
