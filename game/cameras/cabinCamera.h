#pragma once
// The driver's view from inside the cab. The camera keeps its place in the cab and only turns
// (one finger, within a small cone ahead) and shakes with the truck's acceleration; it also
// drives the hands on the wheel.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/input/Touch.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;
class VehicleController;

// The four parameters the hands' animation plays from. There is no animation controller in the
// engine yet, so the cabin view writes them here and the hands read them.
struct HandParameters {
    bool left = false;
    bool right = false;
    float steerLeft = 0.0f;
    float steerRight = 0.0f;
};

// What the cabin view reads of its truck each frame.
struct CabinTruckState {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float steeringAngle = 0.0f;            // degrees, positive to the right
    glm::vec3 localAcceleration{0.0f};     // m/s², the truck's own axes
    float speed = 0.0f;                    // m/s
};

class cabinCamera : public Component {
public:
    static void describe(ComponentType<cabinCamera>& t);

    static constexpr float kMinYaw = -40.0f;
    static constexpr float kMaxYaw = 40.0f;
    static constexpr float kMinPitch = 5.0f;
    static constexpr float kMaxPitch = 20.0f;

    VehicleController* target = nullptr;
    bool followTargetPitchAndYaw = true;
    bool followTargetRoll = false;
    float rotationSmoothing = 0.25f;
    glm::vec2 rotationSensitivity{0.5f, 0.5f};
    float initXRotation = 0.0f;
    float initYRotation = 0.0f;
    float shakeMaxOffset = 0.2f;
    float shakeIntensity = 0.125f;
    float shakeSmoothing = 0.3f;
    glm::vec3 shakeAxisIntensity{1.0f, 0.5f, 1.0f};
    GameObject* HandAnim = nullptr;
    HandParameters hands;

    glm::vec2 _rot{0.0f};
    glm::vec3 _lookDir{0.0f};
    glm::vec3 _newLookDir{0.0f};
    glm::vec3 _lookDirVel{0.0f};
    bool _isFirstFrame = true;
    glm::vec3 _initialPosition{0.0f};
    glm::vec3 _acceleration{0.0f};
    glm::vec3 _prevAcceleration{0.0f};
    glm::vec3 _localAcceleration{0.0f};
    glm::vec3 _accelerationChangeVelocity{0.0f};
    glm::vec3 _offsetChangeVelocity{0.0f};
    glm::vec3 _newPositionOffset{0.0f};
    glm::vec3 _positionOffset{0.0f};
    Touch touch;

    // One frame of the view against that truck state (the late update reads it from `target`).
    void follow(const CabinTruckState& truck, float dt);

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onLateUpdate() override;

private:
    void updateHands(float steeringAngle);
    void look();
    void shake(const CabinTruckState& truck, float dt);
};

}  // namespace bh
