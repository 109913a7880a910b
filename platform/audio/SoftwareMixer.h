#pragma once
// The voices that are sounding and their mix. SDL_mixer's chunks cannot change pitch, and a game
// may bend a looping voice's pitch as it plays, so every voice is mixed here (resampled by its pitch) and the
// SDL_mixer backend streams the result through its music hook. The null backend uses the same
// voices and only moves them on in time, so both agree on what is playing.
//
// Safe to call from the game thread while the audio thread mixes.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace bh {

class AudioClip;

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct PlayRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Keeps sounding while the game is paused (the pause menu's own clicks).
    bool ignorePause = false;
};

class SoftwareMixer {
public:
    VoiceId play(const PlayRequest& request);
    void stop(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    void setPitch(VoiceId voice, float pitch);
    void setLoop(VoiceId voice, bool loop);
    // Not yet at its end (and not stopped); paused voices count.
    bool active(VoiceId voice) const;
    // Seconds into its clip.
    double position(VoiceId voice) const;
    int activeCount() const;

    // The global pause: voices hold their place and fall silent until resumed.
    void setPaused(bool paused);
    bool paused() const;
    void setMasterVolume(float v);

    // Adds `frames` frames of `channels` interleaved samples at `rate` into `out` (zeroed first).
    void mix(float* out, int frames, int channels, int rate);
    // Moves voices on by `seconds` without making sound (the null backend's clock).
    void advance(double seconds);

private:
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip samples
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool ignorePause = false;
        bool done = false;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void sweep();

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    bool paused_ = false;
    float master_ = 1.0f;
};

}  // namespace bh
