#pragma once
// The game's runtime as tests of game components use it: every component type registered, the
// real content library, a memory profile, tweens and a manual clock, with the loads and frames a
// test steps.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tweens.h"
#include "tests/support/SceneSteps.h"

namespace bh::test {

struct GameRuntime {
    ComponentRegistry registry;
    ContentLibrary content{(registerGameComponents(registry), registry),
                           std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
    MemoryStore store;
    ManualClock clock;
    Runtime runtime{clock};
    Tweens tweens{runtime.time()};

    GameRuntime() {
        runtime.addSystem(tweens);
        runtime.services().provide(tweens);
        runtime.services().provide<KeyValueStore>(store);
    }
    ~GameRuntime() { runtime.removeSystem(tweens); }
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // Builds scene text to the end as build index `buildIndex` and makes it current; "" or the
    // loader's message. `file` is how messages name it.
    std::string loadScene(const std::string& file, const std::string& text, int buildIndex = -1) {
        auto job = content.startLoadFromText(file, text, runtime, buildIndex);
        return finishLoadInto(runtime, *job);
    }

    void frame(double dt = 0.02) { stepFrame(clock, runtime, dt); }
    double now() const { return runtime.time().realtimeSinceStartup(); }
    // Frames of `dt` for `seconds` of real time (game time too, unless paused).
    void runFor(double seconds, double dt = 0.02) {
        const double until = now() + seconds;
        while (now() < until - 1e-9) frame(dt);
    }
    // Frames of `dt` until `done` holds or `maxSeconds` of real time have passed; true if it held.
    template <class F>
    bool runUntil(F done, double maxSeconds, double dt = 0.02) {
        const double until = now() + maxSeconds;
        while (!done()) {
            if (now() >= until - 1e-9) return false;
            frame(dt);
        }
        return true;
    }

    Scene& scene() { return *runtime.scene(); }
    // The object at a path of the current scene, shown or hidden; a missing one fails the test
    // with its path.
    GameObject& object(const std::string& path) {
        GameObject* o = scene().findIncludingInactive(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T>
    T& get(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component at " + path);
        return *c;
    }
};

}  // namespace bh::test
