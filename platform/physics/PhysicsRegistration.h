#pragma once
// Makes the physics components known to scene and template files.

namespace bh {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace bh
