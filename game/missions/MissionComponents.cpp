#include "game/missions/MissionComponents.h"

#include "game/missions/BoomBarrier.h"
#include "game/missions/EntryGate.h"
#include "game/missions/TollGate.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerMissionComponents(ComponentRegistry& registry) {
    registry.add<TollGate>("TollGate");
    registry.add<EntryGate>("EntryGate");
    registry.add<BoomBarrier>("BoomBarrier");
}

}  // namespace bh
