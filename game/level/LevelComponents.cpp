#include "game/level/LevelComponents.h"

#include "game/level/PlayerSpawner.h"
#include "game/level/SavePoints.h"
#include "game/level/checkPointManager.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<PlayerSpawner>("PlayerSpawner");
    registry.add<SavePoints>("SavePoints");
    registry.add<checkPointManager>("checkPointManager");
}

}  // namespace bh
