/*
 * Makes the wiper component available to scene files under the name "WiperComponent".
 */
#include "game/world/WorldComponents.h"

#include "game/world/WiperComponent.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<WiperComponent>("WiperComponent");
}

}  // namespace bh
