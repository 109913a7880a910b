/*
 * Keeps a driving-assist module and the vehicle it serves linked from both sides, so that the
 * vehicle's list and the module's pointer agree.
 */
#include "platform/vehicle/VehicleAssist.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace bh {

VehicleAssist::~VehicleAssist() {
    if (vehicle_) vehicle_->removeAssist(*this);
}

void VehicleAssist::initialize(WheeledVehicle& vehicle) {
    if (vehicle_ == &vehicle) return;
    if (vehicle_) vehicle_->removeAssist(*this);
    vehicle_ = &vehicle;
    vehicle.addAssist(*this);
}

void VehicleAssist::onStart() {
    // A module on a vehicle's own object serves that vehicle unless told otherwise.
    if (!vehicle_)
        if (auto* v = gameObject().getComponent<WheeledVehicle>()) initialize(*v);
}

// Clearing the pointer here keeps the destructor from removing the module a second time.
void VehicleAssist::onDestroy() {
    if (vehicle_) vehicle_->removeAssist(*this);
    vehicle_ = nullptr;
}

// The defaults change nothing, so a module overrides just the hook it needs.
float VehicleAssist::limitThrottle(float throttle, float) const { return throttle; }
void VehicleAssist::adjustWheel(WheelForces&) const {}

}  // namespace bh
