#include "game/cameras/CameraInsideVehicle.h"

#include "platform/content/ComponentRegistry.h"

namespace bh {

void CameraInsideVehicle::describe(ComponentType<CameraInsideVehicle>& t) {
    t.field("isRainDrops", &CameraInsideVehicle::isRainDrops);
}

}  // namespace bh
