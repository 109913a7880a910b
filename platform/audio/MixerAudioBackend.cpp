/*
 * Opens an SDL_mixer device, real or dummy, and fills its music hook from the software mixer. The
 * hook runs on SDL's audio thread, so what it shares with other threads needs a lock.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>
#include <SDL_mixer.h>

namespace bh {

namespace {
// Shutting the subsystem down after a failed open lets the next attempt start it afresh with the
// hinted driver.
bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (!tryOpen()) {
        // Copied now, because the second attempt overwrites SDL's error text.
        const std::string first = SDL_GetError();
        // No sound card: keep the same code path on a driver that plays into nothing.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!tryOpen()) {
            error = "cannot open any sound device (" + first + "; dummy driver: " + SDL_GetError() + ")";
            return nullptr;
        }
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    const char* driver = SDL_GetCurrentAudioDriver();
    b->driver_ = driver ? driver : "?";
    Uint16 format = 0;
    Mix_QuerySpec(&b->rate_, &format, &b->channels_);
    // Comes after the query, because the callback reads rate_ and channels_ as soon as it is
    // hooked.
    Mix_HookMusic(&MixerAudioBackend::hook, b.get());
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Unhooked first, so no callback reaches this object during teardown.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::hook(void* self, unsigned char* stream, int bytes) {
    static_cast<MixerAudioBackend*>(self)->fill(stream, bytes);
}

void MixerAudioBackend::fill(unsigned char* stream, int bytes) {
    // The device was opened as signed 16-bit; SDL_mixer may only change the rate and channels.
    const int samples = bytes / 2;
    const int frames = samples / std::max(channels_, 1);
    scratch_.resize(static_cast<std::size_t>(samples));
    mixer_.mix(scratch_.data(), frames, channels_, rate_);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    // Summed voices can exceed 1; unclamped they would overflow 16 bits.
    for (int i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(scratch_[static_cast<std::size_t>(i)], -1.0f, 1.0f) * 32767.0f);
    streamed_ += frames;
}

long long MixerAudioBackend::framesStreamed() const {
    // Holds off the callback, which changes streamed_.
    SDL_LockAudio();
    const long long n = streamed_;
    SDL_UnlockAudio();
    return n;
}

}  // namespace bh
