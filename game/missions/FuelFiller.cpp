/*
 * Keeps a list of the player's colliders in the area: the first one opens the station, and the
 * panel closes once the list is empty. isFuelFilling limits this to one GasStation call per visit.
 */
#include "game/missions/FuelFiller.h"

#include <algorithm>

#include "game/missions/FuelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void FuelFiller::describe(ComponentType<FuelFiller>& t) {
    t.field("fuel", &FuelFiller::fuel).required().field("fuelPanel", &FuelFiller::fuelPanel).required();
}

void FuelFiller::forgetGone() {
    std::erase_if(inside_, [](const Inside& i) { return i.life.expired(); });
}

void FuelFiller::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != kPlayerTag || !contact.other) return;
    forgetGone();
    // One entry per collider, even when an object carries two of them.
    inside_.push_back({contact.other, contact.other->lifetime()});
    if (isFuelFilling) return;
    isFuelFilling = true;
    fuel->GasStation();
}

void FuelFiller::onTriggerExit(const Contact& contact) {
    const auto it = std::find_if(inside_.begin(), inside_.end(),
                                 [&](const Inside& i) { return contact.other && i.collider == contact.other; });
    // Removes one entry per exit, so with two colliders inside the first exit leaves the panel
    // open.
    if (it != inside_.end()) inside_.erase(it);
    // Runs even when the exit matched no entry, so another object leaving can end a destroyed
    // truck's visit.
    forgetGone();
    if (!isFuelFilling || !inside_.empty()) return;
    isFuelFilling = false;
    fuelPanel->setActive(false);
}

}  // namespace bh
