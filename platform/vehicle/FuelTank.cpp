/*
 * Drains the tank each physics step at a rate set by engine load, then, once it is empty, stops
 * the engine and fires onOutOfFuel.
 */
#include "platform/vehicle/FuelTank.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void FuelTank::setAmount(float litres) {
    amount_ = std::clamp(litres, 0.0f, kCapacity);
    if (amount_ > 0.0f) reportedEmpty_ = false;
}

void FuelTank::onStart() { engine_ = gameObject().getComponent<VehicleController>(); }

float FuelTank::burnRate() const {
    if (!engine_ || !engine_->engineRunning()) return 0.0f;
    const Engine& e = static_cast<const VehicleController*>(engine_)->engine();
    // Half throttle at half the rated speed is a load of 0.25, so by default 3 + 57 * 0.25 = 17.25
    // litres an hour.
    const float load = e.throttle() * std::clamp(e.rpm() / e.maxRpm(), 0.0f, 1.0f);
    return idleBurn + (fullLoadBurn - idleBurn) * load;
}

void FuelTank::onFixedUpdate() {
    if (!engine_) return;
    if (engine_->engineRunning()) amount_ = std::max(0.0f, amount_ - burnRate() / 3600.0f * runtime().time().fixedDeltaTime());
    if (amount_ > 0.0f) return;
    // Dry: the engine stops (and will not run again until there is fuel), and we say so once.
    if (engine_->engineRunning()) engine_->stopEngine();
    // The latch holds until setAmount() puts fuel in.
    if (!reportedEmpty_) {
        reportedEmpty_ = true;
        onOutOfFuel.invoke();
    }
}

}  // namespace bh
