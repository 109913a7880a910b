#pragma once
// Every component type of the game, registered for scene files.

namespace bh {
class ComponentRegistry;
void registerGameComponents(ComponentRegistry& registry);
}  // namespace bh
