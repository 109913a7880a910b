#pragma once
// Registers the mission and road-feature components for scene files.

namespace bh {
class ComponentRegistry;
void registerMissionComponents(ComponentRegistry& registry);
}  // namespace bh
