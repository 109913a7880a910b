/*
 * Simulates an ad service: initialising, loading and showing are timed steps with configurable
 * failures rather than network calls. Requests check the state and put their answers in steps_
 * through after(), and beginFrame() runs the due ones, so listeners are called from the frame
 * loop. A placement must be loaded before show() can use it, and showing a full-screen ad uses the
 * load up. The overlay and banner live in the current scene, so beginFrame() also rebuilds them
 * after a scene change. Listeners are held as a raw pointer with a weak lifetime, checked just
 * before each call.
 */
#include "platform/services/AdService.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/services/AdBanner.h"
#include "platform/services/AdInitializationListener.h"
#include "platform/services/AdLoadListener.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AdShowListener.h"

namespace bh {

namespace {

template <class L>
L* live(L* listener, const std::weak_ptr<const void>& life) {
    // The pointer may dangle once life has expired, so it is handed out only after this check. A
    // null listener gives null too, which lets callers pass none.
    return listener && !life.expired() ? listener : nullptr;
}

}  // namespace

AdService::AdService(Runtime& runtime, AdSimulation simulation)
    : runtime_(runtime), simulation_(simulation), random_(simulation.seed) {
    // Every known placement gets its entry here. Later code tells an unknown name by its absence
    // from the map, so nothing may add entries for unchecked names.
    for (std::string_view id : {kInterstitialPlacement, kRewardedPlacement, kBannerPlacement})
        placements_[std::string(id)].kind = *adKindOf(id);
    runtime_.addSystem(*this);
}

AdService::~AdService() {
    // Leaves the runtime first, before the parts that beginFrame() works on are taken down.
    runtime_.removeSystem(*this);
    // The overlay and banner take their objects with them.
    showing_.reset();
    banner_.reset();
}

// Queues a step for a later frame, even with no delay: a step added in frame 10 with 0 seconds
// runs in frame 11 at the earliest. A negative delay counts as 0. The frame and the running order
// number are kept for runDueSteps().
void AdService::after(double seconds, std::function<void()> run) {
    const Time& t = runtime_.time();
    steps_.push_back(Step{t.realtimeSinceStartup() + std::max(0.0, seconds), t.frameCount(), nextOrder_++, std::move(run)});
}

void AdService::runDueSteps() {
    const Time& t = runtime_.time();
    // Due steps are moved out and steps_ is replaced before any of them runs, because a step may
    // call a listener that queues more. Running them straight from steps_ would change the vector
    // during the loop.
    std::vector<Step> due;
    std::vector<Step> waiting;
    for (Step& s : steps_)
        (s.frame < t.frameCount() && s.due <= t.realtimeSinceStartup() ? due : waiting).push_back(std::move(s));
    steps_.swap(waiting);
    // What was due first is told first; steps added while these run wait for a later frame.
    std::sort(due.begin(), due.end(), [](const Step& a, const Step& b) {
        // Steps due at the same moment run in the order they were queued, which std::sort would
        // not keep without the order number.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Step& s : due) s.run();
}

// --- initialisation -------------------------------------------------------------------------

void AdService::initialize(const std::string& gameId, bool testMode, AdInitializationListener* listener) {
    // The lifetime is taken now, while the caller's listener surely exists; by the time the answer
    // is due it may be gone.
    const std::weak_ptr<const void> life = listener ? listener->initializationListenerLife() : std::weak_ptr<const void>{};
    auto fail = [this, listener, life](std::string message) {
        after(0.0, [listener, life, message] {
            if (auto* l = live(listener, life)) l->onInitializationFailed(AdInitializationError::InvalidArgument, message);
        });
    };
    // One service runs for one game. A different identifier is refused while it starts or runs,
    // and the state stays as it was. After a failure this test is passed over, so initialize() can
    // be tried again with any identifier.
    if ((state_ == State::Ready || state_ == State::Starting) && gameId != gameId_) {
        fail("the ad service already runs for game " + gameId_ + ", not " + gameId);
        return;
    }
    // A repeated call for the same game is answered with success without starting again; its
    // testMode is not looked at.
    if (state_ == State::Ready) {
        after(0.0, [listener, life] {
            if (auto* l = live(listener, life)) l->onInitializationComplete();
        });
        return;
    }
    if (state_ == State::Starting) {
        // Joins the start already under way and is told its result together with the first caller.
        waiters_.push_back({listener, life});
        return;
    }
    if (gameId.empty()) {
        state_ = State::Failed;
        fail("no game identifier was given");
        return;
    }
    state_ = State::Starting;
    gameId_ = gameId;
    testMode_ = testMode;
    waiters_.push_back({listener, life});
    // The step captures a bare this, which holds because steps_ is part of the service and is run
    // from beginFrame().
    after(simulation_.loadLatencySeconds, [this] { finishInitialization(); });
}

void AdService::finishInitialization() {
    // Both lists are emptied before any listener is called. A listener may call initialize() or
    // load() again, and what that adds must neither disturb these loops nor be lost.
    std::vector<Waiter> waiters;
    waiters.swap(waiters_);
    std::vector<QueuedLoad> loads;
    loads.swap(queuedLoads_);
    if (simulation_.initFailure) {
        // Set before the listeners hear of it, so that one calling initialize() from its callback
        // starts a new attempt instead of joining the one that just ended.
        state_ = State::Failed;
        const std::string message = "the ad service could not start (ads.simulation.initFailure is on)";
        for (const Waiter& w : waiters)
            if (auto* l = live(w.listener, w.life)) l->onInitializationFailed(AdInitializationError::InternalError, message);
        for (QueuedLoad& q : loads)
            if (auto* l = live(q.listener, q.life))
                l->onAdLoadFailed(q.placement, AdLoadError::NotInitialized, "the ad service failed to initialise");
        return;
    }
    // Set first, so that a listener can call load() from onInitializationComplete() and have it
    // start at once.
    state_ = State::Ready;
    for (const Waiter& w : waiters)
        if (auto* l = live(w.listener, w.life)) l->onInitializationComplete();
    // Queued loads begin their latency only now. With a latency of 1 second, a load asked for
    // right after initialize() is answered about 2 seconds later.
    for (QueuedLoad& q : loads) startLoad(q.placement, q.listener, std::move(q.life));
}

// --- loading --------------------------------------------------------------------------------

void AdService::load(const std::string& placement, AdLoadListener* listener) {
    std::weak_ptr<const void> life = listener ? listener->loadListenerLife() : std::weak_ptr<const void>{};
    // An unknown name is reported as such whatever the state, and never reaches the map lookups in
    // startLoad() and finishLoad(), which would create an entry for it.
    if (!placements_.contains(placement)) {
        failLoad(placement, listener, std::move(life), AdLoadError::InvalidArgument,
                 "there is no placement called \"" + placement + "\"");
        return;
    }
    switch (state_) {
        case State::NotStarted:
            failLoad(placement, listener, std::move(life), AdLoadError::NotInitialized,
                     "the ad service has not been initialised");
            return;
        case State::Failed:
            failLoad(placement, listener, std::move(life), AdLoadError::NotInitialized,
                     "the ad service failed to initialise");
            return;
        case State::Starting:
            // Kept until finishInitialization(), which either starts it or reports it as failed.
            queuedLoads_.push_back({placement, listener, std::move(life)});
            return;
        case State::Ready:
            startLoad(placement, listener, std::move(life));
            return;
    }
}

void AdService::startLoad(const std::string& placement, AdLoadListener* listener, std::weak_ptr<const void> life) {
    // A count and not a flag, since several loads of one placement may overlap; each finishLoad()
    // takes one off.
    ++placements_[placement].loading;
    after(simulation_.loadLatencySeconds,
          [this, placement, listener, life = std::move(life)] { finishLoad(placement, listener, life); });
}

void AdService::finishLoad(const std::string& placement, AdLoadListener* listener,
                           const std::weak_ptr<const void>& life) {
    Placement& p = placements_[placement];
    --p.loading;
    // An ad already waiting to be shown stays; only an empty placement asks the network.
    if (!p.ready) {
        const float rate = simulation_.fillRate(p.kind);
        // A rate of 1 or more fills without drawing a random number. Below that, a rate of 0.3 is
        // met by a draw of 0.25 but not by 0.7.
        p.ready = rate >= 1.0f || random_.value() < rate;
    }
    // Looked up after the placement is updated, so a load counts even when its listener has gone.
    // An ad left from an earlier load is reported as loaded too.
    AdLoadListener* l = live(listener, life);
    if (p.ready) {
        if (l) l->onAdLoaded(placement);
    } else if (l) {
        l->onAdLoadFailed(placement, AdLoadError::NoFill, "no ad to show for " + placement + " right now");
    }
}

void AdService::failLoad(const std::string& placement, AdLoadListener* listener, std::weak_ptr<const void> life,
                         AdLoadError error, std::string message) {
    // Goes through after() although the failure is already known, so the caller hears of it in a
    // later frame, once its own call has returned.
    after(0.0, [placement, listener, life = std::move(life), error, message = std::move(message)] {
        if (auto* l = live(listener, life)) l->onAdLoadFailed(placement, error, message);
    });
}

bool AdService::isReady(const std::string& placement) const {
    const auto it = placements_.find(placement);
    // Uses the iterator because operator[] would add an unknown name. A placement counts as ready
    // only while the service itself is.
    return state_ == State::Ready && it != placements_.end() && it->second.ready;
}

// --- full-screen ads ------------------------------------------------------------------------

void AdService::show(const std::string& placement, AdShowListener* listener) {
    std::weak_ptr<const void> life = listener ? listener->showListenerLife() : std::weak_ptr<const void>{};
    // The checks below run from the request itself to the service, the screen, the ad and the
    // scene, and the first that fails decides the error. None of them uses up a loaded ad.
    const auto it = placements_.find(placement);
    if (it == placements_.end()) {
        failShow(placement, listener, std::move(life), AdShowError::InvalidArgument,
                 "there is no placement called \"" + placement + "\"");
        return;
    }
    Placement& p = it->second;
    if (p.kind == AdKind::Banner) {
        failShow(placement, listener, std::move(life), AdShowError::InvalidArgument,
                 placement + " is a banner placement; banners are shown with showBanner");
        return;
    }
    if (state_ != State::Ready) {
        failShow(placement, listener, std::move(life), AdShowError::NotInitialized,
                 state_ == State::Failed ? "the ad service failed to initialise" : "the ad service is not initialised");
        return;
    }
    if (showing_) {
        failShow(placement, listener, std::move(life), AdShowError::AlreadyShowing,
                 showing_->placement + " is on screen");
        return;
    }
    // The loading count only picks the wording here; both cases are reported as NotReady.
    if (!p.ready) {
        failShow(placement, listener, std::move(life), AdShowError::NotReady,
                 placement + (p.loading > 0 ? " is still loading" : " has not been loaded"));
        return;
    }
    if (!runtime_.scene()) {
        failShow(placement, listener, std::move(life), AdShowError::InternalError, "there is no scene to show it in");
        return;
    }
    // The ad is spent from here on, also when the simulated playback fails just below; the
    // placement has to be loaded again before the next show().
    p.ready = false;
    if (simulation_.showFailure) {
        failShow(placement, listener, std::move(life), AdShowError::VideoPlayerError,
                 "the ad could not be played (ads.simulation.showFailure is on)");
        return;
    }

    showing_.emplace();
    showing_->placement = placement;
    showing_->kind = p.kind;
    showing_->listener = listener;
    showing_->life = life;
    // Elapsed time is measured from this moment in real time, and the overlay's countdown and the
    // close check both use it.
    showing_->startedAt = runtime_.time().realtimeSinceStartup();
    showing_->countdown = simulation_.closeCountdownSeconds;
    // The overlay is there before show() returns, while onShowStart() follows in a later frame.
    buildOverlay();
    after(0.0, [placement, listener, life] {
        if (auto* l = live(listener, life)) l->onShowStart(placement);
    });
}

void AdService::failShow(const std::string& placement, AdShowListener* listener, std::weak_ptr<const void> life,
                         AdShowError error, std::string message) {
    after(0.0, [placement, listener, life = std::move(life), error, message = std::move(message)] {
        if (auto* l = live(listener, life)) l->onShowFailed(placement, error, message);
    });
}

std::string AdService::title(const std::string& placement) const {
    // The prefix depends on the testMode of the initialize() call that started the service.
    return (testMode_ ? "TEST AD - " : "AD - ") + placement;
}

void AdService::buildOverlay() {
    Scene* scene = runtime_.scene();
    if (!showing_ || !scene) return;
    // The button callbacks sit in scene objects, so they check this token before they touch the
    // service through this.
    const std::weak_ptr<const void> alive = alive_;
    showing_->overlay = std::make_unique<AdOverlay>(
        *scene, title(showing_->placement),
        [this, alive] {
            if (!alive.expired()) closePressed();
        },
        [this, alive] {
            if (!alive.expired()) picturePressed();
        });
    // Counts from the start of the ad and not of this overlay: a 5 second countdown rebuilt after
    // 2 seconds goes on at 3.
    const double elapsed = runtime_.time().realtimeSinceStartup() - showing_->startedAt;
    showing_->overlay->showCountdown(showing_->countdown - elapsed, showing_->countdown);
}

void AdService::closePressed() {
    if (!showing_) return;
    const double elapsed = runtime_.time().realtimeSinceStartup() - showing_->startedAt;
    // Repeats the button's own rule against the clock, so an early press does nothing.
    if (elapsed < showing_->countdown) return;
    // Only a rewarded ad can end in another way than Completed, as the simulation is set.
    const AdShowCompletion state =
        showing_->kind == AdKind::Rewarded ? simulation_.rewardedCompletion : AdShowCompletion::Completed;
    // The placement, listener and lifetime are copied into the step because showing_ is cleared
    // before it runs.
    after(0.0, [placement = showing_->placement, listener = showing_->listener, life = showing_->life, state] {
        if (auto* l = live(listener, life)) l->onShowComplete(placement, state);
    });
    showing_.reset();  // the overlay goes with it
}

void AdService::picturePressed() {
    if (!showing_) return;
    // A press is reported but does not close the ad, and each further press is reported again.
    after(0.0, [placement = showing_->placement, listener = showing_->listener, life = showing_->life] {
        if (auto* l = live(listener, life)) l->onShowClick(placement);
    });
}

// --- banner ---------------------------------------------------------------------------------

void AdService::setBannerPosition(BannerPosition position) {
    // Kept even with no banner up, since updateBanner() uses it for the next one it builds.
    bannerPosition_ = position;
    if (banner_) banner_->place(position);
}

void AdService::showBanner(const std::string& placement) {
    const auto it = placements_.find(placement);
    // A wrong name leaves the current banner and its request as they are.
    if (it == placements_.end() || it->second.kind != AdKind::Banner) {
        runtime_.log().write("Ad service: " + placement + " is not a banner placement, so no banner is shown");
        return;
    }
    // Another placement needs a strip with its own title. For the same one the strip stays, and
    // updateBanner() finds it visible and returns.
    if (bannerPlacement_ != placement) banner_.reset();
    bannerPlacement_ = placement;
    updateBanner();
}

void AdService::showBanner(const std::string& placement, BannerPosition position) {
    // The position comes first, so that a new banner is built in the right place.
    setBannerPosition(position);
    showBanner(placement);
}

void AdService::hideBanner() {
    // This request is what makes updateBanner() build a banner each time one is lacking; if it
    // stayed, the next frame would bring the banner back.
    bannerPlacement_.clear();
    banner_.reset();
}

// banner_ can outlive its objects when their scene is unloaded, so having one is not enough.
bool AdService::isBannerVisible() const { return banner_ && banner_->alive(); }

void AdService::updateBanner() {
    // Brings the screen in line with the requested placement. It runs on showBanner() and in every
    // frame, which is how a banner appears once its load ends and returns after a scene change.
    if (bannerPlacement_.empty()) return;
    if (state_ == State::Failed || state_ == State::NotStarted) {
        runtime_.log().write("Ad service: the banner " + bannerPlacement_ + " is not shown: " +
                             (state_ == State::Failed ? "the ad service failed to initialise"
                                                      : "the ad service has not been initialised"));
        // Drops the request, so the message is logged once and not in every frame.
        hideBanner();
        return;
    }
    // showBanner() has already checked the name, so this finds an existing entry.
    const Placement& p = placements_[bannerPlacement_];
    if (state_ == State::Starting || (!p.ready && p.loading > 0)) return;  // shown once loaded
    if (!p.ready) {
        runtime_.log().write("Ad service: the banner " + bannerPlacement_ + " is not shown: it has not been loaded");
        hideBanner();
        return;
    }
    // Without a scene the request stays and is tried again next frame. A banner's ready flag is
    // not used up by showing it, so it can be rebuilt without a new load.
    if (isBannerVisible() || !runtime_.scene()) return;
    banner_ = std::make_unique<AdBanner>(*runtime_.scene(), title(bannerPlacement_), bannerPosition_);
}

// --- the frame ------------------------------------------------------------------------------

void AdService::beginFrame() {
    // Steps go first: a load that ends in this frame can show its banner below, and an ad started
    // by a listener gets its countdown at once.
    runDueSteps();
    if (showing_) {
        // A scene change took the overlay: the ad is still playing, so it goes on in the new one.
        if (!showing_->overlay || !showing_->overlay->alive()) buildOverlay();
        const double elapsed = runtime_.time().realtimeSinceStartup() - showing_->startedAt;
        // There may be no overlay when the runtime has no scene; the ad's time runs on meanwhile.
        if (showing_->overlay) showing_->overlay->showCountdown(showing_->countdown - elapsed, showing_->countdown);
    }
    updateBanner();
}

// These lookups give null when nothing is on screen, and also when the objects went with their
// scene.
GameObject* AdService::overlayObject() const { return showing_ && showing_->overlay ? showing_->overlay->root() : nullptr; }
Button* AdService::overlayCloseButton() const {
    return showing_ && showing_->overlay ? showing_->overlay->closeButton() : nullptr;
}
Button* AdService::overlayPicture() const {
    return showing_ && showing_->overlay ? showing_->overlay->pictureButton() : nullptr;
}
GameObject* AdService::bannerObject() const { return banner_ ? banner_->root() : nullptr; }

}  // namespace bh
