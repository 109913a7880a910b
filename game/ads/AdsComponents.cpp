#include "game/ads/AdsComponents.h"

#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerAdsComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace bh
