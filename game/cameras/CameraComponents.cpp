/*
 * Ties each camera component class to the text name it is registered under, in one function that
 * fills the registry passed to it.
 */
#include "game/cameras/CameraComponents.h"

#include "game/cameras/CabinMirror.h"
#include "game/cameras/CameraCol.h"
#include "game/cameras/CameraInsideVehicle.h"
#include "game/cameras/CameraMain.h"
#include "game/cameras/CameraMove.h"
#include "game/cameras/CameraTargetOrientationScript.h"
#include "game/cameras/cabinCamera.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerCameraComponents(ComponentRegistry& registry) {
    // Here each string matches its class name exactly, so renaming a class leaves the registered
    // name unchanged until its string is edited too.
    registry.add<CabinMirror>("CabinMirror");
    registry.add<cabinCamera>("cabinCamera");
    registry.add<CameraCol>("CameraCol");
    registry.add<CameraInsideVehicle>("CameraInsideVehicle");
    registry.add<CameraMain>("CameraMain");
    registry.add<CameraMove>("CameraMove");
    registry.add<CameraTargetOrientationScript>("CameraTargetOrientationScript");
}

}  // namespace bh
