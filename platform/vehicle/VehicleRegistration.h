#pragma once
// Makes the vehicle components known to scene and template files.

namespace bh {

class ComponentRegistry;

void registerVehicleComponents(ComponentRegistry& registry);

}  // namespace bh
