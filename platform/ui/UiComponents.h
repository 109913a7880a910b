#pragma once
// Registers the interface's component types under their class names, for scene files.

namespace bh {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace bh
