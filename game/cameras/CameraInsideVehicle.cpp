#include "game/cameras/CameraInsideVehicle.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void CameraInsideVehicle::describe(ComponentType<CameraInsideVehicle>& t) {
    t.field("isRainDrops", &CameraInsideVehicle::isRainDrops)
        .field("cabinObjects", &CameraInsideVehicle::cabinObjects).required()
        .field("exteriorObjects", &CameraInsideVehicle::exteriorObjects).required();
}

void CameraInsideVehicle::onEnable() { showCabinView(true); }

void CameraInsideVehicle::onDisable() { showCabinView(false); }

void CameraInsideVehicle::showCabinView(bool inside) {
    // The objects may go before the camera when the truck is taken apart.
    for (GameObject* o : cabinObjects)
        if (o && !o->isDestroyed()) o->setActive(inside);
    for (GameObject* o : exteriorObjects)
        if (o && !o->isDestroyed()) o->setActive(!inside);
}

}  // namespace bh
