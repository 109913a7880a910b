#include "game/GameComponents.h"

#include "game/profile/ProfileComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace bh {

void registerGameComponents(ComponentRegistry& registry) {
    registerUiComponents(registry);
    registerRenderComponents(registry);
    registerAudioComponents(registry);
    registerProfileComponents(registry);
}

}  // namespace bh
