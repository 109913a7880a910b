/*
 * Shows one set of objects and hides another when the component is enabled, and reverses that when
 * it is disabled. On a separate path it searches its parents for a VehicleController and hands it
 * isInsideVehicle on each update. The two paths share no state: the switching works with no
 * vehicle found, and the report is simply skipped.
 */
#include "game/cameras/CameraInsideVehicle.h"

#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void CameraInsideVehicle::describe(ComponentType<CameraInsideVehicle>& t) {
    t.field("isInsideVehicle", &CameraInsideVehicle::isInsideVehicle)
        .field("FVPHands", &CameraInsideVehicle::FVPHands)
        .field("Driver", &CameraInsideVehicle::Driver)
        .field("MirrorCamera", &CameraInsideVehicle::MirrorCamera)
        .field("RainDrops", &CameraInsideVehicle::RainDrops)
        .field("outsideRainSfx", &CameraInsideVehicle::outsideRainSfx)
        .field("isRainDrops", &CameraInsideVehicle::isRainDrops)
        .field("cabinObjects", &CameraInsideVehicle::cabinObjects)
        .field("exteriorObjects", &CameraInsideVehicle::exteriorObjects);
}

void CameraInsideVehicle::onCreate() { findVehicle(); }

void CameraInsideVehicle::onStart() {
    // A truck made from a template gives its camera the parent before its own components exist.
    if (!vehicle) findVehicle();
}

void CameraInsideVehicle::findVehicle() {
    // Starts at the parent, so the camera's own object is not searched, and stops at the nearest
    // ancestor that has a controller. With none, vehicle stays null.
    for (Transform* t = gameObject().transform().parent(); t && !vehicle; t = t->parent())
        vehicle = t->gameObject().getComponent<VehicleController>();
}

void CameraInsideVehicle::onEnable() { showCabinView(true); }

void CameraInsideVehicle::onDisable() { showCabinView(false); }

void CameraInsideVehicle::onUpdate() {
    if (vehicle) vehicle->setCameraInsideVehicle(isInsideVehicle);
}

namespace {
// The objects may go before the camera when the truck is taken apart.
void show(GameObject* o, bool shown) {
    if (o && !o->isDestroyed()) o->setActive(shown);
}
}  // namespace

void CameraInsideVehicle::showCabinView(bool inside) {
    // The setting is read at each switch, so a change made while the view is open reaches the
    // hands only at the next enable or disable.
    if (runtime().service<KeyValueStore>().getInt(profile::showHands) == 0)
        for (GameObject* hand : FVPHands) show(hand, inside);
    show(Driver, !inside);
    show(MirrorCamera, inside);
    // While the flag is false neither rain object is touched, so both keep the state they had.
    if (isRainDrops) {
        show(RainDrops, inside);
        show(outsideRainSfx, !inside);
    }
    for (GameObject* o : cabinObjects) show(o, inside);
    for (GameObject* o : exteriorObjects) show(o, !inside);
}

}  // namespace bh
