#include "game/world/RainDrops.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void RainDrops::describe(ComponentType<RainDrops>& t) {
    t.field("frontWindow", &RainDrops::frontWindow)
        .field("frontWindow2", &RainDrops::frontWindow2)
        .field("vController", &RainDrops::vController)
        .field("speed", &RainDrops::speed);
}

void RainDrops::onUpdate() {
    const float truckSpeed = vController ? vController->speed() : 0.0f;  // m/s
    speed = truckSpeed * 0.035f + 0.35f;
    write(frontWindow);
    write(frontWindow2);
}

void RainDrops::write(MeshRenderer* window) const {
    if (!window) return;
    if (auto material = window->instanceMaterial(0)) material->setFloat(kOffset, speed);
}

}  // namespace bh
