#include "game/level/CargoIcons.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/TrailerVehicle.h"

namespace bh {

void CargoIcons::describe(ComponentType<CargoIcons>& t) {
    t.field("empty", &CargoIcons::empty).field("loaded", &CargoIcons::loaded).required().field("startsLoaded", &CargoIcons::startsLoaded)
        .field("trailer", &CargoIcons::trailer).field("cargo", &CargoIcons::cargo);
}

void CargoIcons::show(bool isLoaded) {
    if (empty && empty->activeSelf() == isLoaded) empty->setActive(!isLoaded);
    if (loaded->activeSelf() != isLoaded) loaded->setActive(isLoaded);
}

void CargoIcons::onCreate() { show(startsLoaded && (!trailer || trailer->coupled())); }

void CargoIcons::onLateUpdate() {
    // After the frame's coupling and loading, so the icon never lags the trailer by a frame.
    if (trailer) show(trailer->coupled() && (cargo ? cargo->activeSelf() : startsLoaded));
}

}  // namespace bh
