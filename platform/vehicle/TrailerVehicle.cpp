#include "platform/vehicle/TrailerVehicle.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/TrailerHitch.h"

namespace bh {

glm::vec3 TrailerVehicle::kingpinWorld() const { return transform().transformPoint(kingpin); }

void TrailerVehicle::prepareStep(float) {
    // Coupled, the hitch sets the brakes from the truck's every step.
    if (!hitch_) setBrakeInput(parkingBrake);
}

// Taken away (deactivated or destroyed) while coupled: the truck lets go of it first.
void TrailerVehicle::onDisable() {
    if (hitch_) hitch_->uncouple();
    WheeledVehicle::onDisable();
}

void TrailerVehicle::attachTo(TrailerHitch& hitch) {
    hitch_ = &hitch;
    if (landingGear) landingGear->setEnabled(false);
    wakeUp();
    onCoupled.invoke();
}

void TrailerVehicle::detach() {
    hitch_ = nullptr;
    if (landingGear) landingGear->setEnabled(true);
    wakeUp();
    onUncoupled.invoke();
}

}  // namespace bh
