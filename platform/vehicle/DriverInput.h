#pragma once
// Hands the player's controls to the truck every frame: the on-screen wheel, buttons, tilt and
// pedals, and on a desktop the keys and the gamepad. The truck's steering source decides which
// steering channel it follows; a held key wins over an untouched pedal.

#include "platform/core/Component.h"
#include "platform/input/DrivingKeyMap.h"

namespace bh {

template <class C>
class ComponentType;
class VehicleController;
class Input;
struct VehicleInput;

class DriverInput : public Component {
public:
    static void describe(ComponentType<DriverInput>& t);

    VehicleController* vehicle = nullptr;  // left empty: the controller on this object

    void onStart() override;
    void onUpdate() override;

private:
    static constexpr float kStandingSpeed = 0.3f;  // m/s
    void applyKeys(const Input& input, VehicleInput& in);

    DrivingKeyMap keys_;
};

}  // namespace bh
