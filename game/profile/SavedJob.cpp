/*
 * Turns the stored checkpoint flag and scene index into a level to load, or into nothing.
 */
#include "game/profile/SavedJob.h"

#include "game/profile/ProfileKeys.h"
#include "platform/store/KeyValueStore.h"

namespace bh::profile {

namespace {
constexpr int kFirstLevelIndex = 2;  // 0 is the splash, 1 the menu
}

std::optional<int> savedJobScene(const KeyValueStore& store, int sceneCount) {
    if (store.getInt(checkpoint) != kDone) return std::nullopt;
    const int scene = store.getInt(SaveScene);
    // With five scenes, 2 to 4 pass; with a count of 0 nothing does.
    if (scene < kFirstLevelIndex || scene >= sceneCount) return std::nullopt;
    return scene;
}

}  // namespace bh::profile
