#pragma once
// The cabin view's hook on the truck's cabin camera object. While that object is active (the
// truck's camera switching chose the cabin view) the driver's hands and the other cabin-view
// objects show, and what would block the view from the seat (the windscreen seen from inside)
// hides; when the view switches back to the outside both return to how the truck looks from out
// there. It also carries whether the level is rainy, so the windscreen drops know to show while
// the camera is inside the cab.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class CameraInsideVehicle : public Component {
public:
    static void describe(ComponentType<CameraInsideVehicle>& t);

    bool isRainDrops = false;  // set by the truck when it starts on a rainy level
    std::vector<GameObject*> cabinObjects;     // shown only in the cabin view (the driver's hands)
    std::vector<GameObject*> exteriorObjects;  // hidden in the cabin view (the windscreen)

    void onEnable() override;
    void onDisable() override;

private:
    void showCabinView(bool inside);
};

}  // namespace bh
