#pragma once
// Plays clips from an object: one main voice (play, stop, loop, pitch, volume) and any number
// of one-shots that overlap each other and the main voice, each at the source's volume times
// its own scale. Disabling the source stops everything it plays. Without an AudioSystem among
// the runtime's services it stays silent.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoftwareMixer.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    static void describe(ComponentType<AudioSource>& t);

    // The clip, or the clip named by the scene file ("clipName") from the AudioSystem's library.
    std::shared_ptr<AudioClip> clip() const;
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool l);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool p) { playOnAwake_ = p; }
    bool ignorePause() const { return ignorePause_; }
    void setIgnorePause(bool i) { ignorePause_ = i; }

    // Starts the clip from the beginning (restarting it if it sounds already).
    void play();
    void stop();
    // The main voice is sounding (a globally paused voice is not).
    bool isPlaying() const;
    // Plays `clip` once on top of whatever sounds; earlier one-shots go on.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    int oneShotsPlaying() const;

    void onEnable() override;
    void onDisable() override;

private:
    AudioSystem* system() const;
    struct Shot {
        VoiceId voice;
        float scale;
    };
    void prune() const;

    std::shared_ptr<AudioClip> clip_;
    std::string clipName_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool ignorePause_ = false;
    VoiceId voice_ = kNoVoice;
    mutable std::vector<Shot> shots_;
};

}  // namespace bh
