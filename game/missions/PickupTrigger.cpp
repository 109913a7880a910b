#include "game/missions/PickupTrigger.h"

#include "game/missions/PickupMission.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void PickupTrigger::describe(ComponentType<PickupTrigger>& t) {
    t.field("tNum", &PickupTrigger::tNum).field("tManager", &PickupTrigger::tManager).required();
}

// Stay comes every step the trailer is inside, starting with the step it enters.
void PickupTrigger::onTriggerStay(const Contact& contact) {
    if (contact.otherTag == kTrailerTag) report(true);
}

void PickupTrigger::onTriggerExit(const Contact& contact) {
    if (contact.otherTag == kTrailerTag) report(false);
}

void PickupTrigger::report(bool inside) {
    if (tManager) tManager->setSensor(tNum, inside);
}

}  // namespace bh
