/*
 * Keeps a list of voices and moves each through its clip, either by rendering samples in mix or by
 * the clock alone in advance. One mutex guards the voices, pause and master volume, so control
 * calls and rendering may come from different threads. Finished voices are marked done and then
 * swept out; calls with the id of a voice that is gone do nothing.
 */
#include "platform/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace bh {

VoiceId SoftwareMixer::play(const PlayRequest& r) {
    // Empty clips are refused here, so mix may index samples and take fmod by the length without
    // checking.
    if (!r.clip || r.clip->samples().empty()) return kNoVoice;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = next_++;
    // When the counter comes round, the id that means no voice is skipped.
    if (next_ == kNoVoice) next_ = 1;
    v.clip = r.clip;
    v.volume = std::max(0.0f, r.volume);
    v.pitch = std::max(0.0f, r.pitch);
    v.loop = r.loop;
    v.ignorePause = r.ignorePause;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// The caller must hold the mutex, and the pointer is good only until voices_ changes.
SoftwareMixer::Voice* SoftwareMixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id && !v.done) return &v;
    return nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id && !v.done) return &v;
    return nullptr;
}

void SoftwareMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->done = true;
    sweep();
}

void SoftwareMixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->volume = std::max(0.0f, volume);
}

void SoftwareMixer::setPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->pitch = std::max(0.0f, pitch);
}

void SoftwareMixer::setLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->loop = loop;
}

bool SoftwareMixer::active(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

double SoftwareMixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v ? v->position / v->clip->sampleRate() : 0.0;
}

int SoftwareMixer::activeCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void SoftwareMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool SoftwareMixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void SoftwareMixer::setMasterVolume(float v) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(v, 0.0f, 1.0f);
}

void SoftwareMixer::mix(float* out, int frames, int channels, int rate) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // A paused voice is skipped with its position untouched, so it resumes where it stopped.
        if (v.done || (paused_ && !v.ignorePause)) continue;
        const std::vector<float>& s = v.clip->samples();
        const double n = static_cast<double>(s.size());
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by
        // 0.5, so every second frame falls halfway between two samples.
        const double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / rate;
        const float gain = v.volume * master_;
        for (int f = 0; f < frames; ++f) {
            const auto i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // The neighbour to interpolate towards: past the last sample a loop reads sample 0 and
            // a one-time voice repeats the last.
            const std::size_t j = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
            const float sample = (s[i] + (s[j] - s[i]) * frac) * gain;
            for (int c = 0; c < channels; ++c) out[f * channels + c] += sample;
            v.position += step;
            // Checked after every step, so position is below n whenever a sample is read.
            if (v.position >= n) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                // fmod keeps the overshoot, so the loop stays in time: position 10.5 in a
                // 10-sample clip continues at 0.5.
                v.position = std::fmod(v.position, n);
            }
        }
    }
    sweep();
}

void SoftwareMixer::advance(double seconds) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.done || (paused_ && !v.ignorePause)) continue;
        const double n = static_cast<double>(v.clip->samples().size());
        // Same movement as in mix, in one go; fmod below copes with a step that spans several
        // loops.
        v.position += seconds * v.pitch * v.clip->sampleRate();
        if (v.position >= n) {
            if (v.loop) v.position = std::fmod(v.position, n);
            else v.done = true;
        }
    }
    sweep();
}

// Needs the mutex held, and runs after the loops because erasing would invalidate their iterators.
void SoftwareMixer::sweep() {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }), voices_.end());
}

}  // namespace bh
