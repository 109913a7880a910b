#include "game/world/WorldComponents.h"

#include "game/world/FlagWave.h"
#include "game/world/TruckModels.h"
#include "game/world/VehicleLook.h"
#include "game/world/WiperComponent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/MeshLibrary.h"

namespace bh {

void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<WiperComponent>("WiperComponent");
    registry.add<VehicleLook>("VehicleLook");
    registry.extension<MeshLibrary>().defineSequence(kFlagWaveSequence, [] { return makeFlagWave(); });
    defineTruckModels(registry.extension<MeshLibrary>());
}

}  // namespace bh
