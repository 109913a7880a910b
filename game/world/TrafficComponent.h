#pragma once
// The traffic set-up of a level: the graphics preset picks the number of cars and the pool they
// are made from, and when the level starts the traffic is started around the player's truck on
// the roads the level describes.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class ObjectTemplate;
class SpawnedTruckSource;

class TrafficComponent : public Component {
public:
    static void describe(ComponentType<TrafficComponent>& t);

    GameObject* ActiveTruck = nullptr;           // taken from the spawner when it starts
    SpawnedTruckSource* playerSpawner = nullptr;
    GameObject* player = nullptr;                // the centre of the traffic: the truck
    int nrOfVehicles = 1;
    std::vector<std::vector<const ObjectTemplate*>> vehiclePool;  // low, high, ultra
    float minDistanceToAdd = 100.0f;   // m
    float distanceToRemove = 150.0f;   // m
    float yellowLightTime = -1.0f;     // s; −1: the traffic's own default
    float greenLightTime = -1.0f;      // s; −1: the traffic's own default
    std::vector<const ObjectTemplate*> pool;

    void onCreate() override;
    void onStart() override;
};

}  // namespace bh
