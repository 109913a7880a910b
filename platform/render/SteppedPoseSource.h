#pragma once
// Tells the renderer which objects move only in fixed steps (rigid bodies) and where the last
// two steps left them, so frames between two steps draw them part-way by the runtime's
// interpolation factor instead of repeating the last step. The objects' transforms, which the
// game reads, keep the pose of the last step.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bh {

class Scene;
class Transform;

struct SteppedPose {
    const Transform* transform = nullptr;
    glm::vec3 previousPosition{0.0f};
    glm::quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};  // after the last step
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class SteppedPoseSource {
public:
    virtual ~SteppedPoseSource() = default;
    // Appends the scene's stepped objects to `out`.
    virtual void steppedPoses(Scene& scene, std::vector<SteppedPose>& out) = 0;
};

}  // namespace bh
