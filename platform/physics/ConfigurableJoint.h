#pragma once
// A joint component on an object with a RigidBody: made when the component starts (and again
// each time it is enabled) from the poses the two bodies have then.

#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/Joint.h"

namespace bh {

template <class C>
class ComponentType;
class RigidBody;

class ConfigurableJoint final : public Component {
public:
    ConfigurableJoint();
    ~ConfigurableJoint() override;

    // Set before the component starts (or disable and enable it to apply changes).
    RigidBody* connectedBody = nullptr;  // null: held to the world
    glm::vec3 anchor{0.0f};              // in this object's space (metres)
    // 0 locked, 1 limited, 2 free, for x, y, z.
    int xMotion = 0, yMotion = 0, zMotion = 0;
    int angularXMotion = 2, angularYMotion = 2, angularZMotion = 2;
    float linearLimit = 0.0f;              // ± metres
    glm::vec3 angularLimit{45.0f};         // ± degrees
    bool enableCollision = false;
    float breakForce = std::numeric_limits<float>::infinity();  // newtons
    Event<> onJointBreak;

    JointSettings settings() const;
    Joint* joint() const { return joint_.get(); }
    bool isBroken() const { return broken_; }

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(ComponentType<ConfigurableJoint>& type);

private:
    void build();
    std::unique_ptr<Joint> joint_;
    bool started_ = false;
    bool broken_ = false;
};

}  // namespace bh
