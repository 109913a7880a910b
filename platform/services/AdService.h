#pragma once
// The ad service: a local stand-in with the life cycle of a real ad network's SDK.
//
//   initialize(gameId, testMode, listener)   completes after the load latency, or fails
//   load(placement, listener)                loads after the latency: an ad, or no fill
//   show(placement, listener)                a full-screen ad over the current scene
//   setBannerPosition / showBanner / hideBanner
//
// Every answer reaches its listener from the frame loop on a later frame, never from inside
// the call that asked, and is dropped when that listener has been destroyed since. Loads asked
// for while the service initialises wait for it. Timings run on real time, so ads load and
// play while the game is paused. The fill rates, the latency and the failures come from
// AdSimulation.
//
// A full-screen ad is interface objects (see AdOverlay) on top of everything in the current
// scene; its close button works after the countdown and reports the ad complete: a rewarded ad
// with the state the simulation gives, an interstitial as completed. A shown ad is used up:
// load the placement again for the next one. The overlay and the banner follow the game into
// the next scene when the scene changes under them.
//
// It registers itself as a system of the runtime for as long as it lives; the app also
// provides it as a service (runtime.services().provide(ads)).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Random.h"
#include "platform/services/AdSimulation.h"
#include "platform/services/AdTypes.h"

namespace bh {

class AdBanner;
class AdInitializationListener;
class AdLoadListener;
class AdOverlay;
class AdShowListener;
class Button;
class GameObject;
class Runtime;

class AdService final : public FrameSystem {
public:
    AdService(Runtime& runtime, AdSimulation simulation);
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Listeners may be null (nobody is told). Calling again once initialised reports complete
    // again for the same game identifier; after a failure it tries again.
    void initialize(const std::string& gameId, bool testMode, AdInitializationListener* listener);
    bool isInitialized() const { return state_ == State::Ready; }
    bool testMode() const { return testMode_; }

    void load(const std::string& placement, AdLoadListener* listener);
    // Loaded and not yet shown.
    bool isReady(const std::string& placement) const;

    void show(const std::string& placement, AdShowListener* listener);
    // A full-screen ad is on screen.
    bool isShowing() const { return showing_.has_value(); }

    // The banner shows once its placement is loaded (at once if it is); when no load of it is
    // under way and it is not loaded, it is not shown and the log says why.
    void setBannerPosition(BannerPosition position);
    void showBanner(const std::string& placement);
    void showBanner(const std::string& placement, BannerPosition position);
    void hideBanner();
    bool isBannerVisible() const;
    BannerPosition bannerPosition() const { return bannerPosition_; }

    // The knobs; changes apply to requests made from then on (the seed only at construction).
    AdSimulation& simulation() { return simulation_; }

    // The interface objects while they exist, for tests that press their buttons.
    GameObject* overlayObject() const;
    Button* overlayCloseButton() const;
    Button* overlayPicture() const;
    GameObject* bannerObject() const;

    // Delivers what is due, drives the countdown, keeps the overlay and banner in the scene.
    void beginFrame() override;

private:
    enum class State { NotStarted, Starting, Ready, Failed };
    struct Placement {
        AdKind kind = AdKind::Interstitial;
        bool ready = false;
        int loading = 0;  // loads under way
    };
    struct Step {
        double due = 0.0;           // real time
        std::int64_t frame = 0;     // frame in which it was asked for; it runs on a later one
        std::uint64_t order = 0;
        std::function<void()> run;
    };
    struct Waiter {
        AdInitializationListener* listener = nullptr;
        std::weak_ptr<const void> life;
    };
    struct QueuedLoad {
        std::string placement;
        AdLoadListener* listener = nullptr;
        std::weak_ptr<const void> life;
    };
    struct Showing {
        std::string placement;
        AdKind kind = AdKind::Interstitial;
        AdShowListener* listener = nullptr;
        std::weak_ptr<const void> life;
        double startedAt = 0.0;  // real time
        double countdown = 0.0;
        std::unique_ptr<AdOverlay> overlay;
    };

    void after(double seconds, std::function<void()> run);
    void runDueSteps();
    void finishInitialization();
    void startLoad(const std::string& placement, AdLoadListener* listener, std::weak_ptr<const void> life);
    void finishLoad(const std::string& placement, AdLoadListener* listener, const std::weak_ptr<const void>& life);
    void failLoad(const std::string& placement, AdLoadListener* listener, std::weak_ptr<const void> life,
                  AdLoadError error, std::string message);
    void failShow(const std::string& placement, AdShowListener* listener, std::weak_ptr<const void> life,
                  AdShowError error, std::string message);
    void buildOverlay();
    void closePressed();
    void picturePressed();
    void updateBanner();
    std::string title(const std::string& placement) const;

    Runtime& runtime_;
    AdSimulation simulation_;
    Random random_;
    State state_ = State::NotStarted;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<Waiter> waiters_;
    std::vector<QueuedLoad> queuedLoads_;
    std::map<std::string, Placement, std::less<>> placements_;
    std::vector<Step> steps_;
    std::uint64_t nextOrder_ = 0;
    std::optional<Showing> showing_;
    std::string bannerPlacement_;  // the banner asked for, "" when hidden
    BannerPosition bannerPosition_ = BannerPosition::TopCenter;
    std::unique_ptr<AdBanner> banner_;
    // Guards the overlay's buttons, which may outlive this service in their scene.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace bh
