/*
 * Follows one vehicle for the dashboard. onStart() settles which vehicle that is and subscribes to
 * its wake and sleep events, which then drive lit_. The gauge readings are fetched from the
 * vehicle on each call and are 0 without one.
 */
#include "platform/vehicle/DashboardDisplay.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/AntiLockBrakes.h"
#include "platform/vehicle/DashboardLight.h"
#include "platform/vehicle/SpeedLimiter.h"
#include "platform/vehicle/TractionControl.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void DashboardDisplay::onStart() {
    // Replaces a vehicle assigned earlier. It happens once, at start, so Truck must be set before
    // then.
    if (isSpawnVehicle && Truck) vehicle = Truck->getComponent<VehicleController>();
    if (!vehicle) return;
    // The vehicle may outlive the display: the handlers check that it is still there.
    std::weak_ptr<const void> life = lifetime();
    vehicle->onWake.add([this, life] {
        if (!life.expired()) onVehicleWake();
    });
    vehicle->onSleep.add([this, life] {
        if (!life.expired()) onVehicleSleep();
    });
    // The events report only later changes, so the starting state is read here. Without a vehicle
    // lit_ keeps its default, true.
    lit_ = !vehicle->isAsleep();
}

void DashboardDisplay::onVehicleWake() { lit_ = true; }
void DashboardDisplay::onVehicleSleep() { lit_ = false; }

void DashboardDisplay::absOn() {
    if (!vehicle) return;
    GameObject& truck = vehicle->gameObject();
    auto* abs = truck.getComponentInChildren<AntiLockBrakes>();
    auto* limiter = truck.getComponentInChildren<SpeedLimiter>();
    auto* tcs = truck.getComponentInChildren<TractionControl>();
    // Two passes, so all the assists are enabled before the first is initialised. One the truck
    // lacks is null and is skipped.
    for (VehicleAssist* m : {static_cast<VehicleAssist*>(abs), static_cast<VehicleAssist*>(limiter),
                             static_cast<VehicleAssist*>(tcs)})
        if (m) m->setEnabled(true);
    for (VehicleAssist* m : {static_cast<VehicleAssist*>(abs), static_cast<VehicleAssist*>(limiter),
                             static_cast<VehicleAssist*>(tcs)})
        if (m) m->initialize(*vehicle);
}

DashboardLight* DashboardDisplay::light(std::string_view name) const {
    // Empty entries are skipped, and with duplicate names the first in the list wins.
    for (DashboardLight* l : lights)
        if (l && l->lightName() == name) return l;
    return nullptr;
}

// Metres per second to km/h: 10 becomes 36.
float DashboardDisplay::speedKmh() const { return vehicle ? vehicle->speed() * 3.6f : 0.0f; }
float DashboardDisplay::rpm() const { return vehicle ? vehicle->rpm() : 0.0f; }
int DashboardDisplay::gear() const { return vehicle ? vehicle->currentGear() : 0; }

}  // namespace bh
