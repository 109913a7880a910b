/*
 * Binds each menu component class to the name it is registered under, in one call made with the
 * registry to fill. The strings are separate from the class names, so renaming a class leaves its
 * registered name unchanged until the string here is edited too, and a new menu component needs
 * its own line here.
 */
#include "game/menu/MenuComponents.h"

#include "game/menu/BeaconManager.h"
#include "game/menu/CustomizationManager.h"
#include "game/menu/CustomizeOptionMarks.h"
#include "game/menu/EarnMoneyPenal.h"
#include "game/menu/GarageManager.h"
#include "game/menu/JobList.h"
#include "game/menu/MenuCamera.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PaintSwatches.h"
#include "game/menu/RimSwatches.h"
#include "game/menu/TruckPrefs.h"
#include "game/menu/playerGarage.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerMenuComponents(ComponentRegistry& registry) {
    registry.add<MenuManager>("MenuManager");
    registry.add<BeaconManager>("BeaconManager");
    registry.add<EarnMoneyPenal>("EarnMoneyPenal");
    registry.add<GarageManager>("GarageManager");
    registry.add<playerGarage>("playerGarage");
    registry.add<MenuCamera>("MenuCamera");
    registry.add<CustomizationManager>("CustomizationManager");
    registry.add<CustomizeOptionMarks>("CustomizeOptionMarks");
    registry.add<TruckPrefs>("TruckPrefs");
    registry.add<PaintSwatches>("PaintSwatches");
    registry.add<RimSwatches>("RimSwatches");
    registry.add<JobList>("JobList");
}

}  // namespace bh
