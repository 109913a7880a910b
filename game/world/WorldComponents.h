#pragma once

namespace bh {

class ComponentRegistry;

// Traffic set-up and movers, weather, props and interface animation.
void registerWorldComponents(ComponentRegistry& registry);

}  // namespace bh
