#pragma once
// What trucks and trailers share: a rigid body on ray wheels (the VehicleAxle children), brakes
// as forces, rolling resistance, a hold at rest, the assist modules, the speed readings, and
// sleeping when nothing happens. Its physics hook casts the wheel rays, applies the suspension
// and drive forces and hands each wheel's grip to the world step that follows.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace bh {

template <class C>
class ComponentType;
class PhysicsWorld;
class RayWheel;
class RigidBody;
class Scene;
class VehicleAssist;
class VehicleAxle;
struct WheelForces;

class WheeledVehicle : public Component {
public:
    WheeledVehicle();
    ~WheeledVehicle() override;

    float hitImpulse = 15000.0f;  // N·s: a collision above this raises onHit
    Event<> onHit;
    Event<> onWake;
    Event<> onSleep;

    // 0..1 each.
    float brakeInput() const { return brake_; }
    void setBrakeInput(float brake);
    float handbrakeInput() const { return handbrake_; }
    void setHandbrakeInput(float handbrake);

    // m/s: the body's speed, and its part along the vehicle's forward axis (negative reversing).
    float speed() const;
    float forwardSpeed() const;
    // m/s² in the vehicle's own axes (x right, y up, z forward), over the last step.
    const glm::vec3& localAcceleration() const { return localAcceleration_; }

    RigidBody* body() const { return body_; }
    const std::vector<VehicleAxle*>& axles() const { return axles_; }
    int wheelCount() const { return static_cast<int>(axles_.size()) * 2; }
    int wheelsInContact() const;

    bool isAsleep() const { return asleep_; }
    // Wakes the vehicle now (and its coupled partner).
    void wakeUp();
    // The other vehicle of a coupled rig: the wheels' rays pass through it, and it sleeps and
    // wakes with this one.
    void setPartner(WheeledVehicle* partner);
    WheeledVehicle* partner() const { return partner_; }

    void addAssist(VehicleAssist& assist);
    void removeAssist(VehicleAssist& assist);
    const std::vector<VehicleAssist*>& assists() const { return assists_; }

    // The scene's enabled vehicles (each a WheeledVehicle), in scene order.
    static const std::vector<Component*>& listed(const Scene& scene);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const Contact& contact) override;
    void onDestroy() override;

protected:
    // The step's inputs, before the wheels: throttle and the drive force (newtons, along the
    // vehicle's forward axis, shared among the driven wheels in contact).
    virtual void prepareStep(float dt);
    virtual float driveForce() const { return 0.0f; }
    virtual float throttle() const { return 0.0f; }
    // Degrees, positive right, for the steered axles.
    virtual float steerAngle() const { return 0.0f; }
    // Whether the vehicle may fall asleep when it is still (the engine is off, no one drives).
    virtual bool maySleep() const { return true; }
    // Asleep or awake at the partner's wish: no events of its own are skipped.
    void followPartnerSleep(bool asleep);
    // m/s along the heading of the driven wheels, averaged over those in contact.
    float drivenRollingSpeed() const;
    float assistedThrottle(float throttle) const;

private:
    void collectAxles();
    void castWheels(PhysicsWorld& world);
    void gripWheels(PhysicsWorld& world, float dt);
    void updateSleep(float dt);
    void goToSleep();
    void wake();

    float brake_ = 0.0f;
    float handbrake_ = 0.0f;
    RigidBody* body_ = nullptr;
    std::vector<VehicleAxle*> axles_;
    std::vector<VehicleAssist*> assists_;
    WheeledVehicle* partner_ = nullptr;
    std::array<RigidBody*, 2> ignore_{};
    std::size_t ignoreCount_ = 0;
    glm::vec3 lastLocalVelocity_{0.0f};
    glm::vec3 localAcceleration_{0.0f};
    std::vector<Ray> rays_;  // this step's wheel rays, and what they found
    std::vector<RaycastHit> hits_;
    std::unique_ptr<bool[]> found_;
    std::size_t foundSize_ = 0;
    bool asleep_ = false;
    float stillTime_ = 0.0f;
};

}  // namespace bh
