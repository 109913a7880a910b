/*
 * Holds the switch states and one shared blink clock, and pushes the resulting lamp states to the
 * dashboard indicators after each change and on each update.
 */
#include "platform/vehicle/VehicleLights.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/vehicle/DashboardLight.h"

namespace bh {

void VehicleLights::setHeadLights(bool on) {
    head_ = on;
    refresh();
}

// One blinker cancels the other. Restarting the phase makes the lamp light at once.
void VehicleLights::setLeftBlinker(bool on) {
    left_ = on;
    if (on) right_ = false;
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

// The phase wraps at 2/3 s; lamps are lit for the first 1/3 s.
void VehicleLights::onUpdate() {
    phase_ = std::fmod(phase_ + runtime().time().deltaTime(), kPeriod);
    refresh();
}

void VehicleLights::refresh() {
    if (headLightIndicator) headLightIndicator->setOn(head_);
    if (hazardIndicator) hazardIndicator->setOn(hazard_);
    if (leftIndicator) leftIndicator->setOn(leftLampLit());
    if (rightIndicator) rightIndicator->setOn(rightLampLit());
}

}  // namespace bh
