#pragma once

namespace bh {

class ComponentRegistry;

// The main menu, the garage, customization and the earn-money panel.
void registerMenuComponents(ComponentRegistry& registry);

}  // namespace bh
