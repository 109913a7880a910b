/*
 * Plays four gameplay cues through one path: each public method hands its clip name to playOnce,
 * which looks the clip up in the audio system and plays it on the AudioSource that onStart
 * fetched. Until onStart has run, sfx is null and the cues do nothing.
 */
#include "game/settings/SFXManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace bh {

void SFXManager::describe(ComponentType<SFXManager>& t) {
    t.field("moneySfx", &SFXManager::moneySfx)
        .field("trailerAth", &SFXManager::trailerAth)
        .field("RewardSfx", &SFXManager::RewardSfx)
        .field("GearBoxSfx", &SFXManager::GearBoxSfx)
        .op("MoneyPaidSfx", &SFXManager::MoneyPaidSfx)
        .op("TrailerAttach", &SFXManager::TrailerAttach)
        .op("Rewardsfx", &SFXManager::Rewardsfx)
        .op("GearBox", &SFXManager::GearBox);
}

void SFXManager::onStart() { sfx = gameObject().getComponent<AudioSource>(); }

void SFXManager::MoneyPaidSfx() { playOnce(moneySfx, 1.0f); }
void SFXManager::TrailerAttach() { playOnce(trailerAth, 1.0f); }
void SFXManager::Rewardsfx() { playOnce(RewardSfx, 1.0f); }
void SFXManager::GearBox() { playOnce(GearBoxSfx, kGearBoxVolume); }

// The name is looked up at each cue, so a changed clip field takes effect the next time it plays.
// The scale is passed along with the clip, which is how the gear shift gets half volume.
void SFXManager::playOnce(const std::string& clip, float volumeScale) {
    AudioSystem* audio = runtime().services().find<AudioSystem>();
    if (!sfx || !audio) return;  // no source on the object, or a run without sound
    sfx->playOneShot(audio->clips().find(clip), volumeScale);
}

}  // namespace bh
