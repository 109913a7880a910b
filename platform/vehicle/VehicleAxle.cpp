#include "platform/vehicle/VehicleAxle.h"

#include <cmath>

namespace bh {

namespace {
constexpr float kG = 9.81f;
constexpr float kStaticSag = 0.1f;     // m under the design load
constexpr float kDampingRatio = 0.35f;
}  // namespace

void VehicleAxle::tuneForLoad(float kg) {
    designLoad = kg;
    const float perWheel = kg * 0.5f;
    stiffness = perWheel * kG / kStaticSag;
    damping = 2.0f * kDampingRatio * std::sqrt(stiffness * perWheel);
    // Bullet's stock cap of 6 kN would leave a truck on its frame: four times its share.
    maxSuspensionForce = perWheel * kG * 4.0f;
}

float VehicleAxle::maxForce() const {
    if (maxSuspensionForce > 0.0f) return maxSuspensionForce;
    return stiffness * restLength * 4.0f;
}

void VehicleAxle::onCreate() {
    if (designLoad > 0.0f && maxSuspensionForce <= 0.0f) tuneForLoad(designLoad);
}

}  // namespace bh
