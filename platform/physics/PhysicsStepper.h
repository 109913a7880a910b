#pragma once
// One fixed step of the world: poses that code set on the transforms go into Bullet, Bullet
// steps with this step's wheel contacts, and the bodies' poses come back to their objects.
// Inside the physics layer only.

#include <vector>

class btDiscreteDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace bh {

class Collider;
class RigidBody;

class PhysicsStepper {
public:
    explicit PhysicsStepper(btDiscreteDynamicsWorld& world) : world_(world) {}

    // `moved`: the standalone colliders whose objects may have moved since the last step.
    void step(float dt, const std::vector<RigidBody*>& bodies, const std::vector<Collider*>& moved);

    // Constraints that take part in the next step only (the vehicles' wheel contacts).
    void addStepConstraint(btTypedConstraint& constraint);
    void dropStepConstraint(btTypedConstraint& constraint);
    // A body leaving the world takes its wheel contacts with it.
    void dropStepConstraintsOf(const btRigidBody& body);

    // Seconds Bullet's own step took in the last step.
    double bulletSeconds() const { return bulletSeconds_; }

private:
    void syncBeforeStep(const std::vector<RigidBody*>& bodies, const std::vector<Collider*>& colliders);
    void syncAfterStep(const std::vector<RigidBody*>& bodies);

    btDiscreteDynamicsWorld& world_;
    std::vector<btTypedConstraint*> stepConstraints_;
    double bulletSeconds_ = 0.0;
};

}  // namespace bh
