#include "game/level/CargoIcons.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void CargoIcons::describe(ComponentType<CargoIcons>& t) {
    t.field("empty", &CargoIcons::empty).field("loaded", &CargoIcons::loaded).required().field("startsLoaded", &CargoIcons::startsLoaded);
}

void CargoIcons::onCreate() {
    if (empty) empty->setActive(!startsLoaded);
    loaded->setActive(startsLoaded);
}

}  // namespace bh
