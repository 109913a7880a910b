#pragma once
// Makes the game's sounds from oscillators, noise and envelopes. Each cue is the same on every
// run. Looping cues join end to start without a click.

#include <memory>
#include <string>

#include "game/settings/Cue.h"
#include "platform/audio/CueRegistry.h"

namespace bh {

class AudioClip;

struct CueOptions {
    // Spoken with espeak-ng when it is installed; otherwise a two-note chime stands in.
    std::string destinationText = "You have reached your destination";
    bool allowSpeech = true;
};

class CueSynth {
public:
    explicit CueSynth(CueOptions options = {}) : options_(std::move(options)) {}
    CueSamples samples(Cue cue) const;
    // The samples as a clip named cueName(cue).
    std::shared_ptr<AudioClip> make(Cue cue) const;
    // Registers every cue under its name, with whether it loops; each is made with these options
    // when the audio system makes the clips.
    void registerAll(CueRegistry& registry) const;
    // True when the last Destination clip was spoken rather than the chime.
    bool spoke() const { return spoke_; }

private:
    CueOptions options_;
    mutable bool spoke_ = false;
};

}  // namespace bh
