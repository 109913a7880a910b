/*
 * Composes a wheel's drawing rotation and releases its pose pair only when the recorded steps
 * match.
 */
#include "platform/vehicle/RayWheel.h"

#include "platform/core/Euler.h"

namespace bh {

glm::quat WheelPose::localRotation() const {
    return glm::angleAxis(glm::radians(steerDegrees), kUp) * glm::angleAxis(glm::radians(spinDegrees), kRight);
}

bool RayWheel::stepPoses(std::int64_t step, WheelPose& previous, WheelPose& current) const {
    // On false both outputs keep their old values.
    if (poseStep_ != step || previousPoseStep_ != step - 1) return false;
    previous = previousPose_;
    current = pose_;
    return true;
}

}  // namespace bh
