/*
 * Composes the wheel's drawn rotation; spin acts first, so the axle steers too.
 */
#include "platform/vehicle/RayWheel.h"

#include "platform/core/Euler.h"

namespace bh {

glm::quat WheelPose::localRotation() const {
    return glm::angleAxis(glm::radians(steerDegrees), kUp) * glm::angleAxis(glm::radians(spinDegrees), kRight);
}

}  // namespace bh
