#include "game/world/WorldComponents.h"

#include "game/world/FlagWave.h"
#include "game/world/WiperComponent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/MeshLibrary.h"

namespace bh {

void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<WiperComponent>("WiperComponent");
    registry.extension<MeshLibrary>().defineSequence(kFlagWaveSequence, [] { return makeFlagWave(); });
}

}  // namespace bh
