#pragma once
// The game's runtime as tests of game components use it: every component type registered, the
// real content library, a memory profile, tweens and a manual clock.

#include <filesystem>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Runtime.h"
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
};

}  // namespace bh::test
