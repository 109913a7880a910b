#include "game/level/SavePoints.h"

#include "game/level/checkPointManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void SavePoints::describe(ComponentType<SavePoints>& t) {
    t.field("checkPoint", &SavePoints::checkPoint).field("isTriggered", &SavePoints::isTriggered);
}

void SavePoints::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != kPlayerTag || isTriggered || !checkPoint) return;
    // The marker's pose, not the truck's: a resumed truck stands square on the road.
    checkPoint->SetCheckPoint(transform().position(), transform().rotation());
    isTriggered = true;
}

}  // namespace bh
