#pragma once
// The knobs of the local ad service, so that every path a real ad network can take (no fill,
// slow loads, a failed start, a failed show, a rewarded ad not watched to the end) can be
// played and tested. They come from the settings file.

#include <cstdint>

#include "platform/services/AdTypes.h"

namespace bh {

struct AdSimulation {
    // Share of loads, 0..1, that get an ad to show; the rest report no fill.
    float interstitialFillRate = 1.0f;
    float bannerFillRate = 1.0f;
    float rewardedFillRate = 1.0f;
    // Real seconds an initialisation or a load takes.
    float loadLatencySeconds = 0.5f;
    // Every initialisation fails.
    bool initFailure = false;
    // Every show of a loaded full-screen ad fails (and uses the ad up).
    bool showFailure = false;
    // How a rewarded ad reports its end when the player closes it.
    AdShowCompletion rewardedCompletion = AdShowCompletion::Completed;
    // Real seconds a full-screen ad plays before its close button works.
    float closeCountdownSeconds = 5.0f;
    // Seeds the fill decisions: the same seed and requests give the same fills.
    std::uint64_t seed = 1;

    float fillRate(AdKind kind) const;
    friend bool operator==(const AdSimulation&, const AdSimulation&) = default;
};

}  // namespace bh
