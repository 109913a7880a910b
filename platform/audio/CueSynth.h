#pragma once
// Makes the game's sounds from oscillators, noise and envelopes. Each cue is the same on every
// run. Looping cues join end to start without a click.

#include <memory>
#include <string>

#include "platform/audio/Cue.h"

namespace bh {

class AudioClip;
class ClipLibrary;

struct CueOptions {
    // Spoken with espeak-ng when it is installed; otherwise a two-note chime stands in.
    std::string destinationText = "You have reached your destination";
    bool allowSpeech = true;
};

class CueSynth {
public:
    explicit CueSynth(CueOptions options = {}) : options_(std::move(options)) {}
    std::shared_ptr<AudioClip> make(Cue cue) const;
    // Adds every cue to the library under its name.
    void addAll(ClipLibrary& library) const;
    // True when the last Destination clip was spoken rather than the chime.
    bool spoke() const { return spoke_; }

private:
    CueOptions options_;
    mutable bool spoke_ = false;
};

}  // namespace bh
