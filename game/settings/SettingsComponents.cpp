#include "game/settings/SettingsComponents.h"

#include "game/settings/SFXManager.h"
#include "game/settings/UISound.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerSettingsComponents(ComponentRegistry& registry) {
    registry.add<SFXManager>("SFXManager");
    registry.add<UISound>("UISound");
}

}  // namespace bh
