#pragma once
// A sound in memory: mono float samples in -1..1 at a sample rate (44.1 kHz for everything the
// game makes itself).

#include <memory>
#include <string>
#include <vector>

namespace bh {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
    // A 16-bit PCM WAV file, mixed down to mono and brought to 44.1 kHz; null with `error`
    // naming the file when it cannot be read.
    static std::shared_ptr<AudioClip> loadWav(const std::string& path, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
    float peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace bh
