#pragma once
// A scene with the ad manager and the local ad service, on a manual clock with a memory profile,
// the null sound backend and every game component registered; the ad simulation's knobs drive
// fills, latency and failures. Frames are 0.05 s.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/ads/MediantAdsManager.h"
#include "game/settings/CueSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {

inline const std::string kInterstitial(kInterstitialPlacement);
inline const std::string kRewarded(kRewardedPlacement);
inline const std::string kBanner(kBannerPlacement);

// Quick ads: half a second to start or load, one second before an ad can be closed.
inline AdSimulation quickAds() {
    AdSimulation s;
    s.loadLatencySeconds = 0.5f;
    s.closeCountdownSeconds = 1.0f;
    return s;
}

struct AdsHarness : GameRuntime {
    static constexpr double kFrame = 0.05;

    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};
    AdService ads;

    explicit AdsHarness(const AdSimulation& simulation = quickAds()) : ads(runtime, simulation) {
        runtime.addSystem(audio);
        runtime.services().provide(ads);
        CueOptions quiet;
        quiet.allowSpeech = false;
        audio.clips().add(CueSynth(quiet).make(Cue::MoneyPaid));
    }
    ~AdsHarness() {
        runtime.services().withdraw<AdService>();
        runtime.removeSystem(audio);
    }

    // Builds the scene; its ad manager asks for its ads at once.
    void load(const std::string& text, int buildIndex = 1) {
        ASSERT_EQ(loadScene("ads.json", text, buildIndex), "");
    }
    // Frames of kFrame for `seconds` of real time.
    void frames(double seconds) { runFor(seconds, kFrame); }

    // Plays the full-screen ad on screen to its end and closes it, as the player would.
    void watchToTheEnd() {
        for (int i = 0; i < 20 && !ads.isShowing(); ++i) frames(kFrame);
        ASSERT_TRUE(ads.isShowing()) << "no ad came on screen";
        frames(ads.simulation().closeCountdownSeconds + kFrame);
        ads.overlayCloseButton()->click();
        frames(2 * kFrame);
    }

    MediantAdsManager& manager() { return get<MediantAdsManager>("/AdsManager"); }
    AdsManager& facade() { return get<AdsManager>("/AdsManager"); }

    int logCount(const std::string& line) {
        const auto& lines = runtime.log().lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Lines that start with `prefix` and say something after it.
    int logCountStartingWith(const std::string& prefix) {
        const auto& lines = runtime.log().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.size() > prefix.size() && l.compare(0, prefix.size(), prefix) == 0;
        }));
    }
};

}  // namespace bh::test
