#pragma once
// A configurable joint between two bodies (or a body and the world): each linear and angular
// axis locked, limited or free, an anchor, collision between the two on or off, and a break
// force past which the joint gives way for good. Built from the bodies' current poses, so making
// it never makes them jump. The axes are body A's object axes; angles apply yaw (y) first so a
// free yaw may turn past 90 degrees (a jack-knifed trailer).

#include <functional>
#include <limits>
#include <memory>

#include <glm/glm.hpp>

class btGeneric6DofSpring2Constraint;

namespace bh {

class PhysicsWorld;
class RigidBody;

enum class JointMotion { Locked = 0, Limited = 1, Free = 2 };

struct JointSettings {
    glm::vec3 anchor{0.0f};  // on body A, in its object's space (metres)
    JointMotion linear[3] = {JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};
    float linearLimit = 0.0f;  // ± metres along limited linear axes
    JointMotion angular[3] = {JointMotion::Free, JointMotion::Free, JointMotion::Free};
    glm::vec3 angularLimit{45.0f};  // ± degrees about each limited axis (x, y, z)
    bool enableCollision = false;
    float breakForce = std::numeric_limits<float>::infinity();  // newtons
};

class Joint {
public:
    // Body B null: the joint holds body A to the world.
    Joint(RigidBody& a, RigidBody* b, const JointSettings& settings);
    ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    RigidBody* bodyA() const { return a_; }
    RigidBody* bodyB() const { return b_; }
    const JointSettings& settings() const { return settings_; }
    bool isBroken() const { return broken_; }
    // In the world and holding.
    bool isActive() const { return inWorld_ && !broken_; }
    // World distance (metres) between the anchor as body A and as body B carry it.
    float anchorError() const;
    glm::vec3 anchorWorld() const;

    // Called once, after the step in which the joint broke.
    std::function<void()> onBreak;

private:
    friend class PhysicsWorld;
    void bodyGone(RigidBody& body);

    PhysicsWorld* world_ = nullptr;
    RigidBody* a_ = nullptr;
    RigidBody* b_ = nullptr;
    JointSettings settings_;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    bool inWorld_ = false;
    bool broken_ = false;
    bool brokenReported_ = false;
};

}  // namespace bh
