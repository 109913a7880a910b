/*
 * Plays menu cues on the object's own AudioSource after checking the stored mute flag. The three
 * public methods differ only in the clip name they pass to playUnlessMuted, and onStart must have
 * fetched the source before anything can sound.
 */
#include "game/settings/UISound.h"

#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

void UISound::describe(ComponentType<UISound>& t) {
    t.field("btnClick", &UISound::btnClick)
        .field("toggleClick", &UISound::toggleClick)
        .field("purchaseSfx", &UISound::purchaseSfx)
        .op("BtnSound", &UISound::BtnSound)
        .op("ToggleSound", &UISound::ToggleSound)
        .op("PurchaseSound", &UISound::PurchaseSound);
}

void UISound::onStart() { sfx = gameObject().getComponent<AudioSource>(); }

void UISound::BtnSound() { playUnlessMuted(btnClick); }
void UISound::ToggleSound() { playUnlessMuted(toggleClick); }
void UISound::PurchaseSound() { playUnlessMuted(purchaseSfx); }

// The mute check comes first, so a muted cue skips the clip lookup. The key-value store is
// required here, while a missing source or audio system just drops the cue.
void UISound::playUnlessMuted(const std::string& clip) {
    // Read at every cue: the sound switch may have changed it a moment ago.
    if (runtime().service<KeyValueStore>().getInt(profile::isSoundMute) != 0) return;
    AudioSystem* audio = runtime().services().find<AudioSystem>();
    if (!sfx || !audio) return;
    sfx->playOneShot(audio->clips().find(clip), 1.0f);
}

}  // namespace bh
