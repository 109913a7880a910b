/*
 * Registers the level's component classes with the component registry, each under a fixed name. It
 * only makes the registrations; no component is created here.
 */
#include "game/level/LevelComponents.h"

#include "game/level/CargoIcons.h"
#include "game/level/DoubleRewardOffer.h"
#include "game/level/GearLever.h"
#include "game/level/MirrorView.h"
#include "game/level/SpeedReadout.h"
#include "game/level/EnginePrompt.h"
#include "game/level/TruckButtons.h"
#include "game/level/LevelRoute.h"
#include "game/level/WorldGround.h"
#include "game/level/WorldRoads.h"
#include "game/level/PlayerSpawner.h"
#include "game/level/ReversingGuide.h"
#include "game/level/BayMarker.h"
#include "game/level/SavePoints.h"
#include "game/level/checkPointManager.h"
#include "game/level/FakeWheel.h"
#include "game/level/GameManager.h"
#include "game/level/TutorialManager.h"
#include "game/level/UIManager.h"
#include "game/level/parkingTrigger.h"
#include "game/level/Horn.h"
#include "game/level/Player.h"
#include "game/level/PlayerDriver.h"
#include "game/level/TruckSounds.h"
#include "game/level/TruckUtils.h"
#include "game/level/snowManager.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

// Each call pairs a class with a string that spells the class name exactly. The string is written
// out by hand and not derived from the type, so renaming a class leaves its registered name
// unchanged until the string is edited too. The class is a template argument, which is why its
// header is included above.
void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<LevelRoute>("LevelRoute");
    registry.add<snowManager>("snowManager");
    registry.add<WorldGround>("WorldGround");
    registry.add<WorldRoads>("WorldRoads");
    registry.add<PlayerSpawner>("PlayerSpawner");
    registry.add<SavePoints>("SavePoints");
    registry.add<checkPointManager>("checkPointManager");
    // The level controller, its parking sensors and the HUD controller.
    registry.add<GameManager>("GameManager");
    // The lower-case initial belongs to the name, as with snowManager and checkPointManager; class
    // and string have to be kept alike by hand.
    registry.add<parkingTrigger>("parkingTrigger");
    registry.add<UIManager>("UIManager");
    registry.add<TutorialManager>("TutorialManager");
    // The truck's own components, and the free-moving test body.
    registry.add<TruckUtils>("TruckUtils");
    registry.add<Horn>("Horn");
    registry.add<TruckSounds>("TruckSounds");
    registry.add<PlayerDriver>("PlayerDriver");
    registry.add<FakeWheel>("FakeWheel");
    registry.add<Player>("Player");
    // The driving HUD's own controls and glue.
    registry.add<GearLever>("GearLever");
    // GearLever, registered just before, drives the GameManager registered above, and looks it up
    // on the object of that name when its own field is empty.
    registry.add<TruckButtons>("TruckButtons");
    registry.add<EnginePrompt>("EnginePrompt");
    registry.add<SpeedReadout>("SpeedReadout");
    registry.add<MirrorView>("MirrorView");
    registry.add<CargoIcons>("CargoIcons");
    registry.add<DoubleRewardOffer>("DoubleRewardOffer");
    // What helps the player find the bay and back into it.
    registry.add<ReversingGuide>("ReversingGuide");
    registry.add<BayMarker>("BayMarker");
}

}  // namespace bh
