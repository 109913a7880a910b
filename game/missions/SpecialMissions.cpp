#include "game/missions/SpecialMissions.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void SpecialMissions::describe(ComponentType<SpecialMissions>& t) {
    t.field("MissionPanel", &SpecialMissions::MissionPanel).required().field("isShow", &SpecialMissions::isShow);
}

// The truck's colliders come in one after another: only the first opens the panel.
void SpecialMissions::onTriggerEnter(const Contact&) {
    if (!isShow) return;
    MissionPanel->setActive(true);
    isShow = false;
}

void SpecialMissions::onTriggerExit(const Contact&) {
    MissionPanel->setActive(false);
    isShow = true;
}

}  // namespace bh
