#pragma once
// One wheel's grip on the ground for one physics step: a sideways row and a rolling row solved
// by Bullet together with gravity, the joints and every other wheel. Each row can push at most
// its limit (friction, or the brakes plus rolling resistance), so a braked truck stops exactly and
// then stands, and a free one rolls on against its rolling resistance.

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
    // The impulses the solver used in the last step, in newton seconds.
    float sideImpulse() const { return sideImpulse_; }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    btVector3 point_{0, 0, 0};
    btVector3 dirs_[2];
    btScalar limits_[2] = {0, 0};
    btScalar drift_[2] = {0, 0};
    float sideImpulse_ = 0.0f;
};

}  // namespace bh
