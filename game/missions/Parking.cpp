#include "game/missions/Parking.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void Parking::describe(ComponentType<Parking>& t) { t.field("skipPanel", &Parking::skipPanel).required(); }

void Parking::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == kTrailerTag && skipPanel) skipPanel->setActive(true);
}

// Any collider leaving closes the offer; the trailer's next step inside does not reopen it.
void Parking::onTriggerExit(const Contact&) {
    skipPanel->setActive(false);
}

}  // namespace bh
