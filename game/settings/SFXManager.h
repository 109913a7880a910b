#pragma once
// The cues of play in a driving level (money paid, trailer coupled, reward paid, gear shifted),
// each a one-shot on the object's own sound source so cues overlap instead of cutting each
// other off. No mute check: the level's pause silences every source.

#include <string>

#include "game/settings/Cue.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class SFXManager : public Component {
public:
    static void describe(ComponentType<SFXManager>& t);

    static constexpr float kGearBoxVolume = 0.5f;

    AudioSource* sfx = nullptr;  // taken from this object when the component starts
    // Clip names in the sound library; a scene may pick other clips.
    std::string moneySfx{cueName(Cue::MoneyPaid)};
    std::string trailerAth{cueName(Cue::TrailerCouple)};
    std::string RewardSfx{cueName(Cue::Reward)};
    std::string GearBoxSfx{cueName(Cue::GearShift)};

    void onStart() override;

    void MoneyPaidSfx();
    void TrailerAttach();
    void Rewardsfx();
    void GearBox();

private:
    void playOnce(const std::string& clip, float volumeScale);
};

}  // namespace bh
