#include "game/autopilot/AutopilotComponents.h"

#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerAutopilotComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace bh
