#pragma once
// Registers the camera components for scene files.

namespace bh {
class ComponentRegistry;
void registerCameraComponents(ComponentRegistry& registry);
}  // namespace bh
