#pragma once
// Couples its object to a truck with a physics joint as soon as the scene starts (a trailer that
// is already hitched when the level begins). The joint is never removed by code.

#include <limits>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class ConfigurableJoint;

class trailerJoint : public Component {
public:
    static void describe(ComponentType<trailerJoint>& t);

    GameObject* Truck = nullptr;            // has the rigid body to couple to
    GameObject* attachmentPoint = nullptr;  // the coupling point
    float breakForce = std::numeric_limits<float>::infinity();  // newtons; infinite never breaks
    bool useHingeJoint = false;             // also lock the turn about z (a hinge about x and y)
    bool attached = false;                  // the joint was made
    ConfigurableJoint* joint = nullptr;     // the joint it made

    void onStart() override;
};

}  // namespace bh
