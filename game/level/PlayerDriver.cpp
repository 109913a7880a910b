#include "game/level/PlayerDriver.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/AnimationController.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void PlayerDriver::describe(ComponentType<PlayerDriver>& t) {
    t.field("target", &PlayerDriver::target).required().field("PlayerAnim", &PlayerDriver::PlayerAnim).required();
}

void PlayerDriver::onUpdate() {
    if (target) steer(target->steeringAngle());
}

void PlayerDriver::steer(float steeringAngle) {
    if (!PlayerAnim) return;
    const float x = steeringAngle * kSteerScale;
    // Only the side being steered gets its amount; the other keeps its last one, which its
    // cleared flag hides.
    if (x > 0.0f) {
        PlayerAnim->setBool("left", false);
        PlayerAnim->setBool("right", true);
        PlayerAnim->setFloat("steerRight", x);
    } else {
        PlayerAnim->setBool("left", true);
        PlayerAnim->setBool("right", false);
        PlayerAnim->setFloat("steerLeft", std::abs(x));
    }
}

}  // namespace bh
