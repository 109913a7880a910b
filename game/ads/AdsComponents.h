#pragma once

namespace bh {

class ComponentRegistry;

// The ad manager, its facade and the ad areas.
void registerAdsComponents(ComponentRegistry& registry);

}  // namespace bh
