/*
 * Ties the component name "Autopilot" to its class, so scenes can name it.
 */
#include "game/autopilot/AutopilotComponents.h"

#include "game/autopilot/Autopilot.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerAutopilotComponents(ComponentRegistry& registry) { registry.add<Autopilot>("Autopilot"); }

}  // namespace bh
