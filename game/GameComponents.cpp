/*
 * Fills the registries its caller passes in, keeping no state of its own: one function hands the
 * same component registry to each platform and game module in turn, then adds the level document,
 * and the other fills a cue registry from a synthesiser.
 */
#include "game/GameComponents.h"

#include "game/ads/AdsComponents.h"
#include "game/cameras/CameraComponents.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelDocument.h"
#include "game/menu/MenuComponents.h"
#include "game/missions/MissionComponents.h"
#include "game/profile/ProfileComponents.h"
#include "game/settings/CueSynth.h"
#include "game/settings/SettingsComponents.h"
#include "game/world/WorldComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/vehicle/VehicleRegistration.h"

namespace bh {

void registerGameComponents(ComponentRegistry& registry) {
    registerUiComponents(registry);
    registerRenderComponents(registry);
    registerAudioComponents(registry);
    registerPhysicsComponents(registry);
    registerVehicleComponents(registry);
    registerProfileComponents(registry);
    registerSettingsComponents(registry);
    registerMissionComponents(registry);
    registerLevelComponents(registry);
    registerCameraComponents(registry);
    registerAdsComponents(registry);
    registerWorldComponents(registry);
    registerMenuComponents(registry);
    // Scene files may also be written as level files.
    registerLevelDocument(registry);
}

// The CueSynth is a temporary that is destroyed when this statement ends, so nothing left in cues
// may refer back to it.
void registerGameCues(CueRegistry& cues) { CueSynth().registerAll(cues); }

}  // namespace bh
