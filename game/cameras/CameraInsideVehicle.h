#pragma once
// The cabin view's hook on the truck's cabin camera object. For now it only carries whether the
// level is rainy, so the windscreen drops know to show while the camera is inside the cab.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class CameraInsideVehicle : public Component {
public:
    static void describe(ComponentType<CameraInsideVehicle>& t);

    bool isRainDrops = false;  // set by the truck when it starts on a rainy level
};

}  // namespace bh
