/*
 * Describes a wheel's grip to Bullet's solver as two velocity rows, sideways and rolling, with
 * bounded impulses. set() must supply fresh values before a step, and the solver then asks for the
 * row count and the rows themselves.
 */
#include "platform/physics/WheelContactConstraint.h"

#include <btBulletDynamicsCommon.h>

namespace bh {

WheelContactConstraint::WheelContactConstraint(btRigidBody& chassis, btRigidBody& ground)
    : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, chassis, ground) {
    // Until set() is called the limits are zero, so these axes carry no impulse.
    dirs_[0] = btVector3(1, 0, 0);
    dirs_[1] = btVector3(0, 0, 1);
}

void WheelContactConstraint::set(const btVector3& point, const btVector3& side, const btVector3& forward,
                                 float sideLimit, float rollLimit, float dt, float sideDrift, float rollDrift) {
    point_ = point;
    dirs_[0] = side;
    dirs_[1] = forward;
    // Bullet bounds a row by impulse: 6000 N over 1/60 s allows 100 N s.
    limits_[0] = sideLimit * dt;
    limits_[1] = rollLimit * dt;
    drift_[0] = sideDrift;
    drift_[1] = rollDrift;
}

void WheelContactConstraint::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = 2;
    info->nub = 0;
}

void WheelContactConstraint::getInfo2(btConstraintInfo2* info) {
    const btVector3 ra = point_ - m_rbA.getCenterOfMassPosition();
    const btVector3 rb = point_ - m_rbB.getCenterOfMassPosition();
    for (int row = 0; row < 2; ++row) {
        // Bullet keeps the rows in shared arrays, the second one rowskip entries after the first.
        const int s = row * info->rowskip;
        const btVector3& d = dirs_[row];
        // The spin part of the contact point's speed along d is the angular velocity dotted with r
        // x d. The ground's terms are negated below, so the row measures chassis speed relative to
        // the ground.
        const btVector3 angA = ra.cross(d);
        const btVector3 angB = rb.cross(d);
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[s + k] = d[k];
            info->m_J1angularAxis[s + k] = angA[k];
            if (info->m_J2linearAxis) info->m_J2linearAxis[s + k] = -d[k];
            if (info->m_J2angularAxis) info->m_J2angularAxis[s + k] = -angB[k];
        }
        // Target: no slip at the contact point, and back to where a held wheel stood.
        info->m_constraintError[s] = -drift_[row] * info->erp * info->fps;
        info->cfm[s] = 0;
        info->m_lowerLimit[s] = -limits_[row];
        info->m_upperLimit[s] = limits_[row];
    }
}

}  // namespace bh
