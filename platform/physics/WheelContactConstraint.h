#pragma once
// The Bullet side of a WheelContact: a sideways row and a rolling row at the contact point,
// solved together with gravity, the joints and every other wheel. Inside the physics layer only.

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace bh {

class WheelContactConstraint final : public btTypedConstraint {
public:
    // `ground` is the body under the wheel, or Bullet's fixed body for static geometry.
    WheelContactConstraint(btRigidBody& chassis, btRigidBody& ground);

    // World point and unit directions; limits in newtons (turned into impulses per step); drift
    // in metres along each direction that the rows should take back (a wheel held at rest).
    void set(const btVector3& point, const btVector3& side, const btVector3& forward, float sideLimit,
             float rollLimit, float dt, float sideDrift = 0.0f, float rollDrift = 0.0f);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    btVector3 point_{0, 0, 0};
    btVector3 dirs_[2];
    btScalar limits_[2] = {0, 0};
    btScalar drift_[2] = {0, 0};
};

}  // namespace bh
