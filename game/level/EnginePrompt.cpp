/*
 * Polls the spawned truck every update and switches the hint only when its visibility has to
 * change.
 */
#include "game/level/EnginePrompt.h"

#include "game/level/PlayerSpawner.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void EnginePrompt::describe(ComponentType<EnginePrompt>& t) {
    t.field("prompt", &EnginePrompt::prompt).required().field("playerSpawner", &EnginePrompt::playerSpawner);
}

void EnginePrompt::onUpdate() {
    if (!prompt) return;
    GameObject* truck = playerSpawner ? playerSpawner->GetSpawnedTruck() : nullptr;
    // A missing spawner, a missing or destroyed truck and a truck without a VehicleController all
    // end as null, which hides the hint.
    const VehicleController* v = truck && !truck->isDestroyed() ? truck->getComponent<VehicleController>() : nullptr;
    const bool show = v && !v->engineRunning();
    if (prompt->activeSelf() != show) prompt->setActive(show);
}

}  // namespace bh
