#include "game/GameComponents.h"

#include "game/profile/ProfileComponents.h"

namespace bh {

void registerGameComponents(ComponentRegistry& registry) { registerProfileComponents(registry); }

}  // namespace bh
