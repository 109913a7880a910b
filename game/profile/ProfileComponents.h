#pragma once
// Registers the start-up, splash and loading-screen components for scene files.

namespace bh {
class ComponentRegistry;
void registerProfileComponents(ComponentRegistry& registry);
}  // namespace bh
