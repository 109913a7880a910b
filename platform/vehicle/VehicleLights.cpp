/*
 * Keeps the lamps and dashboard indicators in step with a few flags, and mirrors a truck's flags
 * onto its coupled trailer. The setters and the per-frame update change the state, then refresh
 * pushes all of it to the lamp objects. On a trailer follow overwrites the flags each frame, so
 * values set there directly do not last.
 */
#include "platform/vehicle/VehicleLights.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/DashboardLight.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void VehicleLights::setHeadLights(bool on) {
    head_ = on;
    refresh();
}

void VehicleLights::setLeftBlinker(bool on) {
    left_ = on;
    if (on) right_ = false;
    // Restarting the phase lights the lamp at once rather than in the middle of a dark half.
    phase_ = 0.0f;
    refresh();
}

void VehicleLights::setRightBlinker(bool on) {
    right_ = on;
    if (on) left_ = false;
    phase_ = 0.0f;
    refresh();
}

void VehicleLights::setHazard(bool on) {
    hazard_ = on;
    phase_ = 0.0f;
    refresh();
}

namespace {

void show(const std::vector<GameObject*>& lamps, bool lit) {
    for (GameObject* lamp : lamps) setActive(lamp, lit);
}

void wear(const std::vector<GameObject*>& lamps, const std::shared_ptr<Material>& lit) {
    // Without a glowing material the lamps keep the one they have.
    if (!lit) return;
    for (GameObject* lamp : lamps)
        if (auto* r = lamp ? lamp->getComponent<MeshRenderer>() : nullptr)
            if (!r->sharedMaterials().empty()) r->setMaterial(0, lit);
}

}  // namespace

void VehicleLights::onStart() {
    vehicle_ = gameObject().getComponent<VehicleController>();
    trailer_ = gameObject().getComponent<TrailerVehicle>();
    wear(headLamps, headLit);
    wear(tailLamps, tailLit);
    wear(brakeLamps, brakeLit);
    wear(leftLamps, indicatorLit);
    wear(rightLamps, indicatorLit);
}

void VehicleLights::onUpdate() {
    if (trailer_) {
        TrailerHitch* hitch = trailer_->hitch();
        follow(hitch ? hitch->gameObject().getComponent<VehicleLights>() : nullptr);
        return;
    }
    // Wraps at 2/3 s; blinking lamps are lit for the first 1/3 s of that.
    phase_ = std::fmod(phase_ + runtime().time().deltaTime(), kPeriod);
    braking_ = vehicle_ && vehicle_->input().brake > kBrakeLampInput;
    refresh();
}

void VehicleLights::follow(const VehicleLights* truck) {
    // If the hitch sits on this same object there is no other truck to copy, so it counts as
    // uncoupled and goes dark.
    if (truck == this) truck = nullptr;
    head_ = truck && truck->head_;
    left_ = truck && truck->left_;
    right_ = truck && truck->right_;
    hazard_ = truck && truck->hazard_;
    braking_ = truck && truck->braking_;
    // Sharing the phase makes the trailer's blinkers flash together with the truck's.
    phase_ = truck ? truck->phase_ : 0.0f;
    refresh();
}

void VehicleLights::refresh() {
    if (headLightIndicator) headLightIndicator->setOn(head_);
    if (hazardIndicator) hazardIndicator->setOn(hazard_);
    if (leftIndicator) leftIndicator->setOn(leftLampLit());
    if (rightIndicator) rightIndicator->setOn(rightLampLit());
    show(headLamps, head_);
    show(tailLamps, head_);
    show(brakeLamps, braking_);
    show(leftLamps, leftLampLit());
    show(rightLamps, rightLampLit());
}

}  // namespace bh
