#pragma once
// Who put the player's truck into the level: the level's spawner implements it, so the job
// components that work on that truck (fuel, the trailer riding with it) name the spawner in a
// scene file like any other component and read the truck once it is there.

#include "platform/core/Component.h"

namespace bh {

class SpawnedTruckSource : public Component {
public:
    // The truck the player drives, or null before the spawner has acted.
    virtual GameObject* GetSpawnedTruck() const = 0;
    // The truck model the spawner actually used (an unknown stored index falls back to 0).
    virtual int spawnedTruckId() const = 0;
};

}  // namespace bh
