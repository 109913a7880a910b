#pragma once
// The engine loop: time, the current scene, scene loading, timed routines, the services and the
// systems, stepped one frame at a time.
//
// One frame: systems' beginFrame (input); components not yet started start; the physics steps
// (each 0.02 s of game time: components' onFixedUpdate, then the systems' fixedStep); onUpdate;
// routines resume; systems animate (tweens); onLateUpdate; scene loads advance or switch;
// destroyed objects are swept; systems' endFrame (render).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DebugLog.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoading.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace bh {

class Runtime {
public:
    explicit Runtime(Clock& clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Clock& clock() { return clock_; }
    DebugLog& log() { return log_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    Services& services() { return services_; }
    template <class T>
    T& service() const { return services_.get<T>(); }

    // Systems that run in every scene; the caller keeps them alive.
    void addSystem(FrameSystem& system) { systems_.push_back(&system); }
    void removeSystem(FrameSystem& system);

    // Physics steps a single frame may run; the rest of a long frame's time is dropped.
    int maxStepsPerFrame() const { return maxStepsPerFrame_; }
    void setMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }
    // Leftover share of a physics step after this frame's steps, for render interpolation.
    float interpolation() const { return interpolation_; }

    // Scenes.
    Scene* scene() const { return scene_.get(); }
    void setSceneSource(SceneSource* source) { source_ = source; }
    SceneSource* sceneSource() const { return source_; }
    // An empty scene, made current now (tests and tools build on it).
    Scene& createScene(std::string name, int buildIndex = -1);
    // Makes a scene built elsewhere (a tool, a test) current; a held lifecycle is released.
    Scene& adoptScene(std::unique_ptr<Scene> scene);
    // Builds scene `buildIndex` at once and makes it current; returns the error message or "".
    std::string loadSceneNow(int buildIndex);
    // Loads in the background; the scene switches at the end of a frame in which it is built and
    // allowed. A failed load leaves the current scene running and logs the message.
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    // Called after every switch with the new scene.
    void onSceneSwitched(std::function<void(Scene&)> listener) { switchListeners_.push_back(std::move(listener)); }
    // Ends the current scene (its hooks run, its routines stop) and drops any load under way, as
    // the destructor does; for a program whose scene uses services that end before the runtime.
    void endScene();

    // Steps one frame with the time that passed on the clock.
    void frame();

private:
    void advanceTime();
    void runFixedSteps();
    void advanceLoads();
    void switchTo(std::unique_ptr<Scene> next);
    template <class Fn>
    void forEachSystem(Fn&& fn);

    Clock& clock_;
    Time time_;
    DebugLog log_;
    Random random_;
    RoutineScheduler routines_;
    Services services_;
    std::vector<FrameSystem*> systems_;
    std::unique_ptr<Scene> scene_;
    SceneSource* source_ = nullptr;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::vector<std::function<void(Scene&)>> switchListeners_;
    double lastClock_ = 0.0;
    double scaledDelta_ = 0.0;
    std::int64_t accumulatorUs_ = 0;
    int maxStepsPerFrame_ = 8;
    float interpolation_ = 0.0f;
};

}  // namespace bh
