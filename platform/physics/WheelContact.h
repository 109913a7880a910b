#pragma once
// One wheel's grip on the ground for one physics step: a sideways row and a rolling row at the
// contact point, solved by the world's step together with gravity, the joints and every other
// wheel. Each row can push at most its limit (friction, or the brakes plus rolling resistance),
// so a braked truck stops exactly and then stands, and a free one rolls on against its rolling
// resistance.

#include <memory>

#include <glm/glm.hpp>

namespace bh {

class PhysicsWorld;
class RigidBody;
class WheelContactConstraint;

// Where and how hard one wheel grips, in world space.
struct WheelGrip {
    glm::vec3 point{0.0f};                 // the contact point
    glm::vec3 side{1.0f, 0.0f, 0.0f};      // unit, along the ground across the wheel
    glm::vec3 forward{0.0f, 0.0f, 1.0f};   // unit, along the ground where the wheel rolls
    float sideLimit = 0.0f;                // newtons the sideways row may push at most
    float rollLimit = 0.0f;                // newtons the rolling row may push at most
    // Metres along `side` and `forward` that the rows take back (a wheel held at rest).
    float sideDrift = 0.0f;
    float rollDrift = 0.0f;
};

class WheelContact {
public:
    WheelContact();
    ~WheelContact();
    WheelContact(const WheelContact&) = delete;
    WheelContact& operator=(const WheelContact&) = delete;

    // Holds `chassis` to `ground` (null: static geometry) with `grip` during the world's next
    // step only, the limits taken as forces over `dt` seconds.
    void applyForNextStep(PhysicsWorld& world, RigidBody& chassis, RigidBody* ground, const WheelGrip& grip, float dt);

private:
    std::unique_ptr<WheelContactConstraint> constraint_;
    PhysicsWorld* world_ = nullptr;
    RigidBody* chassis_ = nullptr;
    RigidBody* ground_ = nullptr;
};

}  // namespace bh
