#pragma once
// An axle of a vehicle, on a child object whose position is the middle of the axle at the top of
// the suspension travel. It carries two ray wheels, one at each end.

#include <array>

#include "platform/core/Component.h"
#include "platform/vehicle/RayWheel.h"

namespace bh {

template <class C>
class ComponentType;

class VehicleAxle final : public Component {
public:
    float halfTrack = 1.0f;          // m from the middle to each wheel centre
    float wheelRadius = 0.52f;       // m
    float restLength = 0.35f;        // m of suspension from the mount to the hub, fully extended
    float stiffness = 200000.0f;     // N/m per wheel
    float damping = 15000.0f;        // N·s/m per wheel
    float maxSuspensionForce = 0.0f; // N per wheel; 0: four times the design load's share
    float designLoad = 0.0f;         // kg this axle carries; when set, it sets the three above
    bool steered = false;
    bool driven = false;
    bool handbrake = false;
    float brakeForce = 30000.0f;     // N per wheel at full brake
    float handbrakeForce = 0.0f;     // N per wheel at full handbrake
    float friction = 0.9f;           // tyre friction coefficient
    float rollingResistance = 0.007f;  // share of the load
    GameObject* leftWheel = nullptr;   // visuals, optional
    GameObject* rightWheel = nullptr;

    // Spring for a static sag of 0.1 m under `kg` on the axle, damped at 0.35 of critical.
    void tuneForLoad(float kg);
    std::array<RayWheel, 2>& wheels() { return wheels_; }
    const std::array<RayWheel, 2>& wheels() const { return wheels_; }
    float maxForce() const;

    void onCreate() override;

    static void describe(ComponentType<VehicleAxle>& type);

private:
    std::array<RayWheel, 2> wheels_;
};

}  // namespace bh
