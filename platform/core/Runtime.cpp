/*
 * Drives the game one frame at a time: frame() measures the clock once, turns the gap into real
 * and scaled time, then calls the current scene, the routines and the systems in a fixed order.
 * Scenes that are created, adopted, loaded at once or loaded in the background all become current
 * through switchTo. Background loads queue in loads_ and advance between the late update and the
 * sweep, when no update hook of the old scene is running. accumulatorUs_ carries unspent physics
 * time from one frame to the next.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {
constexpr std::int64_t kFixedStepUs = 20000;  // 0.02 s
}

SceneLoad::SceneLoad(int buildIndex) : buildIndex_(buildIndex) {}
// Defined here, where Scene is a complete type: the header only forward-declares it, and
// unique_ptr<Scene> needs the full type to delete it.
SceneLoad::~SceneLoad() = default;

Runtime::Runtime(Clock& clock) : clock_(clock), routines_(time_), lastClock_(clock.now()) {}

Runtime::~Runtime() { endScene(); }

void Runtime::endScene() {
    loads_.clear();
    scene_.reset();
    // Tearing the scene down stopped the routines its components owned; this ends the ones without
    // an owner too.
    routines_.stopAll();
}

void Runtime::removeSystem(FrameSystem& system) { std::erase(systems_, &system); }

Scene& Runtime::createScene(std::string name, int buildIndex) {
    switchTo(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    return *scene_;
}

Scene& Runtime::adoptScene(std::unique_ptr<Scene> scene) {
    switchTo(std::move(scene));
    return *scene_;
}

std::string Runtime::loadSceneNow(int buildIndex) {
    if (!source_) return "no scene list is loaded";
    auto job = source_->startBuild(buildIndex, *this);
    while (!job->step()) {
    }
    // The switch comes only after this check, so a failed build leaves the current scene running.
    if (!job->error().empty()) {
        log_.write(job->error());
        return job->error();
    }
    switchTo(job->take());
    return {};
}

std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>(buildIndex);
    if (!source_) {
        load->error_ = "no scene list is loaded";
        log_.write(load->error_);
        return load;
    }
    load->job_ = source_->startBuild(buildIndex, *this);
    loads_.push_back(load);
    return load;
}

template <class Fn>
void Runtime::forEachSystem(Fn&& fn) {
    // Indexed with the size re-read, so a system added by fn does not break the loop and is
    // visited in the same pass.
    for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
    if (scene_)
        for (std::size_t i = 0; i < scene_->systems().size(); ++i) fn(*scene_->systems()[i]);
}

void Runtime::advanceTime() {
    const double now = clock_.now();
    // A clock that steps backwards counts as no time passed.
    const double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    time_.unscaledDeltaTime_ = static_cast<float>(real);
    time_.realtime_ += real;
    // Game time sums in double so that 50 frames of 0.02 s make one second, not 0.99999998.
    const double scaled = std::min(real, static_cast<double>(Time::kMaxDelta)) * time_.timeScale_;
    time_.deltaTime_ = static_cast<float>(scaled);
    time_.time_ += scaled;
    scaledDelta_ = scaled;
    ++time_.frameCount_;
}

void Runtime::runFixedSteps() {
    // Whole microseconds keep the remainder exact. From an empty accumulator, 0.05 s adds 50000,
    // runs two steps and carries 10000, an interpolation of 0.5.
    accumulatorUs_ += std::llround(scaledDelta_ * 1e6);
    int steps = 0;
    // Without a scene no step runs, and the modulo below still trims the backlog to under one
    // step.
    while (accumulatorUs_ >= kFixedStepUs && steps < maxStepsPerFrame_ && scene_) {
        accumulatorUs_ -= kFixedStepUs;
        ++steps;
        time_.inFixedStep_ = true;
        scene_->fixedUpdate();
        forEachSystem([](FrameSystem& s) { s.fixedStep(Time::kFixedDelta); });
        time_.inFixedStep_ = false;
        ++time_.fixedTicks_;
    }
    // A frame too slow to catch up drops the excess instead of spiralling.
    if (accumulatorUs_ >= kFixedStepUs) accumulatorUs_ %= kFixedStepUs;
    interpolation_ = static_cast<float>(accumulatorUs_) / static_cast<float>(kFixedStepUs);
}

void Runtime::frame() {
    advanceTime();
    forEachSystem([](FrameSystem& s) { s.beginFrame(); });
    if (scene_) scene_->startPending();
    runFixedSteps();
    if (scene_) scene_->update();
    routines_.resumeReady();
    forEachSystem([](FrameSystem& s) { s.animate(); });
    if (scene_) scene_->lateUpdate();
    // A scene that takes over here is swept and rendered this frame, but its components get
    // onStart only in the next one.
    advanceLoads();
    if (scene_) scene_->sweep();
    forEachSystem([this](FrameSystem& s) { s.endFrame(interpolation_); });
}

void Runtime::advanceLoads() {
    // Loads run one at a time, oldest first, like a single loading thread would.
    while (!loads_.empty()) {
        std::shared_ptr<SceneLoad> load = loads_.front();
        if (load->job_) {
            const bool finished = load->job_->step();
            if (!finished) {
                // The cap keeps 0.9 for a finished build: a fraction of 0.5 shows 0.45, while 1.0
                // shows 0.89 until step() reports completion.
                load->progress_ = std::min(0.9f * load->job_->fraction(), 0.89f);
                return;
            }
            if (!load->job_->error().empty()) {
                load->error_ = load->job_->error();
                log_.write(load->error_);
                loads_.erase(loads_.begin());
                continue;
            }
            load->built_ = load->job_->take();
            load->job_.reset();
            load->progress_ = 0.9f;
            for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneBuilt(*load->built_);
            // Hold here at 0.9 at least until the next frame so the game sees the held state.
            return;
        }
        // A load held back here also blocks those queued behind it.
        if (!load->allowActivation_) return;
        // The load leaves the queue and reads as done before the switch, because hooks run by
        // switchTo may query it or queue another load.
        loads_.erase(loads_.begin());
        load->progress_ = 1.0f;
        load->done_ = true;
        switchTo(std::move(load->built_));
        return;
    }
}

void Runtime::switchTo(std::unique_ptr<Scene> next) {
    // The old scene goes first (its hooks and routines end), then the new one wakes.
    scene_.reset();
    scene_ = std::move(next);
    // Releases a single hold, so a scene handed over with two outstanding would stay unwoken.
    if (scene_->lifecycleHeld()) scene_->releaseLifecycle();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneEntered(*scene_);
    for (auto& listener : switchListeners_) listener(*scene_);
}

}  // namespace bh
