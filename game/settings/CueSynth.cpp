/*
 * Synthesises the game's sounds as float sample buffers. Each recipe starts from silence and mixes
 * in layers of sine partials, filtered noise or buzzing tones, then may fade its edges or fold its
 * tail into a loop. CueSynth::samples picks the recipe and scales the result to a peak per cue, so
 * amplitudes inside a recipe matter just relative to each other. The destination cue tries speech
 * first and falls back to a chime. Noise seeds are fixed, so a recipe gives the same sound on
 * every run.
 */
#include "game/settings/CueSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Speech.h"

namespace bh {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTau = 6.28318530718f;

using Samples = std::vector<float>;

// Xorshift generator giving values from -1 to 1. The seed must not be zero: zero stays zero under
// the shifts and would give a constant -1 instead of noise.
struct Noise {
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Turns seconds into a sample index, rounding down; negative times become 0.
std::size_t at(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate); }
Samples silence(float seconds) { return Samples(at(seconds), 0.0f); }

// A sum of sine partials from `start`, rising over `attack` and dying away with time constant
// `decay` (seconds; 0 holds the level).
void addPartials(Samples& s, float start, float length, const std::vector<float>& freqs,
                 const std::vector<float>& amps, float decay, float attack = 0.002f) {
    // The end is clamped to the buffer, so a layer that is too long is cut off, and one starting
    // past the end adds nothing.
    const std::size_t from = at(start), n = std::min(s.size(), from + at(length));
    for (std::size_t i = from; i < n; ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        float env = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
        // After one `decay` the level is down to about 37 %, after three to about 5 %.
        if (decay > 0.0f) env *= std::exp(-t / decay);
        float v = 0.0f;
        // Partials pair up by index, so `amps` needs at least as many entries as `freqs`.
        for (std::size_t k = 0; k < freqs.size(); ++k) v += amps[k] * std::sin(kTau * freqs[k] * t);
        s[i] += v * env;
    }
}

// Filtered noise: a one-pole low-pass at `lowHz` then a one-pole high-pass at `highHz`.
void addNoise(Samples& s, Noise& rng, float start, float length, float amp, float decay, float lowHz, float highHz,
              float attack = 0.001f) {
    const std::size_t from = at(start), n = std::min(s.size(), from + at(length));
    // Filter coefficients from the cutoffs: a higher `lowHz` brings `a` nearer 1 and lets more
    // treble through, while a higher `highHz` lowers `h` and removes more bass.
    const float a = 1.0f - std::exp(-kTau * lowHz / kRate);
    const float h = std::exp(-kTau * highHz / kRate);
    float lp = 0.0f, hpIn = 0.0f, hpOut = 0.0f;
    for (std::size_t i = from; i < n; ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        lp += a * (rng.next() - lp);
        // Uses the previous low-pass output, so `hpIn` may be updated only after this line.
        hpOut = h * (hpOut + lp - hpIn);
        hpIn = lp;
        float env = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
        if (decay > 0.0f) env *= std::exp(-t / decay);
        s[i] += hpOut * amp * env;
    }
}

// A held tone of odd and even harmonics (a reedy horn), rolled off above `bright` harmonics.
void addBuzz(Samples& s, float start, float length, float freq, float amp, float bright, float vibrato = 0.0f) {
    // There is no envelope here, so the caller has to fade the edges or make a loop to avoid
    // clicks.
    const std::size_t from = at(start), n = std::min(s.size(), from + at(length));
    float phase = 0.0f;
    for (std::size_t i = from; i < n; ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        const float f = freq * (1.0f + vibrato * std::sin(kTau * 5.0f * t));
        // Phase is accumulated rather than computed from t, so the vibrato bends the pitch without
        // jumps. Dropping whole cycles keeps the float precise and is inaudible, because the
        // harmonics are whole multiples.
        phase += f / kRate;
        phase -= std::floor(phase);
        float v = 0.0f;
        // With `bright` 5, harmonic 1 has weight 1 / 1.2 = 0.83 and harmonic 5 has 1 / (5 * 2) =
        // 0.1.
        for (int k = 1; k <= 12; ++k) v += std::sin(kTau * phase * static_cast<float>(k)) / (static_cast<float>(k) * (1.0f + static_cast<float>(k) / bright));
        s[i] += v * amp;
    }
}

void fadeEdges(Samples& s, float in, float out) {
    // A fade of 0 seconds gives a count of 0, so its loop is skipped and nothing is divided by
    // zero.
    const std::size_t ni = std::min(s.size(), at(in)), no = std::min(s.size(), at(out));
    for (std::size_t i = 0; i < ni; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(ni);
    for (std::size_t i = 0; i < no; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(no);
}

// Folds the last `fade` seconds over the start, so the clip loops without a seam.
void makeLoop(Samples& s, float fade) {
    // At most half the clip is folded, so the tail being read never overlaps the head being
    // written.
    const std::size_t f = std::min(at(fade), s.size() / 2);
    const std::size_t keep = s.size() - f;
    for (std::size_t i = 0; i < f; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(f);
        // At i = 0 the weight is 0 and the sample is s[keep], the one that followed the new last
        // sample; playback therefore runs on smoothly when it wraps. The clip ends up shorter by
        // the fade.
        s[i] = s[i] * w + s[keep + i] * (1.0f - w);
    }
    s.resize(keep);
}

// Scales the loudest sample to `peak`; a silent or empty buffer is left as it is.
void normalise(Samples& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

Samples engine() {
    // 36 Hz firing at idle: 18 whole cycles in half a second, so the harmonics loop cleanly.
    const float f0 = 36.0f, len = 0.5f;
    // The extra 0.05 s is what makeLoop folds away, leaving exactly `len`. Change both together,
    // or the whole-cycle count is lost.
    Samples s = silence(len + 0.05f);
    Noise rng{0x1234567u};
    std::vector<float> freqs, amps;
    for (int k = 1; k <= 14; ++k) {
        freqs.push_back(f0 * static_cast<float>(k));
        amps.push_back((k % 2 ? 1.0f : 0.6f) / std::pow(static_cast<float>(k), 0.8f));
    }
    addPartials(s, 0.0f, len + 0.05f, freqs, amps, 0.0f, 0.0f);
    // Each firing adds a puff of exhaust noise.
    Samples puff = silence(len + 0.05f);
    addNoise(puff, rng, 0.0f, len + 0.05f, 1.2f, 0.0f, 900.0f, 60.0f, 0.0f);
    for (std::size_t i = 0; i < puff.size(); ++i) {
        // Phase climbs from 0 to 1 within each firing. The sixth power makes the puff short: full
        // at the start, 1/64 of that halfway through.
        const float phase = std::fmod(static_cast<float>(i) / kRate * f0, 1.0f);
        s[i] += puff[i] * std::pow(1.0f - phase, 6.0f);
    }
    makeLoop(s, 0.05f);
    return s;
}

Samples horn() {
    // Two reeds a minor third apart: 0.8 s holds 176 and 222 whole cycles.
    Samples s = silence(0.85f);
    addBuzz(s, 0.0f, 0.85f, 220.0f, 0.5f, 5.0f);
    addBuzz(s, 0.0f, 0.85f, 277.5f, 0.45f, 5.0f);
    makeLoop(s, 0.05f);
    return s;
}

Samples click(float freq, std::uint32_t seed) {
    Samples s = silence(0.05f);
    Noise rng{seed};
    // The second partial sits at 2.7 times the first, not a whole multiple, which sounds like a
    // knock rather than a note.
    addPartials(s, 0.0f, 0.05f, {freq, freq * 2.7f}, {0.8f, 0.3f}, 0.006f, 0.0005f);
    addNoise(s, rng, 0.0f, 0.01f, 0.8f, 0.002f, 8000.0f, 1500.0f, 0.0f);
    return s;
}

Samples toggle() {
    Samples s = silence(0.12f);
    // Two clicks, the second lower, quieter and 0.06 s later. It ends at 0.11 s, inside the 0.12 s
    // buffer.
    const Samples a = click(2600.0f, 7u), b = click(1700.0f, 8u);
    for (std::size_t i = 0; i < a.size(); ++i) s[i] += a[i];
    for (std::size_t i = 0; i < b.size() && at(0.06f) + i < s.size(); ++i) s[at(0.06f) + i] += b[i] * 0.8f;
    return s;
}

Samples purchase() {
    Samples s = silence(0.9f);
    Noise rng{99u};
    addNoise(s, rng, 0.0f, 0.06f, 0.7f, 0.02f, 6000.0f, 800.0f);
    addPartials(s, 0.04f, 0.85f, {1318.5f, 2637.0f, 4219.0f}, {0.7f, 0.35f, 0.15f}, 0.25f);
    addPartials(s, 0.12f, 0.75f, {1760.0f, 3520.0f}, {0.6f, 0.25f}, 0.3f);
    return s;
}

Samples moneyPaid() {
    Samples s = silence(0.55f);
    Noise rng{4242u};
    const float starts[] = {0.0f, 0.05f, 0.11f, 0.16f, 0.24f, 0.3f};
    for (float t : starts) {
        // Maps noise from -1..1 to 0..1, so each coin rings somewhere between 3000 and 5000 Hz.
        const float f = 3000.0f + (rng.next() * 0.5f + 0.5f) * 2000.0f;
        addPartials(s, t, 0.2f, {f, f * 1.5f}, {0.5f, 0.2f}, 0.05f, 0.0005f);
    }
    return s;
}

Samples reward() {
    Samples s = silence(1.1f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes enter 0.12 s apart and may sound until the clip ends; the last one decays more slowly
    // to close the phrase.
    for (int i = 0; i < 4; ++i)
        addPartials(s, 0.12f * static_cast<float>(i), 1.1f - 0.12f * static_cast<float>(i),
                    {notes[i], notes[i] * 2.0f}, {0.5f, 0.15f}, i == 3 ? 0.45f : 0.25f);
    return s;
}

Samples gearShift() {
    Samples s = silence(0.22f);
    Noise rng{77u};
    addPartials(s, 0.0f, 0.2f, {90.0f, 140.0f}, {0.8f, 0.3f}, 0.05f);
    addNoise(s, rng, 0.0f, 0.05f, 0.6f, 0.012f, 3000.0f, 700.0f);
    // A second, weaker burst of noise 0.08 s after the first.
    addNoise(s, rng, 0.08f, 0.05f, 0.35f, 0.01f, 4000.0f, 1200.0f);
    return s;
}

Samples trailerCouple() {
    Samples s = silence(0.7f);
    Noise rng{555u};
    addPartials(s, 0.0f, 0.3f, {60.0f, 95.0f}, {0.9f, 0.4f}, 0.09f);
    addPartials(s, 0.0f, 0.7f, {420.0f, 1130.0f, 1870.0f, 2660.0f}, {0.35f, 0.3f, 0.2f, 0.12f}, 0.16f, 0.0005f);
    addNoise(s, rng, 0.0f, 0.08f, 0.8f, 0.02f, 5000.0f, 300.0f);
    return s;
}

Samples warningBeep() {
    Samples s = silence(0.66f);
    for (int i = 0; i < 3; ++i) {
        // Each beep gets its own buffer so that its edges can be faded separately. They start at
        // 0, 0.22 and 0.44 s.
        Samples beep = silence(0.12f);
        addBuzz(beep, 0.0f, 0.12f, 1000.0f, 0.4f, 3.0f);
        fadeEdges(beep, 0.005f, 0.01f);
        const std::size_t from = at(0.22f * static_cast<float>(i));
        for (std::size_t k = 0; k < beep.size() && from + k < s.size(); ++k) s[from + k] += beep[k];
    }
    return s;
}

Samples wiper() {
    Samples s = silence(0.9f);
    Noise rng{31u};
    Samples swish = silence(0.9f);
    addNoise(swish, rng, 0.0f, 0.9f, 1.0f, 0.0f, 2500.0f, 400.0f, 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.size());
        // Half a sine wave over the clip: silent at both ends, loudest in the middle.
        s[i] = swish[i] * std::sin(3.14159265f * t) * 0.6f;
    }
    // The rubber squeaks a little at the turn.
    addPartials(s, 0.4f, 0.15f, {760.0f}, {0.08f}, 0.05f, 0.02f);
    return s;
}

Samples rain() {
    Samples s = silence(2.1f);
    Noise rng{2024u};
    addNoise(s, rng, 0.0f, 2.1f, 0.5f, 0.0f, 5000.0f, 300.0f, 0.0f);
    for (int i = 0; i < 90; ++i) {
        // Drops start by 2.05 s and last 0.01 s, so they fit in the 2.1 s buffer before its tail
        // is folded.
        const float t = (rng.next() * 0.5f + 0.5f) * 2.05f;
        addNoise(s, rng, t, 0.01f, 0.5f + 0.4f * rng.next(), 0.002f, 9000.0f, 2000.0f, 0.0f);
    }
    makeLoop(s, 0.1f);
    return s;
}

Samples thunder() {
    Samples s = silence(4.0f);
    Noise rng{666u};
    addNoise(s, rng, 0.0f, 0.25f, 0.9f, 0.08f, 4000.0f, 80.0f);
    Samples rumble = silence(4.0f);
    addNoise(rumble, rng, 0.0f, 4.0f, 3.0f, 1.3f, 180.0f, 25.0f, 0.15f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The two slow sines swing the rumble's level between 0.2 and 1.0, so it rolls unevenly.
        const float roll = 0.6f + 0.4f * std::sin(kTau * 1.3f * t) * std::sin(kTau * 0.4f * t + 1.0f);
        s[i] += rumble[i] * roll;
    }
    // The rumble is still at about 5 % of its envelope after 4 s, so the fade-out prevents a click
    // at the end.
    fadeEdges(s, 0.0f, 0.3f);
    return s;
}

Samples trainHorn() {
    Samples s = silence(2.5f);
    addBuzz(s, 0.0f, 2.5f, 311.1f, 0.35f, 6.0f, 0.002f);
    addBuzz(s, 0.0f, 2.5f, 370.0f, 0.3f, 6.0f, 0.002f);
    addBuzz(s, 0.0f, 2.5f, 466.2f, 0.25f, 6.0f, 0.002f);
    fadeEdges(s, 0.08f, 0.3f);
    return s;
}

Samples hammering() {
    Samples s = silence(1.45f);
    Noise rng{1701u};
    for (int i = 0; i < 4; ++i) {
        // Strikes fall at 0, 0.35, 0.7 and 1.05 s; the last rings until 1.35 s, within the buffer.
        const float t = 0.35f * static_cast<float>(i);
        addNoise(s, rng, t, 0.02f, 0.9f, 0.004f, 7000.0f, 500.0f, 0.0f);
        addPartials(s, t, 0.3f, {812.0f, 2130.0f, 3390.0f}, {0.4f, 0.25f, 0.1f}, 0.06f, 0.0003f);
        addPartials(s, t, 0.15f, {110.0f}, {0.5f}, 0.03f, 0.0005f);
    }
    return s;
}

Samples metalClank() {
    Samples s = silence(0.75f);
    Noise rng{8086u};
    addNoise(s, rng, 0.0f, 0.02f, 0.8f, 0.005f, 8000.0f, 600.0f, 0.0f);
    addPartials(s, 0.0f, 0.75f, {523.0f, 1410.0f, 2750.0f, 4120.0f}, {0.4f, 0.35f, 0.2f, 0.1f}, 0.18f, 0.0003f);
    return s;
}

// Stand-by for the spoken destination message: two falling notes, the second entering at 0.45 s
// over the first.
Samples chime() {
    Samples s = silence(1.3f);
    addPartials(s, 0.0f, 1.3f, {659.25f, 1318.5f}, {0.5f, 0.15f}, 0.35f);
    addPartials(s, 0.45f, 0.85f, {523.25f, 1046.5f}, {0.5f, 0.15f}, 0.4f);
    return s;
}

}  // namespace

std::string_view cueName(Cue cue) {
    // The order must follow the enum, since the cue's value is the index. Too many names fail to
    // compile, but a missing one would leave an empty name at the end.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(Cue::Count)> names = {
        "engine", "horn", "click", "toggle", "purchase", "moneyPaid", "reward", "gearShift", "trailerCouple",
        "warningBeep", "wiper", "rain", "thunder", "trainHorn", "hammering", "metalClank", "destination"};
    const auto i = static_cast<std::size_t>(cue);
    return i < names.size() ? names[i] : std::string_view("?");
}

// These are the cues whose recipes end in makeLoop; a new looping cue needs both.
bool cueLoops(Cue cue) { return cue == Cue::Engine || cue == Cue::Horn || cue == Cue::Rain; }

CueSamples CueSynth::samples(Cue cue) const {
    Samples s;
    float peak = 0.8f;
    switch (cue) {
        case Cue::Engine: s = engine(); peak = 0.7f; break;
        case Cue::Horn: s = horn(); break;
        case Cue::Click: s = click(2200.0f, 5u); peak = 0.6f; break;
        case Cue::Toggle: s = toggle(); peak = 0.6f; break;
        case Cue::Purchase: s = purchase(); break;
        case Cue::MoneyPaid: s = moneyPaid(); peak = 0.7f; break;
        case Cue::Reward: s = reward(); break;
        case Cue::GearShift: s = gearShift(); peak = 0.7f; break;
        case Cue::TrailerCouple: s = trailerCouple(); peak = 0.9f; break;
        case Cue::WarningBeep: s = warningBeep(); peak = 0.6f; break;
        case Cue::Wiper: s = wiper(); peak = 0.4f; break;
        case Cue::Rain: s = rain(); peak = 0.5f; break;
        case Cue::Thunder: s = thunder(); peak = 0.9f; break;
        case Cue::TrainHorn: s = trainHorn(); peak = 0.8f; break;
        case Cue::Hammering: s = hammering(); peak = 0.8f; break;
        case Cue::MetalClank: s = metalClank(); peak = 0.8f; break;
        case Cue::Destination: {
            spoke_ = false;
            if (options_.allowSpeech && Speech::available()) {
                std::string error;
                // Speech is returned as delivered, without the peak scaling below. If it fails,
                // the error text is dropped and the chime takes over.
                if (auto spoken = Speech::speak(options_.destinationText, std::string(cueName(cue)), error)) {
                    spoke_ = true;
                    return spoken->samples();
                }
            }
            s = chime();
            break;
        }
        // Not a sound: it leaves the buffer empty, which normalise accepts.
        case Cue::Count: break;
    }
    normalise(s, peak);
    return s;
}

std::shared_ptr<AudioClip> CueSynth::make(Cue cue) const {
    return std::make_shared<AudioClip>(std::string(cueName(cue)), samples(cue));
}

void CueSynth::registerAll(CueRegistry& registry) const {
    for (int c = 0; c < static_cast<int>(Cue::Count); ++c) {
        const auto cue = static_cast<Cue>(c);
        // The function captures copies of the options and the cue, so it does not depend on this
        // CueSynth staying alive.
        registry.add(std::string(cueName(cue)), cueLoops(cue),
                     [options = options_, cue] { return CueSynth(options).samples(cue); });
    }
}

}  // namespace bh
