#pragma once
// Registers the settings and sound-cue components for scene files.

namespace bh {
class ComponentRegistry;
void registerSettingsComponents(ComponentRegistry& registry);
}  // namespace bh
