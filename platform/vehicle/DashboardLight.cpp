/*
 * Switches a dashboard light and notifies listeners only when its state really changes.
 */
#include "platform/vehicle/DashboardLight.h"

#include "platform/core/GameObject.h"

namespace bh {

void DashboardLight::setOn(bool on) {
    if (on == on_) return;
    // Stored first, so a handler calling isOn() sees the new state.
    on_ = on;
    onChanged.invoke(on);
}

const std::string& DashboardLight::lightName() const { return gameObject().name(); }

}  // namespace bh
