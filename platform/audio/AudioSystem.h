#pragma once
// The game's sound: the backend, the clips by name, and the global pause (the pause menu
// silences every source; resume carries each on from where it stopped). It provides itself to
// the runtime's services while it lives, so AudioSource components find it.
//
// The caller owns it and adds it to the runtime.

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoftwareMixer.h"
#include "platform/core/FrameSystem.h"

namespace bh {

class AudioBackend;
class CueRegistry;
class Runtime;

class AudioSystem : public FrameSystem {
public:
    AudioSystem(Runtime& runtime, AudioBackend& backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() const { return backend_; }
    ClipLibrary& clips() { return clips_; }
    const ClipLibrary& clips() const { return clips_; }
    // Makes the clip of every cue now and keeps it under the cue's name (once, at start-up).
    void addCues(const CueRegistry& cues);

    VoiceId play(const PlayRequest& request);
    void stop(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    void setPitch(VoiceId voice, float pitch);
    void setLoop(VoiceId voice, bool loop);
    bool active(VoiceId voice) const;

    void pauseAll();
    void resumeAll();
    bool paused() const;
    void setMasterVolume(float volume);

    void endFrame(float interpolation) override;

private:
    Runtime& runtime_;
    AudioBackend& backend_;
    ClipLibrary clips_;
};

}  // namespace bh
