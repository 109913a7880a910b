/*
 * Plays into the mixer without a device and records each request, including refused ones, which
 * carry kNoVoice, and those without a clip, which get an empty name.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace bh {

VoiceId NullAudioBackend::play(const PlayRequest& r) {
    const VoiceId id = mixer_.play(r);
    plays_.push_back({r.clip ? r.clip->name() : std::string(), r.volume, r.pitch, r.loop, id});
    return id;
}

int NullAudioBackend::countPlays(const std::string& clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

}  // namespace bh
