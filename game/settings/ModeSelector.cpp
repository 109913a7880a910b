/*
 * Opens the panel that belongs to a chosen card and then deactivates its own object.
 */
#include "game/settings/ModeSelector.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void ModeSelector::describe(ComponentType<ModeSelector>& t) {
    t.field("world1", &ModeSelector::world1).required()
        .field("world2", &ModeSelector::world2).required()
        .field("world3", &ModeSelector::world3).required()
        .field("freeRoam", &ModeSelector::freeRoam).required()
        .op("LoadMode", &ModeSelector::LoadMode);
}

void ModeSelector::LoadMode(int ind) {
    GameObject* panel = nullptr;
    // The numbers follow the cards, not the world names: 2 opens free roam and 3 opens world 3.
    // Any other number opens no panel, yet the chooser still closes.
    switch (ind) {
        case 0: panel = world1; break;
        case 1: panel = world2; break;
        case 2: panel = freeRoam; break;
        case 3: panel = world3; break;
        default: break;
    }
    if (panel) panel->setActive(true);
    gameObject().setActive(false);
}

}  // namespace bh
