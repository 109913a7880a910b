/*
 * Gathers the owned trailers named by the purchase slots once, at start, and switches off the
 * models not among them. It never switches one on, so a model that is already inactive in the
 * scene stays hidden.
 */
#include "game/menu/playerGarage.h"

#include <set>

#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

void playerGarage::describe(ComponentType<playerGarage>& t) {
    t.field("maxCapacity", &playerGarage::maxCapacity).field("trailers", &playerGarage::trailers).required();
}

void playerGarage::onStart() {
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    // A set, because several unwritten slots can all read 0 and name the same trailer.
    std::set<int> shown;
    for (int slot = 0; slot < maxCapacity; ++slot) {
        // An unwritten slot reads trailer 0; it counts only when that trailer is owned.
        const int t = store.getInt(profile::trailerSlot(slot));
        if (store.getInt(profile::trailer(t)) == profile::kOwned) shown.insert(t);
    }
    for (std::size_t i = 0; i < trailers.size(); ++i)
        if (trailers[i] && !shown.contains(static_cast<int>(i))) trailers[i]->setActive(false);
}

}  // namespace bh
