#pragma once
// The game's runtime as tests of game components use it: every component type registered, the
// real content library, a memory profile, tweens and a manual clock.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tweens.h"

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
