#pragma once
// Carries its object along with the player's truck while the trailer is coupled, by making it
// a child of the truck (Attach) and letting go again (DeAttach), keeping its world placement.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class SpawnedTruckSource;

class TrailerAttach : public Component {
public:
    static void describe(ComponentType<TrailerAttach>& t);

    SpawnedTruckSource* playerSpawner = nullptr;
    GameObject* PlayerTruck = nullptr;  // the spawner's truck, taken when the component starts

    void Attach();
    void DeAttach();

    void onStart() override;
};

}  // namespace bh
