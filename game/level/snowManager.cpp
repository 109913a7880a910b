/*
 * Takes the spawned truck at start and switches its snow effect from then on, through one helper
 * that does nothing when the truck is null, destroyed or has no effect component.
 */
#include "game/level/snowManager.h"

#include "game/level/PlayerSpawner.h"
#include "game/level/TruckUtils.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Contact.h"
#include "platform/core/GameObject.h"

namespace bh {

void snowManager::describe(ComponentType<snowManager>& t) {
    t.field("playerSpawner", &snowManager::playerSpawner).required().field("isSnow", &snowManager::isSnow);
}

void snowManager::onStart() {
    ActiveTruck = playerSpawner->SpawnedTruck;
    // A clear flag is skipped here, so at start this volume cannot undo what another one has
    // switched on.
    if (isSnow) showSnow(true);
}

void snowManager::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") showSnow(isSnow);
}

void snowManager::showSnow(bool shown) const {
    if (!ActiveTruck || ActiveTruck->isDestroyed()) return;
    if (auto* utils = ActiveTruck->getComponent<TruckUtils>()) utils->ShowSnowEffect(shown);
}

}  // namespace bh
