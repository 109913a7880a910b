#pragma once

namespace bh {

class ComponentRegistry;

// Traffic set-up and movers, weather, props and interface animation; the mesh sequences the
// game's content plays (the banner flag).
void registerWorldComponents(ComponentRegistry& registry);

}  // namespace bh
