/*
 * Dresses the truck for an oversized job. onStart asks the level once, through LevelJobInfo,
 * whether the load is oversized, and if so shows the banner and sets isFlag. From then on onUpdate
 * matches both flags to the truck's speed every frame, with isFlag as its switch.
 */
#include "game/missions/OversizedLoad.h"

#include <cmath>

#include "game/missions/LevelJobInfo.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/AnimatedMeshPlayer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

namespace {
// Where the banner sits on a truck with a grill: above it instead of in front.
constexpr glm::vec3 kBannerOverGrill{0.0f, 0.2f, 0.3f};
}  // namespace

void OversizedLoad::describe(ComponentType<OversizedLoad>& t) {
    t.field("truck", &OversizedLoad::truck).required()
        .field("flag", &OversizedLoad::flag).required()
        .field("flag2", &OversizedLoad::flag2).required()
        .field("OversizeBanner", &OversizedLoad::OversizeBanner).required()
        .field("isFlag", &OversizedLoad::isFlag);
}

float OversizedLoad::flagSpeed(float metresPerSecond) {
    // Cutting to whole metres per second makes the speed change in steps of 3: 12.7 m/s counts as
    // 12 and gives 12 * 3 + 15 = 51.
    return std::trunc(metresPerSecond) * kFlagSpeedPerMetre + kStandstillFlagSpeed;
}

void OversizedLoad::onStart() {
    GameObject* found = scene().find(kManagerName);
    manager = found ? found->getComponent<LevelJobInfo>() : nullptr;
    // On an ordinary job, or with no manager found, isFlag keeps its configured value, so a scene
    // that sets it still gets waving flags.
    if (!manager || !manager->oversizedLoad()) return;

    isFlag = true;
    OversizeBanner->setActive(true);
    KeyValueStore& store = runtime().service<KeyValueStore>();
    const int truckId = store.getInt(profile::CurrentTruckID);
    if (OversizeBanner && store.getInt(profile::truckGrill(truckId)) >= 1)
        OversizeBanner->transform().setLocalPosition(kBannerOverGrill);
}

void OversizedLoad::onUpdate() {
    if (!isFlag || !truck) return;
    const float s = flagSpeed(truck->speed());
    flag->setSpeed(s);
    flag2->setSpeed(s);
}

}  // namespace bh
