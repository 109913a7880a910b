#pragma once
// Where sound goes: a device through SDL_mixer, or nowhere (the null backend, which records
// what was asked of it). Both keep their voices in a SoftwareMixer.

#include "platform/audio/SoftwareMixer.h"

namespace bh {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual VoiceId play(const PlayRequest& request) { return mixer_.play(request); }
    // Called once a frame with the real seconds that passed.
    virtual void update(float /*realSeconds*/) {}
    SoftwareMixer& mixer() { return mixer_; }
    const SoftwareMixer& mixer() const { return mixer_; }

protected:
    SoftwareMixer mixer_;
};

}  // namespace bh
