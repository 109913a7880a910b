#pragma once
// Switching among a vehicle's cameras: exactly one camera object is active; the vehicle learns
// whether the active one is inside the cab.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;
class VehicleController;

class VehicleCameras final : public Component {
public:
    std::vector<GameObject*> cameras;
    std::vector<bool> inside;  // per camera: inside the cab
    VehicleController* vehicle = nullptr;  // none: the controller on this object

    void NextCamera();
    void SetCamera(int index);
    int current() const { return current_; }
    bool insideVehicle() const;

    void onStart() override;

    static void describe(ComponentType<VehicleCameras>& type);

private:
    void apply();
    int current_ = 0;
};

}  // namespace bh
