#pragma once
// No sound: voices run on the frame clock and every play is written down, for tests and
// headless runs.

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bh {

struct PlayRecord {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    VoiceId voice = kNoVoice;
};

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    VoiceId play(const PlayRequest& request) override;
    void update(float realSeconds) override { mixer_.advance(realSeconds); }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    int countPlays(const std::string& clip) const;
    void clearRecord() { plays_.clear(); }

private:
    std::vector<PlayRecord> plays_;
};

}  // namespace bh
