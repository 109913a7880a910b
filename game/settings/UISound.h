#pragma once
// The menu's interface cues (button, toggle, purchase), one-shots on the object's own sound
// source. They stay silent while the sound switch has muted the menu ("isSoundMute" not 0).

#include <string>

#include "game/settings/Cue.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class UISound : public Component {
public:
    static void describe(ComponentType<UISound>& t);

    AudioSource* sfx = nullptr;  // taken from this object when the component starts
    std::string btnClick{cueName(Cue::Click)};
    std::string toggleClick{cueName(Cue::Toggle)};
    std::string purchaseSfx{cueName(Cue::Purchase)};

    void onStart() override;

    void BtnSound();
    void ToggleSound();
    void PurchaseSound();

private:
    void playUnlessMuted(const std::string& clip);
};

}  // namespace bh
