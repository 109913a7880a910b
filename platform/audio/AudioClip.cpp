/*
 * Holds sound samples and reads them from WAV files. loadWav takes the whole file into memory,
 * walks its chunks to find the format and the data, averages the channels into mono floats and
 * resamples to kSampleRate when needed. Failures return null with error set.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace bh {

// A rate of zero or less falls back to kSampleRate, which keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate) {}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::abs(s));
    return p;
}

namespace {
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the sound file";
        return nullptr;
    }
    const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
        error = path + ": not a WAV file";
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    // Each pass needs a full 8-byte chunk header and moves on by at least 8, so the walk ends even
    // on empty chunks.
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::uint32_t size = le32(d.data() + at + 4);
        const unsigned char* body = d.data() + at + 8;
        // espeak-ng streams with an unknown length: the data chunk then says 0x7fffffff or so.
        const std::size_t avail = std::min<std::size_t>(size, d.size() - at - 8);
        // The 16-byte minimum covers the furthest read, the bit depth at bytes 14 and 15. A
        // shorter format chunk is passed over, and the check after the loop then rejects the file.
        if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && avail >= 16) {
            if (le16(body) != 1) {
                error = path + ": only uncompressed PCM WAV files are read";
                return nullptr;
            }
            channels = le16(body + 2);
            rate = static_cast<int>(le32(body + 4));
            bits = le16(body + 14);
        } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
            data = body;
            dataSize = avail;
        }
        // Chunks are padded to an even length: a body of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + avail + (avail & 1);
    }
    if (!data || channels < 1 || rate < 1 || bits != 16) {
        error = path + ": expected 16-bit PCM with a fmt and a data chunk";
        return nullptr;
    }
    // The division drops an incomplete last frame: 10 bytes of stereo hold two frames of 4 bytes.
    const std::size_t frames = dataSize / (2u * static_cast<std::size_t>(channels));
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            // The cast restores the sign: bytes 00 80 read as 0x8000, become -32768 and scale to
            // -1.0.
            const auto s = static_cast<std::int16_t>(le16(data + (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * 2));
            sum += static_cast<float>(s) / 32768.0f;
        }
        mono[f] = sum / static_cast<float>(channels);
    }
    if (rate != kSampleRate && frames > 1) {
        // Linear resampling is enough for speech and effects.
        const double ratio = static_cast<double>(rate) / kSampleRate;
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / ratio);
        std::vector<float> out(outFrames);
        for (std::size_t i = 0; i < outFrames; ++i) {
            // From 22050 Hz the ratio is 0.5, so output 3 reads source position 1.5, midway
            // between samples 1 and 2.
            const double src = static_cast<double>(i) * ratio;
            const auto k = static_cast<std::size_t>(src);
            const float frac = static_cast<float>(src - static_cast<double>(k));
            // The last outputs can point past the end; clamping both indices repeats the final
            // sample there.
            const float a = mono[std::min(k, frames - 1)], b = mono[std::min(k + 1, frames - 1)];
            out[i] = a + (b - a) * frac;
        }
        mono = std::move(out);
    }
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path becomes
    // the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return std::make_shared<AudioClip>(name, std::move(mono), kSampleRate);
}

}  // namespace bh
