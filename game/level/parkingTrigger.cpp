/*
 * Turns trailer contact into one numbered flag on the level controller: each stay contact sets it
 * again, the exit contact clears it, and without a controller neither does anything.
 */
#include "game/level/parkingTrigger.h"

#include "game/level/GameManager.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void parkingTrigger::describe(ComponentType<parkingTrigger>& t) {
    t.field("tNum", &parkingTrigger::tNum).field("tManager", &parkingTrigger::tManager).required();
}

void parkingTrigger::onTriggerStay(const Contact& contact) {
    if (contact.otherTag == kTrailerTag && tManager) tManager->setSensor(tNum, true);
}

void parkingTrigger::onTriggerExit(const Contact& contact) {
    if (contact.otherTag == kTrailerTag && tManager) tManager->setSensor(tNum, false);
}

}  // namespace bh
