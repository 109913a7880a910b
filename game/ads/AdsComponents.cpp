/*
 * Registers the three ad components under fixed string names; a name changed here no longer
 * matches scene files that use it.
 */
#include "game/ads/AdsComponents.h"

#include "game/ads/AdsManager.h"
#include "game/ads/MediantAdsManager.h"
#include "game/ads/adTrigger.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerAdsComponents(ComponentRegistry& registry) {
    registry.add<MediantAdsManager>("MediantAdsManager");
    registry.add<AdsManager>("AdsManager");
    registry.add<adTrigger>("adTrigger");
}

}  // namespace bh
