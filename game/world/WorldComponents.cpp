#include "game/world/WorldComponents.h"

#include "game/world/AIVehicle.h"
#include "game/world/Car.h"
#include "game/world/FlagWave.h"
#include "game/world/LevelCrossing.h"
#include "game/world/Move.h"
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
#include "platform/content/ComponentRegistry.h"
#include "platform/render/MeshLibrary.h"

namespace bh {

void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<WiperComponent>("WiperComponent");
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
    registry.extension<MeshLibrary>().defineSequence(kFlagWaveSequence, [] { return makeFlagWave(); });
    defineTruckModels(registry.extension<MeshLibrary>());
}

}  // namespace bh
