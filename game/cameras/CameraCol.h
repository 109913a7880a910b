#pragma once
// The chase camera: orbits the truck in the truck's own frame, turned by a one-finger drag and
// zoomed by a pinch or the mouse wheel, and pulled in toward the truck when something stands in
// between. With a trailer coupled it rises and backs off to show the whole rig and the road
// ahead; in reverse it swings round to look back past the rig's rear end.
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Camera;
class GameObject;
class RigidBody;

class CameraCol : public Component {
public:
    static void describe(ComponentType<CameraCol>& t);

    static constexpr float kLookSmoothing = 0.2f;  // seconds

    float distance = 10.0f;
    float minVerticalAngle = -20.0f;
    float maxVerticalAngle = 80.0f;
    float minDistance = 5.0f;
    float maxDistance = 50.0f;
    float distanceDamping = 4.0f;
    Camera* m_camera = nullptr;
    float m_orbitX = 0.0f;
    float m_orbitY = 0.0f;
    float m_orbitDistance = 0.0f;
    GameObject* target = nullptr;
    glm::vec3 targetOffset{0.0f};
    bool cameraCollisions = true;
    int collisionMask = ~(1 << 2);  // layer bits; layer 2 is never hit by casts anyway
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    float pinchSpeed = 0.2f;
    float wheelZoom = 1.0f;        // share of the distance one wheel notch (0.1 of the axis) takes
    float trailerLift = 3.0f;      // m the pivot rises with a trailer coupled
    float trailerReach = 10.0f;    // m further out with a trailer coupled
    float reversePitch = 35.0f;    // degrees the reversing view looks down
    float reverseLift = 4.5f;      // m above the rig's rear end, the reversing view's pivot
    float swingSeconds = 0.8f;     // to swing between the views
    glm::vec3 _newLookDir{0.0f};
    glm::vec3 _lookDir{0.0f};
    glm::vec3 _lookDirVel{0.0f};

    // 0 the forward view, 1 the reversing view, and the share of the trailer framing.
    float reverseBlend() const { return reverseBlend_; }
    float trailerBlend() const { return trailerBlend_; }
    // The point the view orbits and the camera pulls in toward, this frame.
    const glm::vec3& pivot() const { return pivot_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    void readTouches(float dt);
    void place();

    float reverseBlend_ = 0.0f;
    float trailerBlend_ = 0.0f;
    glm::vec3 pivot_{0.0f};
    RigidBody* ignored_[2] = {nullptr, nullptr};
    std::size_t ownBodies_ = 0;
};

}  // namespace bh
