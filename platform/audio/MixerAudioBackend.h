#pragma once
// Sound through SDL2_mixer. The device is opened at 44.1 kHz stereo; when no device opens
// (a machine without a sound card) it falls back to SDL's dummy driver, which consumes the
// sound in real time, so the game behaves the same with or without speakers.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bh {

class MixerAudioBackend final : public AudioBackend {
public:
    // Null with `error` only when even the dummy driver cannot be opened.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    const char* name() const override { return "sdl_mixer"; }
    // "pulseaudio", "alsa", "dummy"…
    const std::string& driver() const { return driver_; }
    int deviceRate() const { return rate_; }
    int deviceChannels() const { return channels_; }
    // Device sample frames handed to SDL_mixer so far.
    long long framesStreamed() const;

private:
    MixerAudioBackend() = default;
    static void hook(void* self, unsigned char* stream, int bytes);
    void fill(unsigned char* stream, int bytes);

    std::string driver_;
    int rate_ = 44100;
    int channels_ = 2;
    std::vector<float> scratch_;
    long long streamed_ = 0;
};

}  // namespace bh
