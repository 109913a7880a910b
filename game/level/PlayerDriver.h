#pragma once
// Turns the driver's arms with the steering: the front wheels' angle sets the driver
// animation's "left"/"right" flags and its "steerLeft"/"steerRight" amounts (40 degrees is a full
// turn of the arms).

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AnimationController;
class VehicleController;

class PlayerDriver : public Component {
public:
    static void describe(ComponentType<PlayerDriver>& t);

    static constexpr float kSteerScale = 0.025f;  // per degree: 40 degrees gives 1

    VehicleController* target = nullptr;
    AnimationController* PlayerAnim = nullptr;

    // One frame at that steering angle (degrees, positive right).
    void steer(float steeringAngle);

    void onUpdate() override;
};

}  // namespace bh
