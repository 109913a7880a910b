#pragma once
// Registers the level-play components for scene files.

namespace bh {
class ComponentRegistry;
void registerLevelComponents(ComponentRegistry& registry);
}  // namespace bh
