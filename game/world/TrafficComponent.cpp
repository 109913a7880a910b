/*
 * Hands the traffic service its settings in two steps. onCreate overwrites the count and the pool
 * according to the stored graphics setting; onStart then looks up the truck, the road source and
 * the camera, and passes the values on in one Start record. The order matters, since onStart takes
 * whatever count and pool onCreate left. Without a truck or roads no traffic is started.
 */
#include "game/world/TrafficComponent.h"

#include <cmath>

#include "game/missions/SpawnedTruckSource.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/traffic/TrafficRoadSource.h"
#include "platform/traffic/TrafficService.h"

namespace bh {
namespace {

// Cars by preset: "gameGraphic" 1, 2, 3.
constexpr int kCarsByPreset[3] = {8, 12, 16};
// Half the angle of the cone ahead of the camera in which no new car appears (degrees).
constexpr float kViewHalfAngle = 55.0f;

// Looks through the components of the live objects for the highest rank; on a tie the first one
// found stays. Null when the scene has no road source.
TrafficRoadSource* findRoads(const Scene& scene) {
    TrafficRoadSource* best = nullptr;
    for (const auto& o : scene.objects()) {
        if (o->isDestroyed()) continue;
        for (const auto& c : o->components())
            if (auto* r = dynamic_cast<TrafficRoadSource*>(c.get()); r && (!best || r->trafficRoadsRank() > best->trafficRoadsRank()))
                best = r;
    }
    return best;
}

}  // namespace

void TrafficComponent::describe(ComponentType<TrafficComponent>& t) {
    t.field("playerSpawner", &TrafficComponent::playerSpawner)
        .field("nrOfVehicles", &TrafficComponent::nrOfVehicles)
        .field("vehiclePool", &TrafficComponent::vehiclePool)
        .field("minDistanceToAdd", &TrafficComponent::minDistanceToAdd)
        .field("distanceToRemove", &TrafficComponent::distanceToRemove)
        .field("yellowLightTime", &TrafficComponent::yellowLightTime)
        .field("greenLightTime", &TrafficComponent::greenLightTime)
        .field("pool", &TrafficComponent::pool);
}

void TrafficComponent::onCreate() {
    const int preset = runtime().service<KeyValueStore>().getInt(profile::gameGraphic);
    if (preset < 1 || preset > 3) return;  // any other value keeps the scene's count and pool
    nrOfVehicles = kCarsByPreset[preset - 1];
    // Preset 2 takes 12 cars and pool entry 1; if vehiclePool has just one entry, the count still
    // becomes 12 but the scene's own pool stays.
    if (static_cast<int>(vehiclePool.size()) >= preset) pool = vehiclePool[static_cast<std::size_t>(preset - 1)];
}

void TrafficComponent::onStart() {
    if (playerSpawner) ActiveTruck = playerSpawner->GetSpawnedTruck();
    player = ActiveTruck;
    const TrafficRoadSource* roads = findRoads(scene());
    if (!player || !roads) return;
    TrafficService& traffic = TrafficService::of(scene());
    // Cars come into play out of the main camera's view.
    const GameObject* camera = scene().findWithTag("MainCamera");
    if (camera && camera->getComponent<Camera>()) {
        const auto alive = camera->lifetime();
        traffic.setViewTest([camera, alive](const glm::vec3& p) {
            // The test outlives this call and holds a bare pointer, so the lifetime is checked
            // before the camera is touched. With the camera gone or inactive, no point counts as
            // in view.
            if (alive.expired() || !camera->activeInHierarchy()) return false;
            const glm::vec3 to = p - camera->transform().position();
            const float d = glm::length(to);
            // cos 55° is about 0.57: a point 10 m ahead and 10 m aside gives 0.71 and is in view.
            // Under 1 mm the division is skipped and the point counts as seen.
            return d < 1e-3f || glm::dot(to / d, camera->transform().forward()) > std::cos(glm::radians(kViewHalfAngle));
        });
    }
    TrafficService::Start how;
    how.centre = player;
    how.count = nrOfVehicles;
    how.pool = pool;
    how.minDistanceToAdd = minDistanceToAdd;
    how.distanceToRemove = distanceToRemove;
    how.greenLightTime = greenLightTime;
    how.yellowLightTime = yellowLightTime;
    traffic.start(roads->trafficRoads(), how);
}

}  // namespace bh
