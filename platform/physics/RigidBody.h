#pragma once
// A rigid body: mass, velocities, kinematic mode, centre of mass, drag, sleeping. Its shape is
// made of the solid colliders on its object and on the children that have no body of their own.
// Forces added during a physics step act in the world step that follows.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsHandle.h"

class btRigidBody;
class btCompoundShape;

namespace bh {

template <class C>
class ComponentType;
class Collider;
class PhysicsWorld;

class RigidBody final : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // Kilograms; changing it at run time updates the inertia and wakes the body.
    float mass() const { return mass_; }
    void setMass(float kg);
    // Metres per second and radians per second, world axes.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    // Velocity of a world point fixed to the body.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;

    // A kinematic body follows its object's transform and pushes dynamic bodies like a wall.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    // In the object's own space (metres).
    const glm::vec3& centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const glm::vec3& local);
    glm::vec3 worldCenterOfMass() const;
    // Drag in 1/s: without other forces the speed falls by e^(-drag·t).
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Radians per second; faster spins are clamped after each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }
    // Sleeping bodies cost nothing until something touches them or they are woken.
    bool isSleeping() const;
    void sleep();
    void wakeUp();
    // Never falls asleep (a driven vehicle must react to its inputs at once).
    void setNeverSleep(bool never);

    // Takes a pose that code set on the transform since the last step (a tow, a respawn) at once,
    // so forces added before the world's own step act where the body now is. The world does the
    // same for every body when it steps.
    void followTransform();

    void addForce(const glm::vec3& newtons);
    void addForceAtPosition(const glm::vec3& newtons, const glm::vec3& worldPoint);
    void addTorque(const glm::vec3& newtonMetres);
    void addImpulse(const glm::vec3& newtonSeconds);
    void addImpulseAtPosition(const glm::vec3& newtonSeconds, const glm::vec3& worldPoint);

    // Where the last two world steps left the object (its transform's pose then), for drawing
    // frames that fall between steps part-way. False until two steps in a row have moved it.
    struct StepPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    bool stepPoses(StepPose& previous, StepPose& current) const;

    bool inWorld() const { return inWorld_; }
    PhysicsWorld* world() const { return world_; }
    // The solid colliders that make up the shape, in the order of the compound's children.
    const std::vector<Collider*>& parts() const { return parts_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(ComponentType<RigidBody>& type);

private:
    friend class Joint;
    friend class PhysicsStepper;
    friend class PhysicsWorld;
    friend class WheelContact;
    // The Bullet body, built and in the world (for joints and the wheel contacts).
    btRigidBody& bullet();
    void applyMassProperties();
    void applyDamping();
    // Object pose from the body's pose and back (the body sits at the centre of mass).
    void pushPoseToBody();
    void pullPoseFromBody();
    // After world step `step`: the pose it left becomes current, the one before previous.
    void recordStepPose(std::int64_t step);

    float mass_ = 1.0f;
    bool kinematic_ = false;
    glm::vec3 centerOfMass_{0.0f};
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool neverSleep_ = false;

    // Managed by the world.
    PhysicsWorld* world_ = nullptr;
    PhysicsHandle handle_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> parts_;
    bool inWorld_ = false;
    glm::vec3 writtenPosition_{0.0f};
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t writtenChanges_ = ~std::uint64_t{0};  // the transform's worldChanges at the written pose
    StepPose previousStepPose_, stepPose_;
    std::int64_t stepPoseStep_ = -1;      // the world step stepPose_ was taken after
    std::int64_t previousPoseStep_ = -1;  // and previousStepPose_
};

}  // namespace bh
