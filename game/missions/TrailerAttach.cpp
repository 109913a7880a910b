/*
 * Makes this object a child of the player's truck and releases it again, through two operations
 * registered by name. The truck is read from the spawner once, at start, so a truck spawned later
 * is not noticed and Attach then just logs and leaves the object where it is.
 */
#include "game/missions/TrailerAttach.h"

#include "game/missions/SpawnedTruckSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace bh {

void TrailerAttach::describe(ComponentType<TrailerAttach>& t) {
    t.field("playerSpawner", &TrailerAttach::playerSpawner)
        .field("PlayerTruck", &TrailerAttach::PlayerTruck)
        .op("Attach", &TrailerAttach::Attach)
        .op("DeAttach", &TrailerAttach::DeAttach);
}

void TrailerAttach::onStart() {
    if (playerSpawner) PlayerTruck = playerSpawner->GetSpawnedTruck();
}

void TrailerAttach::Attach() {
    if (!PlayerTruck) {
        runtime().log().write("TrailerAttach on " + gameObject().path() + ": no truck to ride with");
        return;
    }
    transform().setParent(&PlayerTruck->transform(), true);
}

void TrailerAttach::DeAttach() { transform().setParent(nullptr, true); }

}  // namespace bh
