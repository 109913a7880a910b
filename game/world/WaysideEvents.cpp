/*
 * Reacts to the player entering a trigger by drawing a number and, on one value of three,
 * activating the train object.
 */
#include "game/world/WaysideEvents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace bh {

void WaysideEvents::describe(ComponentType<WaysideEvents>& t) {
    t.field("isTrain", &WaysideEvents::isTrain).field("Train", &WaysideEvents::Train);
}

void WaysideEvents::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    const int draw = runtime().random().range(0, 3);  // 0, 1 or 2
    // The draw is made before isTrain is looked at, so an entry uses up a random number even where
    // no train is enabled.
    if (draw == 1 && isTrain) setActive(Train, true);
}

}  // namespace bh
