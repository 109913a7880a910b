/*
 * Ties each mission component class to the text name it is registered under, in one function that
 * receives the registry by reference. It keeps no state of its own; all the results live in the
 * registry.
 */
#include "game/missions/MissionComponents.h"

#include "game/missions/BoomBarrier.h"
#include "game/missions/EntryGate.h"
#include "game/missions/FuelFiller.h"
#include "game/missions/FuelManager.h"
#include "game/missions/TollGate.h"
#include "game/missions/JobSystem.h"
#include "game/missions/OversizedLoad.h"
#include "game/missions/Parking.h"
#include "game/missions/PickupMission.h"
#include "game/missions/PickupTrigger.h"
#include "game/missions/SpecialMissions.h"
#include "game/missions/Trailer.h"
#include "game/missions/TrailerAttach.h"
#include "game/missions/gpsManager.h"
#include "game/missions/trailerJoint.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

// The string, not the C++ type, is what a scene file can name, so renaming a class must leave its
// string alone or existing scenes stop matching. Spelling and case follow the classes exactly, as
// in gpsManager and trailerJoint. A new component needs its header included above as well as a
// line here.
void registerMissionComponents(ComponentRegistry& registry) {
    registry.add<TollGate>("TollGate");
    registry.add<EntryGate>("EntryGate");
    registry.add<BoomBarrier>("BoomBarrier");
    registry.add<FuelManager>("FuelManager");
    registry.add<FuelFiller>("FuelFiller");
    registry.add<Trailer>("Trailer");
    registry.add<TrailerAttach>("TrailerAttach");
    registry.add<trailerJoint>("trailerJoint");
    registry.add<PickupMission>("PickupMission");
    registry.add<PickupTrigger>("PickupTrigger");
    registry.add<gpsManager>("gpsManager");
    registry.add<Parking>("Parking");
    registry.add<SpecialMissions>("SpecialMissions");
    registry.add<OversizedLoad>("OversizedLoad");
    registry.add<JobSystem>("JobSystem");
}

}  // namespace bh
