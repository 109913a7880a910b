/*
 * Picks the fill rate matching an ad's kind; a value outside the enumeration gets 0, never
 * filling.
 */
#include "platform/services/AdSimulation.h"

namespace bh {

float AdSimulation::fillRate(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial: return interstitialFillRate;
        case AdKind::Rewarded: return rewardedFillRate;
        case AdKind::Banner: return bannerFillRate;
    }
    return 0.0f;
}

}  // namespace bh
