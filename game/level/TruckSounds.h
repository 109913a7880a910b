#pragma once
// A warning beep when the truck hits something, heard only from the cabin view.

#include <string>

#include "game/settings/Cue.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class TruckSounds : public Component {
public:
    static void describe(ComponentType<TruckSounds>& t);

    AudioSource* sfx = nullptr;                            // empty: the source on this object
    std::string warningClip{cueName(Cue::WarningBeep)};   // a clip of the sound library
    GameObject* cameraDashBoard = nullptr;                 // the cabin view's camera object

    // Bound to the truck's hit event.
    void onHitWarning();

    void onCreate() override;
};

}  // namespace bh
