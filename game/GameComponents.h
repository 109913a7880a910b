#pragma once
// Every component type a scene file may name: the platform's (interface, rendering, sound,
// physics, vehicles) and the game's own.

namespace bh {
class ComponentRegistry;
void registerGameComponents(ComponentRegistry& registry);
}  // namespace bh
