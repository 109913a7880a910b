/*
 * Activates the current camera object, switches the others off, and passes that camera's inside
 * flag on to the vehicle.
 */
#include "platform/vehicle/VehicleCameras.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void VehicleCameras::onStart() {
    if (!vehicle) vehicle = gameObject().getComponent<VehicleController>();
    apply();
}

// Wraps round: with three cameras, index 2 goes to (2 + 1) % 3 = 0. The empty check also prevents
// a modulo by zero.
void VehicleCameras::NextCamera() {
    if (cameras.empty()) return;
    SetCamera((current_ + 1) % static_cast<int>(cameras.size()));
}

void VehicleCameras::SetCamera(int index) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return;
    current_ = index;
    apply();
}

// A camera without an entry in `inside` counts as outside.
bool VehicleCameras::insideVehicle() const {
    return current_ >= 0 && static_cast<std::size_t>(current_) < inside.size() && inside[static_cast<std::size_t>(current_)];
}

void VehicleCameras::apply() {
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]) cameras[i]->setActive(static_cast<int>(i) == current_);
    if (vehicle) vehicle->setCameraInsideVehicle(insideVehicle());
}

}  // namespace bh
