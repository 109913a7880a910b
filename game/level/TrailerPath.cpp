#include "game/level/TrailerPath.h"

#include <algorithm>
#include <cmath>

#include "game/cameras/RigShape.h"

namespace bh {
namespace {

// Turned by `radians` toward the right (+z toward +x).
glm::vec2 turned(const glm::vec2& v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c + v.y * s, v.y * c - v.x * s};
}

glm::vec2 unitOr(const glm::vec2& v, const glm::vec2& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

std::vector<TrailerPathSample> predictTrailerReverse(const RigShape& rig, const TrailerPose& pose, float steerDegrees,
                                                     float length, float step) {
    step = std::max(step, 0.01f);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
    const float turnPerMetre = rig.wheelbase > 0.0f ? std::tan(glm::radians(steerDegrees)) / rig.wheelbase : 0.0f;
    const float trailerLength = std::max(rig.trailerWheelbase, 0.1f);

    glm::vec2 rear = pose.truckRear;
    glm::vec2 heading = unitOr(pose.truckHeading, {0.0f, 1.0f});
    glm::vec2 axle = pose.trailerAxle;
    auto sample = [&] {
        const glm::vec2 hitch = rear + heading * rig.hitchAhead;
        const glm::vec2 forward = unitOr(hitch - axle, heading);
        return TrailerPathSample{axle - forward * rig.rearOverhang, forward};
    };

    std::vector<TrailerPathSample> path;
    path.reserve(static_cast<std::size_t>(steps) + 1);
    path.push_back(sample());
    for (int i = 0; i < steps; ++i) {
        const float ds = -std::min(step, length - static_cast<float>(i) * step);
        // Half the turn before the move and half after: the arc's chord, not its tangent.
        heading = turned(heading, 0.5f * ds * turnPerMetre);
        rear += heading * ds;
        heading = turned(heading, 0.5f * ds * turnPerMetre);
        const glm::vec2 hitch = rear + heading * rig.hitchAhead;
        // The trailer's axles are dragged (or pushed) toward the hitch, keeping their distance.
        axle = hitch - unitOr(hitch - axle, heading) * trailerLength;
        path.push_back(sample());
    }
    return path;
}

}  // namespace bh
