#pragma once
// The base of the driving-assist modules (anti-lock brakes, traction control, speed limiter). A
// module acts on the vehicle it was initialised with, and only while it is enabled.

#include "platform/core/Component.h"
#include "platform/vehicle/WheelForces.h"

namespace bh {

class WheeledVehicle;

class VehicleAssist : public Component {
public:
    ~VehicleAssist() override;

    // Attaches the module to `vehicle` (leaving any vehicle it had); it acts while enabled.
    void initialize(WheeledVehicle& vehicle);
    WheeledVehicle* vehicle() const { return vehicle_; }
    bool active() const { return vehicle_ && isActiveAndEnabled(); }

    // Called by the vehicle every physics step while active.
    virtual float limitThrottle(float throttle, float speed) const;
    virtual void adjustWheel(WheelForces& wheel) const;

    void onStart() override;
    void onDestroy() override;

private:
    friend class WheeledVehicle;
    WheeledVehicle* vehicle_ = nullptr;
};

}  // namespace bh
