/*
 * Makes the game's world components known to the registry by name, then fills the mesh and texture
 * libraries that hang off the same registry. One call does all of it, and the work for each group
 * of models or textures is left to that group's own define function. Nothing is kept here: the
 * results live in the registry and its extensions.
 */
#include "game/world/WorldComponents.h"

#include "game/world/AIVehicle.h"
#include "game/world/Car.h"
#include "game/world/FlagWave.h"
#include "game/world/GroundTextures.h"
#include "game/world/HeadLampBeam.h"
#include "game/world/LevelCrossing.h"
#include "game/world/Lightning.h"
#include "game/world/Move.h"
#include "game/world/SignText.h"
#include "game/world/RainDrops.h"
#include "game/world/TrafficCarLights.h"
#include "game/world/TrafficComponent.h"
#include "game/world/TrafficData.h"
#include "game/world/TrafficLightLamps.h"
#include "game/world/TrainEngine.h"
#include "game/world/TruckModels.h"
#include "game/world/VehicleLook.h"
#include "game/world/WaysideEvents.h"
#include "game/world/carController.h"
#include "game/world/traficCarPrefs.h"
#include "game/world/WiperComponent.h"
#include "game/world/Lighthouse.h"
#include "game/world/CraneRotate.h"
#include "game/world/SkyRotate.h"
#include "game/world/WindRotate.h"
#include "game/world/windTurbine.h"
#include "game/world/RotateBar.h"
#include "game/world/DeskFan.h"
#include "game/world/DetailGroup.h"
#include "game/world/HoverObject.h"
#include "game/world/WaterScroller.h"
#include "game/world/WorkerHammer.h"
#include "game/world/MetalPipes.h"
#include "game/world/DrylandModels.h"
#include "game/world/PlantModels.h"
#include "game/world/PropModels.h"
#include "game/world/RoadsideModels.h"
#include "game/world/BuildingModels.h"
#include "game/world/SwingBeat.h"
#include "game/world/UIAnimation.h"
#include "game/world/textEffect.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/TextureLibrary.h"

namespace bh {

// A new component needs two things here: its header above, since add is instantiated with the
// class itself, and its own add line with a name.
void registerWorldComponents(ComponentRegistry& registry) {
    // The string is separate from the C++ class name. Renaming a class leaves the registered name
    // as it was, while editing the string changes the name that content has to use.
    registry.add<WiperComponent>("WiperComponent");
    registry.add<Lighthouse>("Lighthouse");
    registry.add<CraneRotate>("CraneRotate");
    registry.add<SkyRotate>("SkyRotate");
    registry.add<DetailGroup>("DetailGroup");
    registry.add<WindRotate>("WindRotate");
    // Names keep the exact spelling of their class, including a small first letter here and in
    // textEffect, traficCarPrefs and carController. Tidying the capitals or the spelling would
    // register a different name.
    registry.add<windTurbine>("windTurbine");
    registry.add<RotateBar>("RotateBar");
    registry.add<DeskFan>("DeskFan");
    registry.add<HoverObject>("HoverObject");
    registry.add<WaterScroller>("WaterScroller");
    registry.add<WorkerHammer>("WorkerHammer");
    registry.add<MetalPipes>("MetalPipes");
    registry.add<SwingBeat>("SwingBeat");
    registry.add<UIAnimation>("UIAnimation");
    registry.add<textEffect>("textEffect");
    registry.add<RainDrops>("RainDrops");
    registry.add<Lightning>("Lightning");
    registry.add<TrafficComponent>("TrafficComponent");
    registry.add<AIVehicle>("AIVehicle");
    registry.add<traficCarPrefs>("traficCarPrefs");
    registry.add<Car>("Car");
    registry.add<TrafficData>("TrafficData");
    registry.add<TrafficCarLights>("TrafficCarLights");
    registry.add<TrafficLightLamps>("TrafficLightLamps");
    registry.add<TrainEngine>("TrainEngine");
    registry.add<Move>("Move");
    registry.add<WaysideEvents>("WaysideEvents");
    registry.add<carController>("carController");
    registry.add<LevelCrossing>("LevelCrossing");
    registry.add<VehicleLook>("VehicleLook");
    registry.add<SignText>("SignText");
    registry.add<HeadLampBeam>("HeadLampBeam");
    // The flag's meshes are handed over as a function, not built on this line. The lambda captures
    // nothing, so it stays valid after this function has returned.
    registry.extension<MeshLibrary>().defineSequence(kFlagWaveSequence, [] { return makeFlagWave(); });
    // Each define call gets the same registry's MeshLibrary, so the model groups share one library
    // with the flag sequence.
    defineTruckModels(registry.extension<MeshLibrary>());
    definePropModels(registry.extension<MeshLibrary>());
    defineDrylandModels(registry.extension<MeshLibrary>());
    defineBuildingModels(registry.extension<MeshLibrary>());
    defineRoadsideModels(registry.extension<MeshLibrary>());
    definePlantModels(registry.extension<MeshLibrary>());
    // Ground textures go to the TextureLibrary, a separate extension from the meshes.
    defineGroundTextures(registry.extension<TextureLibrary>());
}

}  // namespace bh
