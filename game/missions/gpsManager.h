#pragma once
// The destination area: the first time the trailer reaches it, the destination voice plays and
// `onReached` fires (the level binds the HUD's destination message to it).

#include <string>

#include "game/settings/Cue.h"
#include "platform/core/Event.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class gpsManager : public Component {
public:
    static void describe(ComponentType<gpsManager>& t);

    static constexpr const char* kTrailerTag = "Trailer";

    AudioSource* Sfx = nullptr;
    std::string destinationVoice{cueName(Cue::Destination)};  // clip name in the sound library
    bool isDesReached = false;
    Event<> onReached;

    void onTriggerEnter(const Contact& contact) override;
};

}  // namespace bh
