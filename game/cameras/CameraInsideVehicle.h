#pragma once
// The cabin view's hook on the truck's cabin camera object. While that object is active (the
// truck's camera switching chose the cabin view) the driver's hands, the mirror camera and the
// other cabin-view objects show, and what would block the view from the seat (the windscreen
// seen from inside, the driver figure) hides; when the view switches back to the outside both
// return to how the truck looks from out there. On a rainy level the windscreen drops show from
// the seat and the rain heard outside the cab goes quiet.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;
class VehicleController;

class CameraInsideVehicle : public Component {
public:
    static void describe(ComponentType<CameraInsideVehicle>& t);

    bool isInsideVehicle = true;
    VehicleController* vehicle = nullptr;  // found among the parents at creation
    // Switched only while "showHands" is 0; with any other value they keep the state they have.
    std::vector<GameObject*> FVPHands;
    GameObject* Driver = nullptr;          // the figure seen from outside
    GameObject* MirrorCamera = nullptr;
    GameObject* RainDrops = nullptr;       // the windscreen drops
    GameObject* outsideRainSfx = nullptr;
    bool isRainDrops = false;  // set by the truck when it starts on a rainy level
    std::vector<GameObject*> cabinObjects;     // shown only in the cabin view (the dashboard)
    std::vector<GameObject*> exteriorObjects;  // hidden in the cabin view (the windscreen)

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void showCabinView(bool inside);
    void findVehicle();
};

}  // namespace bh
