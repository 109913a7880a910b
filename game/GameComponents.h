#pragma once
// Every component type a scene file may name: the platform's (interface, rendering, sound,
// physics, vehicles) and the game's own; and the level files scenes may be written as.

namespace bh {
class ComponentRegistry;
void registerGameComponents(ComponentRegistry& registry);
}  // namespace bh
