#pragma once
// One ray wheel: where its suspension is mounted, what its ray found this step, and the pose a
// renderer draws it in. Dual tyres are one wheel.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/WheelContact.h"
#include "platform/vehicle/WheelForces.h"

namespace bh {

class GameObject;
class RigidBody;

struct WheelPose {
    glm::vec3 localPosition{0.0f};  // hub centre in the vehicle's object space
    float steerDegrees = 0.0f;      // positive to the right
    float spinDegrees = 0.0f;       // about the axle, forward rolling positive
    // Rotation in the vehicle's object space: steer about up, then spin about the axle.
    glm::quat localRotation() const;
};

class RayWheel {
public:
    glm::vec3 mountLocal{0.0f};  // top of the suspension travel, vehicle object space
    GameObject* visual = nullptr;  // optional object the renderer draws the wheel with

    bool inContact() const { return contact_; }
    const glm::vec3& contactPoint() const { return point_; }
    const glm::vec3& contactNormal() const { return normal_; }
    float suspensionLength() const { return suspensionLength_; }
    float compression() const { return compression_; }
    const WheelForces& forces() const { return forces_; }
    RigidBody* ground() const { return ground_; }
    bool locked() const { return locked_; }
    const WheelPose& pose() const { return pose_; }
    // The poses the physics steps `step - 1` and `step` (PhysicsWorld::steps()) gave the wheel,
    // for drawing frames between steps part-way as bodies are; false unless both posed it.
    bool stepPoses(std::int64_t step, WheelPose& previous, WheelPose& current) const;

private:
    friend class WheeledVehicle;
    bool contact_ = false;
    glm::vec3 point_{0.0f};
    glm::vec3 normal_{0.0f, 1.0f, 0.0f};
    float suspensionLength_ = 0.0f;
    float compression_ = 0.0f;
    float suspensionForce_ = 0.0f;
    bool locked_ = false;
    RigidBody* ground_ = nullptr;
    WheelForces forces_;
    WheelPose pose_;
    WheelPose previousPose_;
    std::int64_t poseStep_ = -1;          // the world step pose_ was set for
    std::int64_t previousPoseStep_ = -1;  // and previousPose_
    bool holding_ = false;
    glm::vec3 holdLocal_{0.0f};   // the body point that stood on the ground when the hold began
    glm::vec3 holdAnchor_{0.0f};  // where on the ground (world) it stood
    WheelContact grip_;
};

}  // namespace bh
