#include "game/missions/JobSystem.h"

#include <algorithm>

#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

void JobSystem::describe(ComponentType<JobSystem>& t) {
    t.field("gameLevels", &JobSystem::gameLevels)
        .field("locked", &JobSystem::locked)
        .field("unlocked", &JobSystem::unlocked)
        .field("isWorld2", &JobSystem::isWorld2)
        .field("isWorld3", &JobSystem::isWorld3);
}

void JobSystem::onStart() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    if (isWorld2) {
        gameLevels = store.getInt(profile::gameLevels2);
    } else if (isWorld3) {
        gameLevels = store.getInt(profile::gameLevels3);
    } else if (const int stored = store.getInt(profile::gameLevels); stored > 0) {
        // World 1 always follows its own stored count, whatever world 2 has done; the menu
        // scene's count stands in only while nothing sensible is stored.
        gameLevels = stored;
    }
    if (gameLevels <= 0) return;
    // Never past the end of either list, whatever the profile says.
    const auto n = static_cast<std::size_t>(gameLevels);
    for (std::size_t i = 0; i < std::min(n, locked.size()); ++i)
        if (locked[i]) locked[i]->setActive(false);
    for (std::size_t i = 0; i < std::min(n, unlocked.size()); ++i)
        if (unlocked[i]) unlocked[i]->setActive(true);
}

}  // namespace bh
